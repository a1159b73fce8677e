/*
 * Qt tests for posting a purchase. Posting checks permission and state, asks for confirmation,
 * adds stock, updates product cost, price and codes, writes payables, and marks the purchase and
 * its items as posted. `openPurchase` imports a five-item invoice whose items each show one rule,
 * and `snapshot` captures what posting may change, so a refusal or failure can be shown to leave
 * it untouched. One case cuts a PostgreSQL connection through a proxy partway through the posting
 * and expects all or nothing. Others check how payables are rounded, the order of refusals, the
 * lowered-price notice, a second workstation, the payable script line, and express purchases
 * together with the shopping list.
 */
#include "purchases/installments/Desdobrar.h"
#include "purchases/posting/Baixar.h"
#include "purchases/posting/PostingScript.h"
#include "store/sql/StoreError.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"
#include "support/CuttingProxy.h"
#include "support/PurchaseFixture.h"
#include "support/ScriptedPrompts.h"
#include "support/TestStore.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using testsupport::numberOf;
using testsupport::TestStore;

namespace {

// Builds an invoice item with only reference, NCM, CEST and quantity set. Callers fill in any
// other field they need.
testsupport::InvoiceItem item(const char* ref, const char* ncm, const char* cest, const char* qtde)
{
    testsupport::InvoiceItem i;
    i.cProd = QLatin1String(ref);
    i.NCM = QLatin1String(ncm);
    i.CEST = QLatin1String(cest);
    i.qCom = QLatin1String(qtde);
    return i;
}

// Five items, each showing one rule:
// 1 product 10, flags on, NCM and CEST from the item, a cost that rounds, retained ST;
// 2 composed product 20 (members 21 ×2 and 22 × null), quantity 12;
// 3 product 30 with flags off and its own NCM and CEST;
// 4 product 40 whose CEST comes from the `cest` table; 5 product 50 whose CEST comes from `cf`.
int openPurchase(TestStore& s, int installments = 3)
{
    testsupport::Invoice inv;
    inv.items = {item("A", "22021000", "0300700", "2.0000"), item("K", "22021000", "", "12.0000"),
                 item("C", "55555555", "", "4.0000"), item("D", "33333333", "", "1.0000"),
                 item("E", "44444444", "", "1.0000")};
    // A unit cost with ten decimals, which posting writes to the product as 3.33.
    inv.items[0].vUnCom = QStringLiteral("3.3333333333");
    inv.items[0].vBCSTRet = QStringLiteral("20.00");
    inv.items[0].vICMSSTRet = QStringLiteral("3.60");
    inv.items[0].pST = QStringLiteral("18.00");
    // Installment k has title 00k, falls due on the 15th of month k + 1, and is worth 10.
    for (int k = 1; k <= installments; ++k)
        inv.dups.append({QStringLiteral("00%1").arg(k), QStringLiteral("2026-0%1-15").arg(k + 1), QStringLiteral("10.00")});
    auto& dm = s.dm();
    for (int p : {10, 20, 21, 30, 40, 50})
        testsupport::addProduct(dm, p, 5);
    // Product 22 gets a null stock, so its posted quantity shows how a null member quantity is
    // added.
    dm.banco().exec(QStringLiteral("insert into produtos (codigo,apagado) values (22,false)"));  // no stock yet
    dm.banco().exec(QStringLiteral("update produtos set ncm='11111111',CEST='2222222',custo=1,venda=2 where codigo=30"));
    // Composed product 20 has member 21 at 2 per unit and member 22 with a null quantity.
    dm.banco().exec(QStringLiteral("insert into prod1 (produto,codigo,qtde) values (20,21,2),(20,22,null)"));
    // Products 40 and 50 have no CEST of their own. The `cest` table or `cf` supplies it by NCM.
    dm.banco().exec(QStringLiteral("insert into cest (NCM,CEST) values ('33333333','1700100')"));
    dm.banco().exec(QStringLiteral("insert into cf (codigo,cf,cest) values (1,'44444444','2800100')"));
    const int numero = testsupport::importPurchase(dm, inv);
    int k = 0;
    for (int p : {10, 20, 30, 40, 50})
        testsupport::associate(dm, numero, ++k, p);
    // Item 3 is to change neither the cost nor the price of product 30.
    dm.banco().exec(QStringLiteral("update compra1 set atualizarpreco=false,atualizarcusto=false where item=3"));
    // A price with four decimals, which posting writes as 4.44.
    dm.banco().exec(QStringLiteral("update compra1 set venda=4.4449 where item=1"));
    return numero;
}

// Grants every access code, so permission never stops these postings.
const purchases::Permission allowed = [](int) { return true; };

// What posting may change, as one text to compare before and after.
QString snapshot(TestStore& s)
{
    // The values are joined with `|` so that any changed column or count alters the text.
    QString out;
    for (const char* sql : {"select codigo,qtde,custo,venda,ncm,CEST,vBCSTRet from produtos order by codigo",
                            "select count(*) from cp", "select status,movimento from compra",
                            "select count(*) from compra1 where baixado=true"}) {
        QSqlQuery q = s.banco().exec(QLatin1String(sql));
        while (q.next())
            for (int c = 0; c < q.record().count(); ++c)
                out += q.value(c).toString() + QLatin1Char('|');
    }
    return out;
}

}  // namespace

