#include "purchases/common/OperationLog.h"
#include "purchases/posting/Baixar.h"
#include "purchases/reversal/ApagaCompra.h"
#include "purchases/reversal/Estornar.h"
#include "store/helpers/SystemInfo.h"
#include "store/sql/StoreError.h"
#include "support/PurchaseFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using testsupport::numberOf;
using testsupport::TestStore;

namespace {

const purchases::Permission allowed = [](int) { return true; };

// Two items: 2 of ordinary product 10, 5 of composed product 20 whose member 21 counts 3.
int openPurchase(TestStore& s, int installments = 2)
{
    testsupport::Invoice inv;
    testsupport::InvoiceItem composed;
    composed.cProd = QStringLiteral("K");
    composed.qCom = QStringLiteral("5.0000");
    inv.items << composed;
    for (int k = 1; k <= installments; ++k)
        inv.dups.append({QStringLiteral("00%1").arg(k), QStringLiteral("2026-0%1-15").arg(k + 1), QStringLiteral("7.00")});
    for (int p : {10, 20, 21})
        testsupport::addProduct(s.dm(), p, 100);
    s.banco().exec(QStringLiteral("insert into prod1 (produto,codigo,qtde) values (20,21,3)"));
    const int numero = testsupport::importPurchase(s.dm(), inv);
    testsupport::associate(s.dm(), numero, 1, 10);
    testsupport::associate(s.dm(), numero, 2, 20);
    return numero;
}

double stock(TestStore& s, int p)
{
    return numberOf(s.dm(), QStringLiteral("select qtde from produtos where codigo=%1").arg(p));
}

purchases::ReversalOutcome estornar(TestStore& s, store::Prompts& prompts, const purchases::Permission& permissao,
                                    int numero)
{
    return purchases::estornar(s.dm().workspace(), purchases::OperationLog(s.dm()), prompts, permissao, numero);
}

bool apagacompra(TestStore& s, store::Prompts& prompts, int numero)
{
    return purchases::apagacompra(s.dm().workspace(), purchases::OperationLog(s.dm()), prompts, numero);
}

QStringList logs(TestStore& s, const QString& pattern)
{
    return QDir(s.dm().pastadados() + QStringLiteral("/logs")).entryList({pattern});
}

}  // namespace

class ReversalTest : public QObject {
    Q_OBJECT
private slots:
    void reverseAndPostAgain_data() { testsupport::addEngineRows(); }
    void reverseAndPostAgain()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        s.dm().user.nomequemfez = QStringLiteral("MARIA");
        const int numero = openPurchase(s);
        s.banco().exec(QStringLiteral("update compra set chave='CHAVE1'"));
        testsupport::ScriptedPrompts prompts({true});
        const QString m = *purchases::postPurchase(s.dm().workspace(), prompts, numero);
        QCOMPARE(stock(s, 10), 102.0);
        QCOMPARE(stock(s, 21), 115.0);
        // A payable another program marked as paid, cash entries of this and of another movement.
        s.banco().exec(QStringLiteral("update cp set baixado=true where documento='001'"));
        s.banco().exec(QStringLiteral("insert into caixa (numero,movimento) values (1,%1),(2,%1+1000)").arg(m));

