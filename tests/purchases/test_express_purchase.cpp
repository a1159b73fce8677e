/*
 * Qt tests for entering an express purchase one item at a time. Each case builds a fresh store for
 * each engine, seeds products, and sends entries through `lanca`, which always passes the fixed
 * time `agora`, so script names, dates and times in the expected text never vary. Results are
 * checked in three places: the `Lancamento` the entry returns, the rows of `compra`, `compra1`,
 * `cliente` and `sistema`, and the script files left in the temp folder. Refusals and failures are
 * checked by comparing `snapshot` text taken before and after the entry. Other cases cover taking
 * an item off, the last purchase of a product, and keeping a purchase's note.
 */
#include "purchases/express/DocumentoExpresso.h"
#include "purchases/express/ExpressItems.h"
#include "purchases/express/ExpressNote.h"
#include "purchases/express/LancaItem.h"
#include "purchases/notes/PurchaseNote.h"
#include "store/counters/Counters.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"
#include "support/PartyServices.h"
#include "support/PurchaseFixture.h"
#include "support/Snapshot.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using store::Decimal;
using testsupport::TestStore;
namespace express = purchases::express;
using Resultado = express::Lancamento::Resultado;

namespace {

// Every entry gets this instant, so the expected lines can name its date and time, and the script
// names stay the same from run to run.
const QDateTime agora(QDate(2026, 3, 2), QTime(14, 5, 9));

// Adds a live product with the given code, ref, cost, price and stock. Its barcode is 789 followed
// by the code, and its description holds an apostrophe, so the expected script lines show the
// quote doubled. Brand, similar and line are fixed, and they reappear in those lines.
void produto(TestStore& s, int codigo, const QString& ref, double custo, double venda, double estoque)
{
    s.banco().exec(QStringLiteral("insert into produtos (codigo,ref,barra,descricao,un,ncm,qtde,custo,venda,marca,"
                                  "\"similar\",linha,apagado) values (?,?,?,?,'UN','61091000',?,?,?,'ACME','000007',"
                                  "'VERAO',false)"),
                   {codigo, ref, QStringLiteral("789%1").arg(codigo), QStringLiteral("CAMISA D'AGUA ") + ref, estoque,
                    custo, venda});
}

express::ExpressRow linha(int produto, const QString& qtde, const QString& custo, const QString& venda)
{
    // Every entry made here is for supplier 500, document NF1 and freight 5. Only the product and
    // the three amounts change from call to call.
    express::ExpressRow l;
    l.fornecedor = 500;
    l.documento = QStringLiteral("NF1");
    l.emissao = QDate(2026, 2, 27);
    l.frete = Decimal(5);
    l.produto = produto;
    // Each text is dereferenced straight after `fromSqlText`, so callers must pass text that
    // parses as a number.
    l.valores = {*Decimal::fromSqlText(qtde), *Decimal::fromSqlText(custo), *Decimal::fromSqlText(venda)};
    return l;
}

express::Lancamento lanca(TestStore& s, const express::ExpressRow& l)
{
    // The entry runs on the store's workspace, which provides both the database and the temp
    // folder where its script is kept.
    return express::lancaritem(s.dm().workspace(), l, agora);
}

QString readFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty string, so a missing script makes the
    // comparison fail instead of crashing the test.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every row an entry may write, as one text to compare before and after.
QString snapshot(TestStore& s)
{
    // The `sistema` counters are part of the text, so a refused entry that had moved a counter on
    // would change the snapshot.
    return testsupport::snapshot(
        s.banco(), {QStringLiteral("select * from compra order by numero"),
                    QStringLiteral("select * from compra1 order by numero,item"),
                    QStringLiteral("select codigo,nome from cliente order by codigo"),
                    QStringLiteral("select CLI_Numero_sequencial,COMPRA_Numero_sequencial from sistema")});
}

QVariant value(TestStore& s, const QString& sql, const QVariantList& params = {})
{
    // Returns the first column of the first row, with optional bound parameters.
    return s.banco().scalar(sql, params);
}

}  // namespace