class PostingTest : public QObject {
    Q_OBJECT
private slots:
    // The server connection dropped at many instants of a posting: the program may reconnect
    // on its own, but the purchase is posted whole (every item's stock, both payables) or
    // not at all.
    void connectionCutAnywhere()
    {
        // This case only runs when a PostgreSQL test server is configured, because it needs a
        // network link it can cut.
        const auto server = testsupport::testServer();
        if (!server)
            QSKIP("no PostgreSQL test server");
        TestStore s(store::Engine::PostgreSQL);
        store::Database& banco = s.banco();
        // 120 items make the posting long enough for cuts to land at many points.
        const int itens = 120;
        testsupport::Invoice inv;
        inv.items.clear();
        for (int k = 1; k <= itens; ++k) {
            testsupport::InvoiceItem i = item("R", "22021000", "", "1.0000");
            i.cProd = QStringLiteral("R%1").arg(k);
            inv.items << i;
        }
        inv.dups = {{QStringLiteral("001"), QStringLiteral("2026-02-15"), QStringLiteral("600.00")},
                    {QStringLiteral("002"), QStringLiteral("2026-03-15"), QStringLiteral("600.00")}};
        const int modelo = testsupport::importPurchase(s.dm(), inv);
        QVERIFY(modelo > 0);
        // Products 1001 to 1120 start with 0 stock, so the sum of their stock shows how many items
        // went in.
        banco.exec(QStringLiteral("insert into produtos (codigo,qtde,apagado) select g,0,false from generate_series(1001,?) g"),
                   {1000 + itens});
        // Item k is tied to product 1000 + k.
        banco.exec(QStringLiteral("update compra1 set codigo=1000+item where numero=?"), {modelo});
        // Each round posts a copy of the model purchase.
        for (const char* t : {"compra", "compra1", "compra2"})
            banco.exec(QStringLiteral("create temp table modelo_%1 as select * from %1 where numero=%2")
                           .arg(QLatin1String(t))
                           .arg(modelo));
        // The copies are made with chave set to null.
        banco.exec(QStringLiteral("update modelo_compra set chave=null"));
        // Sets the purchase number in the three temp copies and inserts them, giving an open
        // purchase that matches the model.
        const auto copia = [&](int numero) {
            for (const char* t : {"compra", "compra1", "compra2"}) {
                banco.exec(QStringLiteral("update modelo_%1 set numero=?").arg(QLatin1String(t)), {numero});
                banco.exec(QStringLiteral("insert into %1 select * from modelo_%1").arg(QLatin1String(t)));
            }
        };
        // Adds up the stock of the model's products, to measure each round's entry.
        const auto estoque = [&] {
            return banco.scalar(QStringLiteral("select sum(qtde) from produtos where codigo>1000")).toInt();
        };

        testsupport::CuttingProxy proxy(server->host, server->port);
        QVERIFY(proxy.ok());
        store::ServerSettings via = *server;
        via.host = QStringLiteral("127.0.0.1");
        via.port = proxy.port();
        via.database = banco.connection().databaseName();
        // This second connection goes through the proxy, and only its traffic can be cut.
        auto outra = store::Database::openServer(via);
        const store::Workspace ws{*outra, s.dm().tempFolder()};
        testsupport::ScriptedPrompts prompts;

        // A whole posting, to learn how many bytes it reads.
        copia(100);
        // Bytes from the server are counted before and after an uncut posting. `total` is the size
        // of one whole posting.
        const qint64 antes = proxy.fromServer();
        QVERIFY(purchases::postPurchase(ws, prompts, 100));
        const qint64 total = proxy.fromServer() - antes;
        QCOMPARE(estoque(), itens);

        int inteiras = 0;
        int desfeitas = 0;
        const int rodadas = 30;
        // Round r cuts after total × r / 31 bytes, spreading the cuts from about 1/31 to 30/31 of
        // the way through.
        for (int r = 1; r <= rodadas; ++r) {
            const int numero = 100 + r;
            copia(numero);
            const int antesEstoque = estoque();
            proxy.cutAfter(total * r / (rodadas + 1));
            // A cut may throw or be survived by reconnecting. Either way the outcome is judged
            // from the rows below.
            try {
                purchases::postPurchase(ws, prompts, numero);
            } catch (const store::StoreError&) {
            }
            const QString status =
                banco.scalar(QStringLiteral("select status from compra where numero=?"), {numero}).toString();
            const int pagar = banco.scalar(QStringLiteral("select count(*) from cp where compra=?"), {numero}).toInt();
            const int baixados =
                banco.scalar(QStringLiteral("select count(*) from compra1 where numero=? and baixado=true"), {numero}).toInt();
            const int entrou = estoque() - antesEstoque;
            const QString estado = QStringLiteral("round %1: status %2, %3 payables, %4 items marked, stock +%5")
                                       .arg(r)
                                       .arg(status)
                                       .arg(pagar)
                                       .arg(baixados)
                                       .arg(entrou);
            // Posted means whole: status B, 2 payables, all 120 items marked and 120 units of
            // stock added.
            if (status == QLatin1String("B")) {
                QVERIFY2(pagar == 2 && baixados == itens && entrou == itens, qPrintable(estado));
                ++inteiras;
            } else {
                // Otherwise nothing may remain: still open, no payable, no marked item and no
                // stock added.
                QVERIFY2(status == QLatin1String("O") && pagar == 0 && baixados == 0 && entrou == 0, qPrintable(estado));
                ++desfeitas;
            }
            // Lets the next round's copy and checks run without a cut.
            proxy.disarm();
        }
        // The cuts landed inside the posting (one that lands between two reads is got over
        // by reconnecting, and the posting is whole).
        QVERIFY2(desfeitas > 0, qPrintable(QStringLiteral("%1 undone, %2 whole").arg(desfeitas).arg(inteiras)));
    }