        testsupport::ScriptedPrompts yes({true});
        QCOMPARE(estornar(s, yes, allowed, numero), purchases::ReversalOutcome::Reversed);
        QCOMPARE(yes.questions, QStringList{purchases::perguntaEstornar});
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cp")).toInt(), 0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from caixa")).toInt(), 1);
        QCOMPARE(stock(s, 10), 100.0);
        QCOMPARE(stock(s, 21), 100.0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select status from compra")).toString(), QStringLiteral("O"));
        // A remote store writes its logs through the file relay, tested with the relay.
        const QStringList files = logs(s, QStringLiteral("compra-estornada-%1-*.txt").arg(numero));
        if (!s.dm().isRemote()) {
        QCOMPARE(files.size(), 1);
        QVERIFY(QRegularExpression(QStringLiteral("^compra-estornada-%1-\\d{4}(-\\d\\d){5}\\.txt$").arg(numero))
                    .match(files.first())
                    .hasMatch());
        QFile log(s.dm().pastadados() + QStringLiteral("/logs/") + files.first());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(log.readAll()).trimmed(),
                 QStringLiteral("Compra CHAVE1 com o numero %1 foi estornada operação efetuada pelo usuario MARIA "
                                "a partir do computador= %2")
                     .arg(numero)
                     .arg(store::nomecomputador()));
        }

        // Reversing twice is refused; posting again takes a new movement number.
        testsupport::ScriptedPrompts again({true});
        QCOMPARE(estornar(s, again, allowed, numero), purchases::ReversalOutcome::Unchanged);
        QCOMPARE(again.messages, QStringList{purchases::msgCompraNaoBaixada});
        const QString m2 = *purchases::postPurchase(s.dm().workspace(), prompts, numero);
        QVERIFY(m2.toInt() > m.toInt());
        QCOMPARE(stock(s, 21), 115.0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cp where movimento=%1").arg(m2)).toInt(), 2);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<bool>("permitted");
        QTest::addColumn<QString>("message");
        QTest::newRow("no permission") << QString() << false << purchases::msgNaoAutorizado;
        QTest::newRow("billed express") << QStringLiteral("update compra set tipo=1,lctofinanceiro=true") << true
                                        << purchases::msgExpressaFaturada;
        QTest::newRow("open") << QStringLiteral("update compra set status='O'") << true << purchases::msgCompraNaoBaixada;
    }
    void refusals()
    {
        QFETCH(QString, prepare);
        QFETCH(bool, permitted);
        QFETCH(QString, message);
        TestStore s(store::Engine::SQLite);
        const int numero = openPurchase(s);
        testsupport::ScriptedPrompts prompts({true, true});
        QVERIFY(purchases::postPurchase(s.dm().workspace(), prompts, numero));
        if (!prepare.isEmpty())
            s.banco().exec(prepare);
        QCOMPARE(estornar(s, prompts, [&](int a) { return a == 1320 && permitted; }, numero),
                 purchases::ReversalOutcome::Unchanged);
        QCOMPARE(prompts.messages, QStringList{message});
        QCOMPARE(stock(s, 21), 115.0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cp")).toInt(), 2);
        QVERIFY(logs(s, QStringLiteral("*.txt")).isEmpty());
    }

    // An express purchase posted without payables goes, its stock taken back, in one go.
    void expressDeleted_data() { testsupport::addEngineRows(); }
    void expressDeleted()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        const int numero = openPurchase(s, 0);
        s.banco().exec(QStringLiteral("update compra set tipo=1,lctofinanceiro=false"));
        testsupport::ScriptedPrompts prompts({true});
        QVERIFY(purchases::postPurchase(s.dm().workspace(), prompts, numero));
        s.banco().exec(QStringLiteral("insert into compra2 (numero,dup) values (%1,'kept')").arg(numero));
        QCOMPARE(estornar(s, prompts, allowed, numero), purchases::ReversalOutcome::Deleted);
        QCOMPARE(prompts.messages, QStringList());
        QCOMPARE(prompts.questions.last(), purchases::perguntaExcluirExpressa);
        QCOMPARE(stock(s, 10), 100.0);
        QCOMPARE(stock(s, 21), 100.0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from compra")).toInt(), 0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from compra1")).toInt(), 0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from compra2")).toInt(), 1);
    }

    // A failing stock statement keeps the express purchase and every stock as they were.
    void expressFailureKeepsAll()
    {
        TestStore s(store::Engine::SQLite);
        const int numero = openPurchase(s, 0);
        s.banco().exec(QStringLiteral("update compra set tipo=1,lctofinanceiro=false"));
        testsupport::ScriptedPrompts prompts({true});
        QVERIFY(purchases::postPurchase(s.dm().workspace(), prompts, numero));
        s.banco().exec(QStringLiteral("create trigger recusa before update of qtde on produtos when new.codigo=21 "
                                      "begin select raise(abort,'estoque bloqueado'); end"));
        QVERIFY_THROWS_EXCEPTION(store::StoreError, estornar(s, prompts, allowed, numero));
        QCOMPARE(stock(s, 10), 102.0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from compra1")).toInt(), 2);
        QCOMPARE(s.banco().scalar(QStringLiteral("select status from compra")).toString(), QStringLiteral("B"));
    }

    void deleteOpen_data() { testsupport::addEngineRows(); }
    void deleteOpen()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        s.dm().user.nomequemfez = QStringLiteral("JOSE");
        const int numero = openPurchase(s);
        s.banco().exec(QStringLiteral("insert into compra4 (numero) values (%1),(%1)").arg(numero));
        const QString chave = s.banco().scalar(QStringLiteral("select chave from compra")).toString();

        testsupport::ScriptedPrompts no({false});
        QVERIFY(!apagacompra(s, no, numero));
        QCOMPARE(no.questions, QStringList{purchases::perguntaApagarCompra});
        QCOMPARE(no.beeps, 1);
        testsupport::ScriptedPrompts yes({true});
        QVERIFY(apagacompra(s, yes, numero));
        for (const char* table : {"compra", "compra1", "compra2", "compra4"})
            QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(), 0);
        const QStringList files = logs(s, QStringLiteral("compra-apagar-%1-*.txt").arg(numero));
        if (!s.dm().isRemote()) {
        QCOMPARE(files.size(), 1);
        QFile log(s.dm().pastadados() + QStringLiteral("/logs/") + files.first());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(log.readAll()).trimmed(),
                 QStringLiteral("Compra chave de acesso %1 com o numero %2 foi apagada operação efetuada pelo usuario JOSE "
                                "a partir do computador= %3")
                     .arg(chave)
                     .arg(numero)
                     .arg(store::nomecomputador()));
        }

        testsupport::ScriptedPrompts gone({true});
        QVERIFY(!apagacompra(s, gone, numero));
        QCOMPARE(gone.messages, QStringList{purchases::msgOperacaoImpossivel});
    }

    void postedIsNotDeleted()
    {
        TestStore s(store::Engine::SQLite);
        const int numero = openPurchase(s);
        testsupport::ScriptedPrompts prompts({true, true});
        QVERIFY(purchases::postPurchase(s.dm().workspace(), prompts, numero));
        QVERIFY(!apagacompra(s, prompts, numero));
        QCOMPARE(prompts.messages, QStringList{purchases::msgOperacaoImpossivel});
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from compra1")).toInt(), 2);
    }
};

QTEST_MAIN(ReversalTest)
#include "test_reversal.moc"
