#include "store/session/Tdm.h"
#include "store/sql/Database.h"
#include "support/CliRun.h"
#include "support/Snapshot.h"
#include "support/TestStore.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <QSqlRecord>
#include <QTest>

using store::Engine;
using testsupport::CliRun;
using testsupport::TestStore;

namespace {

// Two products; no password asked, so user 1 works with every right.
void prepare(TestStore& s)
{
    s.banco().exec(QStringLiteral("insert into produtos (codigo,ref,barra,descricao,qtde,custo,venda,apagado) values "
                                  "(10,'CAM1','7891000000010','CAMISA',4,9,14,false),"
                                  "(11,'FIO',null,'FIO DE NYLON',1,7,10,false)"));
    s.dm().dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
}

CliRun cli(const TestStore& s, const QStringList& args)
{
    return testsupport::runCli(QStringList{QStringLiteral("--workdir"), s.workdir()} + args);
}

double stock(TestStore& s, int codigo)
{
    return s.banco().scalar(QStringLiteral("select qtde from produtos where codigo=?"), {codigo}).toDouble();
}

// Ten more products, 101 to 110 (references P101 to P110).
void tenProducts(TestStore& s)
{
    for (int p = 101; p <= 110; ++p)
        s.banco().exec(QStringLiteral("insert into produtos (codigo,ref,descricao,qtde,custo,venda,apagado) "
                                      "values (?,?,'PECA',0,1,2,false)"),
                       {p, QStringLiteral("P%1").arg(p)});
}

int count(TestStore& s, const QString& sql, const QVariantList& params = {})
{
    return s.banco().scalar(sql, params).toInt();
}

QString snapshot(TestStore& s)
{
    return testsupport::snapshot(s.banco(), {QStringLiteral("select * from compra"), QStringLiteral("select * from compra1"),
                                             QStringLiteral("select codigo,nome from cliente")});
}

}  // namespace