    void posts_data() { testsupport::addEngineRows(); }
    void posts()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        auto& dm = s.dm();
        const int numero = openPurchase(s);
        // Counters of 70 and 500, branch 3 and no cost centre fix the values checked below.
        dm.banco().exec(QStringLiteral("update sistema set movimento=70,CR_Numero_sequencial=500,filial=3,cccompra=null"));
        testsupport::ScriptedPrompts prompts({true});
        const auto m = purchases::baixar(dm.workspace(), prompts, allowed, numero);
        // The posting takes movimento 71 from the counter and returns it as text. The one question
        // asked is answered yes.
        QCOMPARE(m, std::optional<QString>(QStringLiteral("71")));
        QCOMPARE(prompts.questions, QStringList{purchases::perguntaBaixar});

        const auto product = [&](int p, const char* col) {
            return dm.banco().scalar(QStringLiteral("select %1 from produtos where codigo=%2").arg(QLatin1String(col)).arg(p));
        };
        // Item 1: rounded cost and price, codes completed, retained ST, stock and entry date.
        QCOMPARE(product(10, "custo").toDouble(), 3.33);
        QCOMPARE(product(10, "venda").toDouble(), 4.44);
        QCOMPARE(product(10, "ncm").toString(), QStringLiteral("22021000"));
        QCOMPARE(product(10, "CEST").toString(), QStringLiteral("0300700"));
        QCOMPARE(product(10, "vICMSSTRet").toDouble(), 3.6);
        // 5 in stock plus the 2 bought.
        QCOMPARE(product(10, "qtde").toDouble(), 7.0);
        QCOMPARE(product(10, "data_ultima_compra").toDate(), QDate(2026, 1, 15));
        // Item 2: 12 × 2 to member 21, 12 × null to member 22, nothing to the composed product.
        QCOMPARE(product(21, "qtde").toDouble(), 29.0);
        QCOMPARE(product(22, "qtde").toDouble(), 0.0);
        QCOMPARE(product(20, "qtde").toDouble(), 5.0);
        QVERIFY(product(20, "data_ultima_compra").isNull());
        // Item 3: flags off and codes already there.
        QCOMPARE(product(30, "custo").toDouble(), 1.0);
        QCOMPARE(product(30, "venda").toDouble(), 2.0);
        QCOMPARE(product(30, "ncm").toString(), QStringLiteral("11111111"));
        QCOMPARE(product(30, "CEST").toString(), QStringLiteral("2222222"));
        // With both flags off, cost, price and codes stay, but stock still rises by 4 to 9 and the
        // date is still set.
        QCOMPARE(product(30, "qtde").toDouble(), 9.0);
        QCOMPARE(product(30, "data_ultima_compra").toDate(), QDate(2026, 1, 15));
        // Product 40's CEST comes from the `cest` row for NCM 33333333, and product 50's from the
        // `cf` row for 44444444.
        QCOMPARE(product(40, "CEST").toString(), QStringLiteral("1700100"));
        QCOMPARE(product(50, "CEST").toString(), QStringLiteral("2800100"));