// Every slot whose `_data` companion calls `addEngineRows` runs once per database engine, and each
// of those runs builds its own `TestStore`.
class ExpressPurchaseTest : public QObject {
    Q_OBJECT
private slots:
    // A new supplier code and document: the first item makes the purchase and a placeholder
    // supplier, each item is staged in a kept script, the header carries the totals.
    void firstItemsMakeThePurchase_data() { testsupport::addEngineRows(); }
    void firstItemsMakeThePurchase()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        produto(s, 10, QStringLiteral("CAM1"), 9, 14, 4);
        produto(s, 11, QStringLiteral("FIO"), 7, 10, 1.5);
        // The counter starts at 40 so the movimento the header takes can be told apart. The
        // customer counter is set to 3, yet the placeholder supplier still gets code 500, the code
        // typed on the entry.
        s.banco().exec(QStringLiteral("update sistema set movimento=40, CLI_Numero_sequencial=3"));

        const express::Lancamento a = lanca(s, linha(10, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("15")));
        QCOMPARE(a.resultado, Resultado::Gravado);
        // Only the entry that creates the header reports `compraNova`. The second entry goes into
        // the same purchase number.
        QVERIFY(a.compraNova);
        const express::Lancamento b =
            lanca(s, linha(11, QStringLiteral("0.125"), QStringLiteral("8"), QStringLiteral("12")));
        QCOMPARE(b.resultado, Resultado::Gravado);
        QVERIFY(!b.compraNova);
        QCOMPARE(b.numero, a.numero);

        const QSqlRecord compra =
            s.banco().rows(QStringLiteral("select * from compra where numero=?"), {a.numero}).value(0);
        QCOMPARE(compra.value(QStringLiteral("documento")).toString(), QStringLiteral("NF1"));
        QCOMPARE(compra.value(QStringLiteral("codigo")).toInt(), 500);
        QCOMPARE(compra.value(QStringLiteral("status")).toString(), QStringLiteral("O"));
        QCOMPARE(compra.value(QStringLiteral("tipo")).toInt(), 1);
        QCOMPARE(compra.value(QStringLiteral("emissao")).toDate(), QDate(2026, 2, 27));
        QCOMPARE(compra.value(QStringLiteral("data")).toDate(), QDate(2026, 3, 2));
        // The header takes 41 from a counter that stood at 40. After two entries the counter reads
        // 42.
        QCOMPARE(compra.value(QStringLiteral("movimento")).toInt(), 41);
        QCOMPARE(compra.value(QStringLiteral("lctofiscal")).toBool(), false);
        QCOMPARE(compra.value(QStringLiteral("ICMS_VlFrete")).toDouble(), 5.0);
        // 21 is the sum of quantity times cost: 2 × 10 + 0.125 × 8 = 20 + 1.
        QCOMPARE(compra.value(QStringLiteral("ICMS_VlProd")).toDouble(), 21.0);
        // 26 is the products' 21 plus the entry's freight of 5.
        QCOMPARE(compra.value(QStringLiteral("ICMS_VlNF")).toDouble(), 26.0);
        QCOMPARE(value(s, QStringLiteral("select movimento from sistema")).toInt(), 42);

        // The placeholder's code is never handed out again.
        QCOMPARE(value(s, QStringLiteral("select nome from cliente where codigo=500")).toString(),
                 QStringLiteral("NAO DEFINIDO - ALTERAR"));
        // 501 comes next because the placeholder holds 500, even though `CLI_Numero_sequencial`
        // was 3.
        QCOMPARE(store::proximocliente(s.banco()), 501);

        const QString n = QString::number(a.numero);
        const QDir temp(s.dm().tempFolder());
        // The two script names differ only in their ending, 41 for the first entry and 42 for the
        // second, so each entry has a file of its own. The margin of 50 is (15 − 10) / 10 × 100,
        // and the estoque of 4.00000 is the product's stock at the time of entry.
        QCOMPARE(readFile(temp.filePath(QStringLiteral("compra_expressa_2026-03-02-14-05-0941.txt"))),
                 QStringLiteral("insert into compra1 (numero,codigo,ref,barra,descricao,un,ncm,qtde,custo,custoreal,"
                                "margem,venda,estoque,classe,data_compra,data_entrada,hora_entrada,baixado,"
                                "codigo_fornecedor,\"similar\",linha,atualizarcusto,atualizarpreco) values(")
                     + n
                     + QStringLiteral(",10,'CAM1','78910','CAMISA D''AGUA CAM1','UN','61091000',2.00000,10.00000,"
                                      "10.00000,50.00000,15.00000,4.00000,'ACME','2026-03-02','2026-03-02',"
                                      "'14:05:09',false,500,'000007','VERAO',true,true);\n"));
        // Only the part after " values(" is compared here, since the column list matches the first
        // script. The margin is again 50: (12 − 8) / 8 × 100.
        QCOMPARE(readFile(temp.filePath(QStringLiteral("compra_expressa_2026-03-02-14-05-0942.txt"))).section(
                     QStringLiteral(" values("), 1),
                 n + QStringLiteral(",11,'FIO','78911','CAMISA D''AGUA FIO','UN','61091000',0.12500,8.00000,8.00000,"
                                    "50.00000,12.00000,1.50000,'ACME','2026-03-02','2026-03-02','14:05:09',false,500,"
                                    "'000007','VERAO',true,true);\n"));