class ExpressCommandTest : public QObject {
    Q_OBJECT
private slots:
    // Entered from a script, then posted and taken back through the purchase commands.
    void enterPostReverse_data() { testsupport::addEngineRows(); }
    void enterPostReverse()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        prepare(s);
        const CliRun entered = cli(s, {QStringLiteral("express"), QStringLiteral("500"), QStringLiteral("nf1"),
                                       QStringLiteral("CAM1:2:10:15"), QStringLiteral("11:0,125:8,5")});
        QCOMPARE(entered.status, 0);
        const QString n = entered.out;
        QCOMPARE(s.banco().scalar(QStringLiteral("select documento from compra where numero=?"), {n.toInt()}).toString(),
                 QStringLiteral("NF1"));
        const QList<QSqlRecord> items = s.banco().rows(
            QStringLiteral("select codigo,qtde,custo,venda,margem from compra1 where numero=? order by item"), {n.toInt()});
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].value(QStringLiteral("margem")).toDouble(), 50.0);
        QCOMPARE(items[1].value(QStringLiteral("qtde")).toDouble(), 0.125);
        QCOMPARE(items[1].value(QStringLiteral("custo")).toDouble(), 8.5);
        QCOMPARE(items[1].value(QStringLiteral("venda")).toDouble(), 10.0);  // the product's price

        // A second run on the same document adds to the open purchase.
        s.banco().exec(QStringLiteral("insert into produtos (codigo,ref,qtde,apagado) values (12,'AGULHA',0,false)"));
        const CliRun more = cli(s, {QStringLiteral("express"), QStringLiteral("500"), QStringLiteral("NF1"),
                                    QStringLiteral("AGULHA:3:1.5:2.25")});
        QCOMPARE(more.status, 0);
        QCOMPARE(more.out, n);

        QCOMPARE(cli(s, {QStringLiteral("post"), n, QStringLiteral("--yes")}).status, 0);
        QCOMPARE(stock(s, 10), 6.0);
        QCOMPARE(stock(s, 11), 1.125);
        QCOMPARE(s.banco().scalar(QStringLiteral("select custo from produtos where codigo=10")).toDouble(), 10.0);
        // Posted: no more items go in.
        const CliRun closed = cli(s, {QStringLiteral("express"), QStringLiteral("500"), QStringLiteral("NF1"),
                                      QStringLiteral("FIO:1:1")});
        QCOMPARE(closed.status, 1);
        QVERIFY2(closed.err.contains(QStringLiteral("Esta compra expressa já foi baixada")), qPrintable(closed.err));

        QCOMPARE(cli(s, {QStringLiteral("reverse"), n, QStringLiteral("--yes")}).status, 0);
        QCOMPARE(stock(s, 10), 4.0);
        QCOMPARE(stock(s, 11), 1.0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from compra")).toInt(), 0);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from compra1")).toInt(), 0);
    }

    // Any bad item refuses the whole command with its reason, before anything is written.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("document too long") << QStringList{QStringLiteral("500"), QStringLiteral("NF12345678X"),
                                                          QStringLiteral("CAM1:1:1")}
                                           << QStringLiteral("O documento tem no máximo 10 caracteres !");
        QTest::newRow("quantity 0") << QStringList{QStringLiteral("500"), QStringLiteral("NF1"),
                                                   QStringLiteral("CAM1:1:1"), QStringLiteral("FIO:0:1")}
                                    << QStringLiteral("Lançamento não pode ser efetivado, falta dados !");
        QTest::newRow("unknown product") << QStringList{QStringLiteral("500"), QStringLiteral("NF1"),
                                                        QStringLiteral("CAM1:1:1"), QStringLiteral("XYZ:1:1")}
                                         << QStringLiteral("Cadastro de produto não encontrado !");
        QTest::newRow("bad number") << QStringList{QStringLiteral("500"), QStringLiteral("NF1"),
                                                   QStringLiteral("CAM1:1:dez")}
                                    << QStringLiteral("Lançamento não pode ser efetivado, falta dados !");
        QTest::newRow("same product twice") << QStringList{QStringLiteral("500"), QStringLiteral("NF1"),
                                                           QStringLiteral("CAM1:1:1"), QStringLiteral("10:2:1")}
                                            << QStringLiteral("produto repetido");
        QTest::newRow("imported invoice") << QStringList{QStringLiteral("7"), QStringLiteral("123"),
                                                         QStringLiteral("CAM1:1:1")}
                                          << QStringLiteral("compra importada de NF-e");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        TestStore s(Engine::SQLite);
        prepare(s);
        s.banco().exec(QStringLiteral("insert into compra (numero,codigo,documento,status,tipo) values (1,7,'123','O',0)"));
        const QString before = snapshot(s);
        const CliRun r = cli(s, QStringList{QStringLiteral("express")} + args);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QCOMPARE(snapshot(s), before);
    }

    // Two workstations entering the same new document at once make one purchase: the other
    // run adds its items to it, or, when they are there already, is refused in our words.
    void twoAtOnce_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("sameItems");
        for (Engine e : testsupport::engines()) {
            const QByteArray name = testsupport::engineName(e).toLatin1();
            QTest::addRow("%s same items", name.constData()) << e << true;
            QTest::addRow("%s other items", name.constData()) << e << false;
        }
    }
    void twoAtOnce()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, sameItems);
        TestStore s(engine);
        prepare(s);
        tenProducts(s);
        for (int round = 0; round < 6; ++round) {
            const QString doc = QStringLiteral("D%1").arg(round);
            const QStringList base{QStringLiteral("--workdir"), s.workdir(), QStringLiteral("express"),
                                   QStringLiteral("500"), doc};
            QProcess* a = testsupport::startCli(base + QStringList{QStringLiteral("P101:1:1"), QStringLiteral("P102:1:1")});
            QProcess* b = testsupport::startCli(
                base + (sameItems ? QStringList{QStringLiteral("P101:1:1"), QStringLiteral("P102:1:1")}
                                  : QStringList{QStringLiteral("P103:1:1"), QStringLiteral("P104:1:1")}));
            const CliRun ra = testsupport::finishCli(a);
            const CliRun rb = testsupport::finishCli(b);
            const QString said = ra.err + rb.err;
            QCOMPARE(count(s, QStringLiteral("select count(*) from compra where codigo=500 and documento=?"), {doc}), 1);
            const int numero =
                count(s, QStringLiteral("select numero from compra where codigo=500 and documento=?"), {doc});
            QCOMPARE(count(s, QStringLiteral("select count(*) from compra1 where numero=?"), {numero}), sameItems ? 2 : 4);
            QCOMPARE(count(s, QStringLiteral("select count(distinct codigo) from compra1 where numero=?"), {numero}),
                     sameItems ? 2 : 4);
            if (sameItems) {
                QCOMPARE(ra.status + rb.status, 1);
                QVERIFY2(said.contains(QStringLiteral("Já existe o produto na compra!")), qPrintable(said));
            } else {
                QVERIFY2(ra.status == 0 && rb.status == 0, qPrintable(said));
                QCOMPARE(ra.out, QString::number(numero));
                QCOMPARE(rb.out, QString::number(numero));
            }
        }
        QCOMPARE(count(s, QStringLiteral("select count(*) from cliente where codigo=500")), 1);
    }

    // Killed at any instant, a run leaves its whole entry or none of it: never a purchase
    // with part of its items.
    void killedAnywhere_data() { testsupport::addEngineRows(); }
    void killedAnywhere()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        prepare(s);
        tenProducts(s);
        QStringList items;
        for (int p = 101; p <= 110; ++p)
            items << QStringLiteral("P%1:%2:1.5").arg(p).arg(p - 100);
        const auto args = [&](const QString& doc) {
            return QStringList{QStringLiteral("--workdir"), s.workdir(), QStringLiteral("express"), QStringLiteral("500"),
                               doc} +
                items;
        };
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(testsupport::runCli(args(QStringLiteral("K"))).status, 0);
        const qint64 whole = clock.elapsed();

        const int rounds = 20;
        for (int r = 0; r < rounds; ++r) {
            const QString doc = QStringLiteral("K%1").arg(r);
            QProcess p;
            p.setStandardInputFile(QProcess::nullDevice());
            p.start(QStringLiteral(TALVORA_CLI), args(doc));
            QVERIFY(p.waitForStarted());
            QThread::msleep(quint64(whole * (r + 1) / (rounds + 1)));
            p.kill();
            p.waitForFinished();
            const int headers = count(s, QStringLiteral("select count(*) from compra where documento=?"), {doc});
            const int entered = count(s, QStringLiteral("select count(*) from compra1 where numero in "
                                                        "(select numero from compra where documento=?)"),
                                      {doc});
            QVERIFY2((headers == 0 && entered == 0) || (headers == 1 && entered == 10),
                     qPrintable(QStringLiteral("round %1: %2 headers, %3 items").arg(r).arg(headers).arg(entered)));
        }
    }
};

QTEST_MAIN(ExpressCommandTest)
#include "test_express_command.moc"