        QSqlQuery cp = dm.banco().exec(QStringLiteral(
            "select nro,codigo,nome,descricao,documento,vencimento,valor,movimento,baixado,tipo,cc,id,compra,numero,"
            "filial from cp order by nro"));
        for (int k = 0; k < 3; ++k) {
            QVERIFY(cp.next());
            // Payables take 501, 502 and 503 from a counter at 500. Each description is "COMPRA "
            // followed by the supplier's name, and the document is the installment's title.
            QCOMPARE(cp.value(0).toInt(), 501 + k);
            QCOMPARE(cp.value(3).toString(), QStringLiteral("COMPRA FORNECEDOR DE TESTE LTDA"));
            QCOMPARE(cp.value(4).toString(), QStringLiteral("00%1").arg(k + 1));
            QCOMPARE(cp.value(6).toDouble(), 10.0);
            QCOMPARE(cp.value(7).toInt(), 71);
            QVERIFY(!cp.value(8).toBool());
            // With cccompra null, the cost centre is 2. The payable is tied to the purchase and to
            // branch 3.
            QCOMPARE(cp.value(10).toInt(), 2);
            QCOMPARE(cp.value(12).toInt(), numero);
            QCOMPARE(cp.value(14).toInt(), 3);
        }
        QVERIFY(!cp.next());
        cp.finish();
        // Each payable carries its installment's identifier.
        QCOMPARE(dm.banco().scalar(QStringLiteral("select count(*) from cp,compra2 where cp.numero=compra2.id")).toInt(), 3);
        QCOMPARE(dm.banco().scalar(QStringLiteral("select status from compra")).toString(), QStringLiteral("B"));
        QCOMPARE(numberOf(dm, QStringLiteral("select movimento from compra")), 71.0);
        // All five items are marked as posted with an entry date, the composed one included.
        QCOMPARE(dm.banco().scalar(QStringLiteral("select count(*) from compra1 where baixado=true and data_entrada is not null")).toInt(), 5);
        QVERIFY(QDir(dm.tempFolder()).entryList({QStringLiteral("baixa_compra_*")}).isEmpty());
    }

    // The payables add up to the installments' total in centavos: the last one takes the
    // centavo that rounding each installment gained or lost. The installments keep their
    // five decimals.
    void payablesAddUp_data()
    {
        QTest::addColumn<store::Engine>("engine");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("parcelas");
        // The five-decimal value the split gives each installment, written the way `Decimal::sql`
        // writes it.
        QTest::addColumn<QString>("installment");  // what the split writes, as valorsql
        QTest::addColumn<QStringList>("payables");
        for (store::Engine engine : testsupport::engines()) {
            const QByteArray e = testsupport::engineName(engine).toLatin1();
            // 689.91 / 2 = 344.955. Rounding each to centavos gives 344.96, which is 689.92 for
            // two, so the last payable gets 689.91 − 344.96 = 344.95.
            QTest::addRow("%s 689,91 in 2", e.constData())
                << engine << QStringLiteral("689.91") << 2 << QStringLiteral("344.95500")
                << QStringList{QStringLiteral("344.96000"), QStringLiteral("344.95000")};
            // 33.33333 rounds to 33.33 for the first two, and the last gets 100 − 66.66 = 33.34.
            QTest::addRow("%s 100,00 in 3", e.constData())
                << engine << QStringLiteral("100") << 3 << QStringLiteral("33.33333")
                << QStringList{QStringLiteral("33.33000"), QStringLiteral("33.33000"), QStringLiteral("33.34000")};
            QTest::addRow("%s one installment", e.constData())
                << engine << QStringLiteral("689.91") << 1 << QStringLiteral("689.91000")
                << QStringList{QStringLiteral("689.91000")};
            // Values already in centavos are unchanged.
            QTest::addRow("%s centavos already", e.constData())
                << engine << QStringLiteral("100.50") << 2 << QStringLiteral("50.25000")
                << QStringList{QStringLiteral("50.25000"), QStringLiteral("50.25000")};
        }
    }
    void payablesAddUp()
    {
        QFETCH(store::Engine, engine);
        QFETCH(QString, total);
        QFETCH(int, parcelas);
        QFETCH(QString, installment);
        QFETCH(QStringList, payables);
        TestStore s(engine);
        // The purchase is opened with no installments, so only the split below writes any.
        const int numero = openPurchase(s, 0);
        s.banco().exec(QStringLiteral("update compra set ICMS_VlNF=%1 where numero=%2").arg(total).arg(numero));
        s.banco().exec(QStringLiteral("insert into desdobra (codigo,parcelas) values (1,%1)").arg(parcelas));
        QVERIFY(purchases::desdobrar(s.dm().workspace(), numero, 1));
        testsupport::ScriptedPrompts prompts;
        QVERIFY(purchases::postPurchase(s.dm().workspace(), prompts, numero));

        const auto values = [&](const char* sql) {
            QStringList out;
            QSqlQuery q = s.banco().exec(QLatin1String(sql));
            while (q.next())
                out << store::Decimal::fromSql(q.value(0)).sql();
            return out;
        };
        // `QStringList(parcelas, installment)` is `parcelas` copies of the same value. The
        // installments keep all five decimals.
        QCOMPARE(values("select valor from compra2 order by dup"), QStringList(parcelas, installment));
        QCOMPARE(values("select valor from cp order by nro"), payables);
    }

    // Refusals stop before anything is written; each asks only what comes before it.
    void refusals_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<bool>("permitted");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("questions");
        // Checks run in this order: permission, purchase, association, the question, supplier,
        // status. `questions` shows which ones come after the question.
        QTest::newRow("no permission") << QString() << false << true << 1 << purchases::msgNaoAutorizado << 0;
        QTest::newRow("no purchase") << QString() << true << true << 99 << purchases::msgSemDocumento << 0;
        QTest::newRow("unassociated") << QStringLiteral("update compra1 set codigo=null where item=4") << true << true
                                      << 1 << purchases::msgFaltaAssociar << 0;
        // A no answer stops the posting without a message.
        QTest::newRow("declined") << QString() << true << false << 1 << QString() << 1;
        // The supplier is checked only after the question, so this row asks one question.
        QTest::newRow("no supplier") << QStringLiteral("update compra set codigo=0") << true << true << 1
                                     << purchases::msgFaltaFornecedor << 1;
        // Status is checked before the question, so a posted purchase asks nothing.
        QTest::newRow("already posted") << QStringLiteral("update compra set status='B'") << true << true << 1
                                        << purchases::msgCompraNaoAberta << 0;
    }
    void refusals()
    {
        QFETCH(QString, prepare);
        QFETCH(bool, permitted);
        QFETCH(bool, answer);
        QFETCH(int, numero);
        QFETCH(QString, message);
        QFETCH(int, questions);
        TestStore s(store::Engine::SQLite);
        QCOMPARE(openPurchase(s), 1);
        if (!prepare.isEmpty())
            s.banco().exec(prepare);
        const QString before = snapshot(s);
        const double movimento = numberOf(s.dm(), QStringLiteral("select coalesce(movimento,0) from sistema"));
        testsupport::ScriptedPrompts prompts({answer});
        // The permission callback allows code 1310 only, and only when the row permits it.
        QVERIFY(!purchases::baixar(
            s.dm().workspace(), prompts, [&](int acesso) { return acesso == 1310 && permitted; }, numero));
        QCOMPARE(prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(prompts.questions.size(), questions);
        QCOMPARE(snapshot(s), before);
        // The movimento counter is outside the snapshot, so it is compared separately to show that
        // no number was taken.
        QCOMPARE(numberOf(s.dm(), QStringLiteral("select coalesce(movimento,0) from sistema")), movimento);
    }

    // A payable number already taken makes a statement after the stock lines fail.
    // Prices the posting lowers are counted: a changed price below the product's, as the
    // posting writes it (cents); not one kept, raised or not to be changed. The notice comes
    // before the question, and only where asked for (the command line keeps its output).
    void loweredPricesAreSaid_data() { testsupport::addEngineRows(); }
    void loweredPricesAreSaid()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        auto& dm = s.dm();
        const int numero = openPurchase(s);
        // Every item's new price is 3.
        dm.banco().exec(QStringLiteral("update compra1 set venda=3"));
        // 10 lower; 20 the same; 30 lower but not to be changed; 40 lower by a fraction; 50 higher.
        for (const auto& [codigo, venda] : {std::pair{10, 5.0}, {20, 3.0}, {30, 9.0}, {40, 3.001}, {50, 2.0}})
            dm.banco().exec(QStringLiteral("update produtos set venda=? where codigo=?"), {venda, codigo});
        // Two prices are counted: product 10 (3 below 5) and product 40 (3.00 below 3.001).
        // Product 20 is equal, product 30 has its flags off, and product 50 would rise.
        QCOMPARE(purchases::pricesThatDrop(dm.banco(), numero), 2);

        // Records the notices and questions in the order they come, and declines the question so
        // that nothing is posted.
        struct Logged : testsupport::ScriptedPrompts {
            QStringList said;
            void inform(const QString& m) override { said << m; }
            bool ask(const QString& q) override
            {
                said << q;
                return false;
            }
        };
        Logged window;
        // The trailing `true` asks for the notice, and it comes before the question.
        QVERIFY(!purchases::baixar(dm.workspace(), window, allowed, numero, true));
        QCOMPARE(window.said, (QStringList{purchases::lowerPricesNotice(2), purchases::perguntaBaixar}));
        Logged cli;
        // Without it, only the question is asked.
        QVERIFY(!purchases::baixar(dm.workspace(), cli, allowed, numero));
        QCOMPARE(cli.said, QStringList{purchases::perguntaBaixar});
    }

    void failureLeavesAll_data() { testsupport::addEngineRows(); }
    void failureLeavesAll()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        const int numero = openPurchase(s);
        // Payables will take 801 onward, so the third installment meets 802.
        s.banco().exec(QStringLiteral("update sistema set CR_Numero_sequencial=800"));
        s.banco().exec(QStringLiteral("insert into cp (nro,valor) values (802,1)"));
        const QString before = snapshot(s);
        testsupport::ScriptedPrompts prompts({true});
        // Items come before payables, so the stock lines are already written when 802 fails. The
        // snapshot shows they were undone, and no script is left.
        QVERIFY_THROWS_EXCEPTION(store::StoreError, purchases::postPurchase(s.dm().workspace(), prompts, numero));
        QCOMPARE(snapshot(s), before);
        QVERIFY(QDir(s.dm().tempFolder()).entryList({QStringLiteral("baixa_compra_*")}).isEmpty());
    }

    // A second workstation posting the same purchase finds it no longer open.
    void postedOnce_data() { testsupport::addEngineRows(); }
    void postedOnce()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        const int numero = openPurchase(s);
        // A second session on the same store, acting as another workstation.
        auto other = s.openAgain();
        testsupport::ScriptedPrompts first;
        testsupport::ScriptedPrompts second;
        QVERIFY(purchases::postPurchase(s.dm().workspace(), first, numero));
        const QString after = snapshot(s);
        // The second posting finds the purchase already posted, shows `msgCompraNaoAberta`, and
        // changes nothing.
        QVERIFY(!purchases::postPurchase(other->workspace(), second, numero));
        QCOMPARE(second.messages, QStringList{purchases::msgCompraNaoAberta});
        QCOMPARE(snapshot(s), after);
    }

    // The payable's line as the posting script has always had it: names quoted and cut
    // to their columns, the cost centre "2" when the store has none.
    void payableLine_data()
    {
        QTest::addColumn<QString>("cccompra");
        QTest::addColumn<QString>("line");
        // The supplier name is doubled in quotes, the description is "COMPRA " followed by the
        // name, and the installment's title becomes the document. Number 801 and movimento 44 come
        // from the arguments.
        const QString head = QStringLiteral(
            "insert into cp(nro,codigo,nome,data,descricao,documento,vencimento,valor,movimento,baixado,tipo,cc,id,"
            "compra,numero,filial) values(801,3,'D''AGUA LTDA','2026-02-01','COMPRA D''AGUA LTDA','123/1',"
            "'2026-03-03',10.50000,44,false,0,");
        // With no cost centre, 2 is written. The closing fields are 0, then the purchase 7, the
        // identifier and branch 1.
        QTest::newRow("no cost centre") << QString() << head + QStringLiteral("2,0,7,'5900100000019',1);");
        QTest::newRow("cost centre") << QStringLiteral("15") << head + QStringLiteral("15,0,7,'5900100000019',1);");
    }
    void payableLine()
    {
        QFETCH(QString, cccompra);
        QFETCH(QString, line);
        purchases::PostingPurchase c;
        c.numero = 7;
        c.fornecedor = 3;
        c.nomeFornecedor = QStringLiteral("D'AGUA LTDA");
        c.data = QDate(2026, 2, 1);
        c.filial = 1;
        c.cccompra = cccompra;
        c.parcelas = {{QStringLiteral("123/1"), QDate(2026, 3, 3), store::Decimal(10.5), QStringLiteral("5900100000019")}};
        const QList<store::sql::Statement> lines =
            purchases::postingLines(c, {QStringLiteral("44"), 801, QDate(2026, 3, 4), QTime(5, 6, 7)});
        // The posting gives three statements, and the payable is the second.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(store::sql::literalText(lines.at(1)), line);
    }

    void expressAndShoppingList_data()
    {
        QTest::addColumn<int>("installments");
        QTest::addColumn<bool>("lctofinanceiro");
        QTest::newRow("with installments") << 2 << true;
        QTest::newRow("without") << 0 << false;
    }
    void expressAndShoppingList()
    {
        QFETCH(int, installments);
        QFETCH(bool, lctofinanceiro);
        TestStore s(store::Engine::SQLite);
        const int numero = openPurchase(s, installments);
        // This makes the purchase an express one (`tipo` 1) with `lctofinanceiro` off.
        s.banco().exec(QStringLiteral("update compra set tipo=1,lctofinanceiro=false"));
        s.banco().exec(QStringLiteral("update produtos set descricao='AGUA' where codigo=10"));
        // Product 10 is on the shopping list twice and product 30 once.
        s.banco().exec(QStringLiteral("insert into listadecompras (codigo) values (10),(10),(30)"));
        // The first question is answered yes and the second no.
        testsupport::ScriptedPrompts prompts({true, false});
        QVERIFY(purchases::postPurchase(s.dm().workspace(), prompts, numero));
        // The first question names product 10 by its description.
        QCOMPARE(prompts.questions.first(), QStringLiteral("Item AGUA\nencontrado na lista de compras, deseja retirar?"));
        QCOMPARE(prompts.questions.size(), 2);
        // One of product 10's two rows is taken off, and product 30's row stays.
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from listadecompras where codigo=10")).toInt(), 1);
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from listadecompras where codigo=30")).toInt(), 1);
        // `lctofinanceiro` ends true only when payables were written from installments.
        QCOMPARE(s.banco().scalar(QStringLiteral("select lctofinanceiro from compra")).toBool(), lctofinanceiro);
        // One payable per installment: two, or none.
        QCOMPARE(s.banco().scalar(QStringLiteral("select count(*) from cp")).toInt(), installments);
    }
};

QTEST_MAIN(PostingTest)
#include "test_posting.moc"