        // Three decimals of quantity, not posted yet.
        QCOMPARE(value(s, QStringLiteral("select qtde from compra1 where codigo=11")).toDouble(), 0.125);
        // Both items stay unposted: entry writes `baixado=false` and leaves product stock alone.
        QCOMPARE(value(s, QStringLiteral("select count(*) from compra1 where baixado=false")).toInt(), 2);
    }

    // Imports and express purchases draw on one counter, and a number some purchase
    // already holds (an older program's express purchase) is passed over.
    void numberNeverShared_data() { testsupport::addEngineRows(); }
    // Purchase numbers come from the counter, and any number already present in `compra` is
    // skipped.
    void numberNeverShared()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        produto(s, 10, QStringLiteral("CAM1"), 9, 14, 4);
        const int importada = testsupport::importPurchase(s.dm(), testsupport::Invoice());
        // The import runs on a fresh store, so it takes number 1 from the shared counter.
        QCOMPARE(importada, 1);
        // These rows go straight into `compra` without touching the counter, so the counter falls
        // behind the numbers in use.
        s.banco().exec(QStringLiteral("insert into compra (numero,codigo,documento,status,tipo) values "
                                      "(2,7,'VELHA','O',1),(3,7,'VELHA2','O',1)"));
        const express::Lancamento r = lanca(s, linha(10, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")));
        QCOMPARE(r.resultado, Resultado::Gravado);
        // The counter would give 2, but 2 and 3 are taken, so the express purchase gets 4.
        QCOMPARE(r.numero, 4);
        // A fresh store's movimento counter gives 1 to this header.
        QCOMPARE(value(s, QStringLiteral("select movimento from compra where numero=4")).toInt(), 1);
        QCOMPARE(value(s, QStringLiteral("select count(*) from compra1 where numero=1")).toInt(), 1);
        // The counter has moved past the number it handed out, so the next purchase would be 5.
        QCOMPARE(store::proximacompra(s.banco()), 5);
    }

    // The first item of a new document that cannot be written leaves no header and no
    // placeholder supplier behind: header and item are one transaction.
    void failedItemLeavesNothing()
    {
        // This case runs on SQLite only, because the trigger below uses SQLite syntax.
        TestStore s(store::Engine::SQLite);
        produto(s, 10, QStringLiteral("CAM1"), 9, 14, 4);
        // Every insert into `compra1` aborts, so the first item fails after the header and the
        // placeholder could already have been written in the same transaction.
        s.banco().exec(QStringLiteral("create trigger recusa before insert on compra1 "
                                      "begin select raise(abort,'item recusado'); end"));
        const QString before = snapshot(s);
        QString message;
        // If nothing is thrown, `message` stays empty and the check below fails.
        try {
            lanca(s, linha(10, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("15")));
        } catch (const store::StoreError& e) {
            message = e.message();
        }
        QVERIFY2(message.contains(QStringLiteral("item recusado")), qPrintable(message));
        // The snapshot includes `compra`, `cliente` and the counters, so a leftover header,
        // placeholder or advanced number would show here.
        QCOMPARE(snapshot(s), before);
    }

    // Items go only into an open express purchase; everything else is refused with its
    // reason and nothing is written.
    void refusals_data()
    {
        // `prepare` is an optional statement run before the entry. Each row gives the entry's
        // document, quantity and supplier, and the refusal message expected back.
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("qtde");
        QTest::addColumn<int>("fornecedor");
        QTest::addColumn<QString>("message");
        for (const store::Engine e : testsupport::engines()) {
            // Row names are prefixed with the engine name, so each case is listed once per engine.
            const auto row = [e](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(testsupport::engineName(e) + QLatin1Char(' ') + QLatin1String(name)))
                    << e;
            };
            // An existing purchase with this supplier and document but `tipo` 0 is not an express
            // one, so the item is refused.
            row("imported invoice") << QStringLiteral("insert into compra (numero,codigo,documento,status,tipo) "
                                                       "values (9,500,'NF1','O',0)")
                                     << QStringLiteral("NF1") << QStringLiteral("1") << 500 << express::msgOutraCompra;
            // `tipo` 1 with status B is an express purchase already posted. `lctofinanceiro` false
            // and true give two different messages.
            row("posted express") << QStringLiteral("insert into compra (numero,codigo,documento,status,tipo,"
                                                     "lctofinanceiro) values (9,500,'NF1','B',1,false)")
                                   << QStringLiteral("NF1") << QStringLiteral("1") << 500 << express::msgCompraBaixada;
            row("billed express") << QStringLiteral("insert into compra (numero,codigo,documento,status,tipo,"
                                                     "lctofinanceiro) values (9,500,'NF1','B',1,true)")
                                   << QStringLiteral("NF1") << QStringLiteral("1") << 500
                                   << express::msgDocumentoFechado;
            // This document is eleven characters long, which is refused as too long.
            row("document too long") << QString() << QStringLiteral("NF12345678X") << QStringLiteral("1") << 500
                                      << express::msgDocumentoLongo;
            // Quantity 0, supplier 0 and an empty document all get the same missing-data message.
            row("quantity 0") << QString() << QStringLiteral("NF1") << QStringLiteral("0") << 500
                               << express::msgFaltaDados;
            row("no supplier") << QString() << QStringLiteral("NF1") << QStringLiteral("1") << 0
                                << express::msgFaltaDados;
            row("no document") << QString() << QString() << QStringLiteral("1") << 500 << express::msgFaltaDados;
        }
    }
    void refusals()
    {
        QFETCH(store::Engine, engine);
        QFETCH(QString, prepare);
        QFETCH(QString, documento);
        QFETCH(QString, qtde);
        QFETCH(int, fornecedor);
        QFETCH(QString, message);
        TestStore s(engine);
        produto(s, 10, QStringLiteral("CAM1"), 9, 14, 4);
        // Rows with an empty `prepare` test the entry's own fields against an empty purchase
        // table.
        if (!prepare.isEmpty())
            s.banco().exec(prepare);
        const QString before = snapshot(s);
        express::ExpressRow l = linha(10, qtde, QStringLiteral("10"), QStringLiteral("15"));
        l.documento = documento;
        l.fornecedor = fornecedor;
        const express::Lancamento r = lanca(s, l);
        QCOMPARE(r.resultado, Resultado::Recusado);
        QCOMPARE(r.mensagem, message);
        QCOMPARE(snapshot(s), before);
        // A refusal also leaves no entry script in the temp folder.
        QVERIFY(QDir(s.dm().tempFolder()).entryList({QStringLiteral("compra_expressa_*")}).isEmpty());
    }

    // A product already on the purchase is pointed at and left alone, unless the user
    // chose "Editar o produto": then its item is rewritten in place.
    void productAlreadyAnItem_data() { testsupport::addEngineRows(); }
    void productAlreadyAnItem()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        produto(s, 10, QStringLiteral("CAM1"), 9, 14, 4);
        produto(s, 11, QStringLiteral("FIO"), 7, 10, 1.5);
        // Product 11 goes in first, so product 10 becomes item 2. This shows that `item` really
        // points at the existing row, not at 1.
        lanca(s, linha(11, QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("10")));
        const int item = lanca(s, linha(10, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("15"))).item;
        const QString before = snapshot(s);

        // The same product with a different quantity and different amounts is refused, and nothing
        // is written.
        const express::Lancamento again = lanca(s, linha(10, QStringLiteral("3"), QStringLiteral("11"), QStringLiteral("12")));
        QCOMPARE(again.resultado, Resultado::JaExiste);
        QCOMPARE(again.item, item);
        QCOMPARE(again.mensagem, QStringLiteral("Já existe o produto na compra! Item nro.%1 (NÃO SERÁ EDITADO)").arg(item));
        QCOMPARE(snapshot(s), before);

        express::ExpressRow edit = linha(10, QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("12"));
        // With `edicao` set, the same row is rewritten in place and keeps its item number.
        edit.edicao = true;
        const express::Lancamento edited = lanca(s, edit);
        QCOMPARE(edited.resultado, Resultado::Gravado);
        QCOMPARE(edited.item, item);
        const QSqlRecord r = s.banco().rows(QStringLiteral("select qtde,custo,custoreal,margem,venda from compra1 "
                                                           "where codigo=10")).value(0);
        // Quantity 3 and custoreal 10. The margin is (12 − 10) / 10 × 100 = 20, and the price is
        // 12.
        QCOMPARE(r.value(0).toDouble(), 3.0);
        QCOMPARE(r.value(2).toDouble(), 10.0);
        QCOMPARE(r.value(3).toDouble(), 20.0);
        QCOMPARE(r.value(4).toDouble(), 12.0);
        // Still two items: editing does not add a row.
        QCOMPARE(value(s, QStringLiteral("select count(*) from compra1")).toInt(), 2);
        // 37 = 1 × 7 for product 11 plus 3 × 10 for the edited product 10.
        QCOMPARE(value(s, QStringLiteral("select ICMS_VlProd from compra")).toDouble(), 37.0);
    }

    // "DEL - Estornar ítem" takes an item off an open purchase only; stock stays.
    void itemTakenOff_data() { testsupport::addEngineRows(); }
    void itemTakenOff()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        produto(s, 10, QStringLiteral("CAM1"), 9, 14, 4);
        const express::Lancamento r = lanca(s, linha(10, QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("15")));
        s.banco().exec(QStringLiteral("update compra set status='B'"));
        // While the purchase is posted (status B), the item cannot be taken off.
        QVERIFY(!express::estornaItem(s.banco(), r.numero, r.item));
        s.banco().exec(QStringLiteral("update compra set status='O'"));
        QVERIFY(express::estornaItem(s.banco(), r.numero, r.item));
        QCOMPARE(value(s, QStringLiteral("select count(*) from compra1")).toInt(), 0);
        // Stock stays at the 4 that `produto` seeded, because an express entry never posted it.
        QCOMPARE(value(s, QStringLiteral("select qtde from produtos where codigo=10")).toDouble(), 4.0);
    }

    // The last purchase of a product is its item with the latest purchase date.
    void lastPurchase_data() { testsupport::addEngineRows(); }
    void lastPurchase()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        // With no rows for the product, no result is returned.
        QVERIFY(!express::latestPurchase(s.banco(), 10));
        // Row 3 has a higher cost but a null date, and row 4 belongs to product 11, so neither may
        // be picked.
        s.banco().exec(QStringLiteral("insert into compra1 (numero,codigo,custo,data_compra) values "
                                      "(1,10,3,'2026-01-05'),(2,10,4.5,'2026-02-01'),(3,10,9,null),(4,11,1,'2026-03-01')"));
        const auto u = express::latestPurchase(s.banco(), 10);
        QVERIFY(u);
        // 4.5 belongs to the latest dated row of product 10.
        QCOMPARE(u->custo, Decimal::fromSqlText(QStringLiteral("4.5")).value());
        QCOMPARE(u->data, QDate(2026, 2, 1));
    }

    // "ESC - Voltar" never writes an empty memo over a note, nor a note without a purchase.
    void noteKept()
    {
        // SQLite only. The note is read and written through the local party services' access.
        TestStore s(store::Engine::SQLite);
        const auto acesso = testsupport::localPartyServices(s).acesso;
        QVERIFY(purchases::writePurchaseNote(acesso, 7, QStringLiteral("entregar sexta")));
        // A memo of only blanks is refused and the saved note is left as it was.
        QVERIFY(!express::guardaObs(acesso, 7, QStringLiteral("  ")));
        QCOMPARE(purchases::readPurchaseNote(acesso, 7), QStringLiteral("entregar sexta"));
        QVERIFY(express::guardaObs(acesso, 7, QStringLiteral("entregue")));
        QCOMPARE(purchases::readPurchaseNote(acesso, 7), QStringLiteral("entregue"));
        // Purchase 0 means no purchase, so the memo is refused.
        QVERIFY(!express::guardaObs(acesso, 0, QStringLiteral("sem compra")));
        // No note file for purchase 0 may exist in the data folder's `compras` directory.
        QVERIFY(!QDir(QDir(s.dm().pastadados()).filePath(QStringLiteral("compras"))).exists(purchases::purchaseNoteFile(0)));
    }
};

// `QTEST_MAIN` builds the application object and runs every private slot in turn.
QTEST_MAIN(ExpressPurchaseTest)
#include "test_express_purchase.moc"
