// Storing a product from the registration form: defaults, stock rules, text forms, notes
// and the product document sent to the maker's service.
#include "catalogue/registration/ProductDocument.h"
#include "catalogue/registration/ProductNote.h"
#include "catalogue/registration/ProductStorage.h"
#include "store/helpers/InternalCodes.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "support/HttpTestServer.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using store::Engine;
using testsupport::TestStore;

namespace {

catalogue::ProductStorage storageOf(TestStore& s, bool stockEditable)
{
    catalogue::ProductStorage storage = catalogue::productStorage(s.dm());
    storage.alterarQtdeProduto = stockEditable;
    storage.destino.host.clear();  // no upload unless a test asks for one
    storage.acesso.remoto = false;  // the notes go straight to the test's data folder
    return storage;
}

catalogue::ProductForm form(const QString& descricao)
{
    catalogue::ProductForm f;
    f.descricao = descricao;
    f.custo = QStringLiteral("10,00");
    f.venda = QStringLiteral("15,00");
    f.qtde = QStringLiteral("7,000");
    return f;
}

QSqlRecord row(TestStore& s, int codigo)
{
    QSqlQuery q = s.banco().exec(QStringLiteral("select * from produtos where codigo=?"), {codigo});
    return q.next() ? q.record() : QSqlRecord();
}

QString counts(TestStore& s)
{
    return s.banco()
        .scalar(QStringLiteral("select count(*) || '/' || max(PROD_Numero_sequencial) from produtos, sistema"))
        .toString();
}

}  // namespace

class ProductStorageTest : public QObject {
    Q_OBJECT
private slots:
    // The next product number decides the defaults: past 99,999 the store's five-digit
    // internal barcode would repeat, and the similar code must not lose digits.
    void defaultsOfANewProduct_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("similar");
        for (Engine e : testsupport::engines()) {
            const QString name = testsupport::engineName(e);
            QTest::newRow(qPrintable(name + " 42")) << e << 41 << QStringLiteral("000042");
            QTest::newRow(qPrintable(name + " 123456")) << e << 123455 << QStringLiteral("123456");
            QTest::newRow(qPrintable(name + " 1234567")) << e << 1234566 << QStringLiteral("1234567");
        }
    }
    void defaultsOfANewProduct()
    {
        QFETCH(Engine, engine);
        QFETCH(int, counter);
        QFETCH(QString, similar);
        TestStore s(engine);
        s.banco().exec(QStringLiteral("update sistema set PROD_Numero_sequencial=?, codigo=3"), {counter});
        catalogue::ProductForm f = form(QStringLiteral("Açúcar D'ÁGUA cristal"));
        const int codigo = catalogue::incluiproduto(storageOf(s, false), f);
        QCOMPARE(codigo, counter + 1);
        const QSqlRecord r = row(s, codigo);
        const QString barra = codigo <= 99999 ? QStringLiteral("5000003%1").arg(codigo, 5, 10, QLatin1Char('0'))
                                              : store::internalProductCode(codigo).left(12);
        QCOMPARE(r.value(QStringLiteral("barra")).toString().left(12), barra);
        QCOMPARE(r.value(QStringLiteral("barra")).toString(), f.barra);
        QCOMPARE(r.value(QStringLiteral("ref")).toString(), QStringLiteral("M_%1").arg(codigo, 9, 10, QLatin1Char('0')));
        QCOMPARE(r.value(QStringLiteral("similar")).toString(), similar);
        QCOMPARE(r.value(QStringLiteral("un")).toString(), QStringLiteral("UN"));
        QCOMPARE(r.value(QStringLiteral("descricao")).toString(), QStringLiteral("Acucar D AGUA cristal"));
        QVERIFY(r.value(QStringLiteral("produto")).toString().contains(QStringLiteral("Acucar D AGUA cristal")));
        QVERIFY(r.value(QStringLiteral("codigo_grupo")).isNull());
        QCOMPARE(r.value(QStringLiteral("qtde")).toDouble(), 0.0);  // this workstation does not change stock
    }

    void fieldsStoredInTheirForms_data() { testsupport::addEngineRows(); }
    void fieldsStoredInTheirForms()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        catalogue::ProductForm f = form(QStringLiteral("PARAFUSO"));
        f.un = QStringLiteral("CX");
        f.codigo_grupo = QStringLiteral("12");
        f.cfop = QStringLiteral("5102");
        f.CST_CSOSN_ICMS = QStringLiteral("1'02");  // raw text still reaches SQL safely
        f.obs = QStringLiteral("linha um\nlinha dois");
        const catalogue::ProductStorage storage = storageOf(s, true);
        const int codigo = catalogue::incluiproduto(storage, f);
        QSqlRecord r = row(s, codigo);
        QCOMPARE(r.value(QStringLiteral("un")).toString(), QStringLiteral("CX"));
        QCOMPARE(r.value(QStringLiteral("codigo_grupo")).toInt(), 12);
        QCOMPARE(r.value(QStringLiteral("cfop")).toString(), QStringLiteral("5102"));
        QCOMPARE(r.value(QStringLiteral("cst_csosn_icms")).toString(), QStringLiteral("1'02"));
        QCOMPARE(r.value(QStringLiteral("qtde")).toDouble(), 7.0);
        QCOMPARE(r.value(QStringLiteral("custo")).toDouble(), 10.0);
        QCOMPARE(catalogue::readProductNote(storage.acesso, codigo), f.obs);

        f.un.clear();
        f.codigo_grupo.clear();
        catalogue::alteraproduto(storage, f);
        r = row(s, codigo);
        QCOMPARE(r.value(QStringLiteral("un")).toString(), QStringLiteral("UN"));
        QVERIFY(r.value(QStringLiteral("codigo_grupo")).isNull());
    }

    // Stock written by the form must never undo a posting made meanwhile elsewhere.
    void stockRules_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("postedMeanwhile");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        for (Engine e : testsupport::engines()) {
            const QString n = testsupport::engineName(e);
            QTest::newRow(qPrintable(n + " not editable")) << e << false << QStringLiteral("99,000") << 0.0 << 5.0 << false;
            QTest::newRow(qPrintable(n + " typed")) << e << true << QStringLiteral("9,000") << 0.0 << 9.0 << false;
            QTest::newRow(qPrintable(n + " untouched, posted meanwhile"))
                << e << true << QStringLiteral("5,000") << 3.0 << 8.0 << false;
            QTest::newRow(qPrintable(n + " typed, posted meanwhile"))
                << e << true << QStringLiteral("9,000") << 3.0 << 8.0 << true;
        }
    }
    void stockRules()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, editable);
        QFETCH(QString, typed);
        QFETCH(double, postedMeanwhile);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        TestStore s(engine);
        s.banco().exec(QStringLiteral(
            "insert into produtos (codigo,descricao,custo,venda,qtde,apagado) values (5,'PREGO',1,2,5,false)"));
        catalogue::ProductForm f = *catalogue::readProduct(s.banco(), 5);
        QCOMPARE(f.qtde, QStringLiteral("5,000"));
        s.banco().exec(QStringLiteral("update produtos set qtde=qtde+?"), {postedMeanwhile});
        f.qtde = typed;
        f.descricao = QStringLiteral("PREGO 2");
        if (refused) {
            QVERIFY_THROWS_EXCEPTION(store::StoreError, catalogue::alteraproduto(storageOf(s, editable), f));
            QCOMPARE(row(s, 5).value(QStringLiteral("descricao")).toString(), QStringLiteral("PREGO"));
        } else {
            catalogue::alteraproduto(storageOf(s, editable), f);
            QCOMPARE(row(s, 5).value(QStringLiteral("descricao")).toString(), QStringLiteral("PREGO 2"));
        }
        QCOMPARE(row(s, 5).value(QStringLiteral("qtde")).toDouble(), stored);
    }

    void aValueThatIsNoNumberStoresNothing_data() { testsupport::addEngineRows(); }
    void aValueThatIsNoNumberStoresNothing()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        const QString before = counts(s);
        catalogue::ProductForm f = form(QStringLiteral("X"));
        f.validade = QStringLiteral("1a");
        try {
            catalogue::incluiproduto(storageOf(s, false), f);
            QFAIL("stored");
        } catch (const store::StoreError& e) {
            QVERIFY(e.message().contains(QStringLiteral("validade")));
        }
        QCOMPARE(counts(s), before);
    }

    // The insert itself fails (the code the counter hands out is taken by a row written
    // behind its back): the counter, the table and the notes stay as they were.
    void aFailingStatementIsRolledBack_data() { testsupport::addEngineRows(); }
    void aFailingStatementIsRolledBack()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        s.banco().exec(QStringLiteral("update sistema set PROD_Numero_sequencial=6"));
        s.banco().exec(QStringLiteral("insert into produtos (codigo,descricao,apagado) values (7,'PREGO',false)"));
        const QString before = counts(s);
        catalogue::ProductForm f = form(QStringLiteral("ARRUELA"));
        f.obs = QStringLiteral("NOTA");
        QVERIFY_THROWS_EXCEPTION(store::StoreError, catalogue::incluiproduto(storageOf(s, false), f));
        QCOMPARE(counts(s), before);
        QCOMPARE(row(s, 7).value(QStringLiteral("descricao")).toString(), QStringLiteral("PREGO"));
        QVERIFY(!QFile::exists(QDir(s.dm().pastadados()).filePath(QStringLiteral("documentos/obsprod_7.txt"))));
        // The counter moves on once the row is gone: the next save works.
        s.banco().exec(QStringLiteral("delete from produtos where codigo=7"));
        QCOMPARE(catalogue::incluiproduto(storageOf(s, false), f), 7);
    }

    // Control characters pasted into the window never reach the store; the notes keep their lines.
    void controlCharactersDropped()
    {
        TestStore s(Engine::SQLite);
        catalogue::ProductForm f = form(QStringLiteral("PREGO \x1b[31mVERMELHO\x07"));
        f.marca = QStringLiteral("GER\x1b" "DAU");
        f.obs = QStringLiteral("LINHA 1\nLINHA\x07 2");
        const int codigo = catalogue::incluiproduto(storageOf(s, false), f);
        QCOMPARE(row(s, codigo).value(QStringLiteral("descricao")).toString(), QStringLiteral("PREGO [31mVERMELHO"));
        QCOMPARE(row(s, codigo).value(QStringLiteral("marca")).toString(), QStringLiteral("GERDAU"));
        QCOMPARE(catalogue::readProductNote(storageOf(s, false).acesso, codigo), QStringLiteral("LINHA 1\nLINHA 2"));
    }

    // Saving a product read back leaves every number it does not change as stored, whatever
    // its decimals; a number changed is stored as given.
    void untouchedNumbersStay_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        for (Engine e : testsupport::engines()) {
            const QString n = testsupport::engineName(e);
            QTest::newRow(qPrintable(n + " cost of three decimals")) << e << QStringLiteral("custo") << 0.035;
            QTest::newRow(qPrintable(n + " price of three decimals")) << e << QStringLiteral("venda") << 0.125;
            QTest::newRow(qPrintable(n + " five decimals")) << e << QStringLiteral("custo") << 12.34567;
            QTest::newRow(qPrintable(n + " a rate")) << e << QStringLiteral("pis") << 1.6549;
            QTest::newRow(qPrintable(n + " a commission")) << e << QStringLiteral("comissao") << 2.555;
        }
    }
    void untouchedNumbersStay()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, column);
        QFETCH(double, stored);
        TestStore s(engine);
        s.banco().exec(QStringLiteral("insert into produtos (codigo,descricao,custo,venda,qtde,apagado) "
                                      "values (5,'PREGO',1,2,5,false)"));
        s.banco().exec(QStringLiteral("update produtos set %1=?").arg(column), {stored});
        catalogue::ProductForm f = *catalogue::readProduct(s.banco(), 5);
        f.descricao = QStringLiteral("PREGO 2");
        catalogue::alteraproduto(storageOf(s, false), f);
        QCOMPARE(row(s, 5).value(column).toDouble(), stored);
        QCOMPARE(row(s, 5).value(QStringLiteral("descricao")).toString(), QStringLiteral("PREGO 2"));

        f = *catalogue::readProduct(s.banco(), 5);
        f.*catalogue::textField(column) = QStringLiteral("0,04");
        catalogue::alteraproduto(storageOf(s, false), f);
        QCOMPARE(row(s, 5).value(column).toDouble(), 0.04);
    }

    void productDocument_data()
    {
        QTest::addColumn<QString>("barra");
        QTest::addColumn<bool>("sent");
        QTest::newRow("GTIN") << QStringLiteral("7891000315507") << true;
        QTest::newRow("internal") << QStringLiteral("5000003000427") << false;
        QTest::newRow("in-store") << QStringLiteral("2000000000015") << false;
        QTest::newRow("wrong check digit") << QStringLiteral("7891000315508") << false;
    }
    void productDocument()
    {
        QFETCH(QString, barra);
        QFETCH(bool, sent);
        catalogue::ProductForm f;
        f.barra = barra;
        f.descricao = QStringLiteral("FEIJAO <TIPO 1> & CIA");
        f.un = QStringLiteral("KG");
        const QDateTime at(QDate(2026, 12, 14), QTime(9, 5, 7, 42));
        const QStringList lines = catalogue::cprodLines(f, QStringLiteral("11.222.333/0001-81"), at);
        if (!sent) {
            QVERIFY(lines.isEmpty());
            return;
        }
        QCOMPARE(lines, (QStringList{"<cprod>", "<CNPJ>11222333000181</CNPJ>", "<dh>14-12-2026 09:05:07:042</dh>",
                                     "<descricao>FEIJAO &lt;TIPO 1&gt; &amp; CIA</descricao>", "<un>KG</un>",
                                     "<barra>7891000315507</barra>", "</cprod>"}));
    }

    void theDocumentReachesTheService()
    {
        TestStore s(Engine::SQLite);
        testsupport::HttpTestServer server;
        catalogue::ProductStorage storage = storageOf(s, false);
        storage.destino.host = server.address();
        storage.destino.online = [] { return true; };
        catalogue::ProductForm f = form(QStringLiteral("CAFE"));
        f.barra = QStringLiteral("7891000315507");
        catalogue::incluiproduto(storage, f);
        QVERIFY(server.waitForRequests(1));
        QVERIFY(server.requests().first().body.contains("<barra>7891000315507</barra>"));
    }
};

QTEST_GUILESS_MAIN(ProductStorageTest)
#include "test_product_storage.moc"
