#include "intake/lookups/AssociaPorBarra.h"
#include "purchases/association/AjusteItem.h"
#include "purchases/association/Associa.h"
#include "store/sql/Database.h"
#include "support/ScriptedPrompts.h"
#include "support/TestStore.h"

#include <QSqlQuery>
#include <QTest>

using store::Engine;

namespace {

// Purchase 1, item 1: unit cost 10, effective cost 12, supplier code "FORN-9", CEST as given.
void addItem(store::Database& banco, const QString& cest = QString(), const QString& barranfe = QStringLiteral("SEM GTIN"))
{
    banco.exec(QStringLiteral("insert into compra1 (numero,item,qtde,custo,custoreal,venda,refnfe,descricaonfe,unnfe,"
                              "barranfe,CEST) values (1,1,2,10,12,0,'FORN-9','PARAFUSO','UN','%1',%2)")
                   .arg(barranfe, cest.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + cest + QLatin1Char('\'')));
}

// Product 7: cost 20, price 30, with the refs given ("" = empty).
void addProduct(store::Database& banco, const QStringList& refs = {QString(), QString(), QString()},
                const QString& cest = QString())
{
    auto v = [](const QString& s) { return s.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + s + QLatin1Char('\''); };
    banco.exec(QStringLiteral("insert into produtos (codigo,descricao,barra,custo,venda,qtde,ref2,ref3,ref4,CEST,apagado) "
                              "values (7,'PARAFUSO SEXTAVADO','7891234567895',20,30,4,%1,%2,%3,%4,false)")
                   .arg(v(refs[0]), v(refs[1]), v(refs[2]), v(cest)));
}

QVariant itemField(store::Database& banco, const QString& field)
{
    return banco.scalar(QStringLiteral("select %1 from compra1 where numero=1 and item=1").arg(field));
}

void priceFromSale(store::Database& banco, bool on)
{
    banco.exec(QStringLiteral("update confignf set Compra_Atualizar_Preco_Pela_Venda=%1")
                   .arg(on ? QStringLiteral("true") : QStringLiteral("false")));
}

}  // namespace

class AssociationTest : public QObject {
    Q_OBJECT
private slots:
    void priceBySale_data() { testsupport::addEngineRows(); }
    void priceBySale()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addItem(s.banco());
        addProduct(s.banco());
        priceFromSale(s.banco(), true);
        purchases::associa(s.banco(), 1, 1, 7);
        QCOMPARE(itemField(s.banco(), "codigo").toInt(), 7);
        QCOMPARE(itemField(s.banco(), "margem").toDouble(), 50.0);
        QCOMPARE(itemField(s.banco(), "venda").toDouble(), 15.0);
        QVERIFY(itemField(s.banco(), "Usar_Margem_do_Cadastro").toBool());
        QVERIFY(!itemField(s.banco(), "calcular_custo_medio").toBool());
        QVERIFY(itemField(s.banco(), "editado").toBool());
    }

    void withoutPriceBySaleTheItemKeepsItsPrice_data() { testsupport::addEngineRows(); }
    void withoutPriceBySaleTheItemKeepsItsPrice()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addItem(s.banco());
        addProduct(s.banco());
        priceFromSale(s.banco(), false);
        purchases::associa(s.banco(), 1, 1, 7);
        QCOMPARE(itemField(s.banco(), "venda").toDouble(), 0.0);
        QVERIFY(!itemField(s.banco(), "Usar_Margem_do_Cadastro").toBool());
    }

    void supplierCode_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("before");  // ref2, ref3, ref4
        QTest::addColumn<QStringList>("after");
        const QString f = QStringLiteral("FORN-9");
        for (Engine e : testsupport::engines()) {
            const QString n = testsupport::engineName(e);
            QTest::newRow(qPrintable(n + " all empty: ref4")) << e << QStringList{"", "", ""} << QStringList{"", "", f};
            QTest::newRow(qPrintable(n + " ref4 taken: ref3")) << e << QStringList{"", "", "X"} << QStringList{"", f, "X"};
            QTest::newRow(qPrintable(n + " ref4, ref3 taken: ref2"))
                << e << QStringList{"", "Y", "X"} << QStringList{f, "Y", "X"};
            QTest::newRow(qPrintable(n + " all taken: nowhere"))
                << e << QStringList{"Z", "Y", "X"} << QStringList{"Z", "Y", "X"};
            QTest::newRow(qPrintable(n + " ref3 free, ref2 taken: ref3"))
                << e << QStringList{"Z", "", "X"} << QStringList{"Z", f, "X"};
        }
    }
    void supplierCode()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        testsupport::TestStore s(engine);
        addItem(s.banco());
        addProduct(s.banco(), before);
        purchases::associa(s.banco(), 1, 1, 7);
        QSqlQuery q = s.banco().exec(QStringLiteral("select ref2,ref3,ref4 from produtos where codigo=7"));
        QVERIFY(q.next());
        QCOMPARE((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}), after);
    }

    void cest_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("itemCest");
        QTest::addColumn<QString>("productCest");
        QTest::addColumn<QString>("stored");
        for (Engine e : testsupport::engines()) {
            const QString n = testsupport::engineName(e);
            QTest::newRow(qPrintable(n + " product fills an empty item")) << e << "" << "0100100" << "0100100";
            QTest::newRow(qPrintable(n + " item loses its own")) << e << "0200200" << "0100100" << "";
            QTest::newRow(qPrintable(n + " neither")) << e << "" << "" << "";
        }
    }
    void cest()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, itemCest);
        QFETCH(QString, productCest);
        QFETCH(QString, stored);
        testsupport::TestStore s(engine);
        addItem(s.banco(), itemCest);
        addProduct(s.banco(), {QString(), QString(), QString()}, productCest);
        purchases::associa(s.banco(), 1, 1, 7);
        QCOMPARE(itemField(s.banco(), "CEST").toString(), stored);
    }

    void removeLeavesTheProductsCodes_data() { testsupport::addEngineRows(); }
    void removeLeavesTheProductsCodes()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addItem(s.banco());
        addProduct(s.banco());
        purchases::associa(s.banco(), 1, 1, 7);
        purchases::desassocia(s.banco(), 1, 1);
        QVERIFY(itemField(s.banco(), "codigo").isNull());
        QCOMPARE(s.banco().scalar(QStringLiteral("select ref4 from produtos where codigo=7")).toString(),
                 QStringLiteral("FORN-9"));
    }

    void byBarcode_data() { testsupport::addEngineRows(); }
    void byBarcode()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addItem(s.banco(), QString(), QStringLiteral("7891234567895"));
        addProduct(s.banco());
        QVERIFY(intake::associaporbarra(s.banco(), 1, 1));
        QCOMPARE(itemField(s.banco(), "codigo").toInt(), 7);
        QCOMPARE(itemField(s.banco(), "venda").toDouble(), 30.0);
        QCOMPARE(itemField(s.banco(), "margem").toDouble(), 150.0);  // over the effective cost 12
    }

    // Without a product found by barcode the user is asked; "no" leaves the item alone,
    // "yes" registers it.
    void adjustingAnItemWithoutProduct_data() { testsupport::addEngineRows(); }
    void adjustingAnItemWithoutProduct()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addItem(s.banco());
        testsupport::ScriptedPrompts no({false});
        QVERIFY(!purchases::prepareAdjustment(s.dm().workspace(), no, 1, 1));
        QCOMPARE(no.questions, QStringList{purchases::perguntaCadastrarAutomaticamente});
        QCOMPARE(no.beeps, 1);
        QVERIFY(itemField(s.banco(), "codigo").isNull());
        QVERIFY(!itemField(s.banco(), "editado").toBool());

        testsupport::ScriptedPrompts yes({true});
        QVERIFY(purchases::prepareAdjustment(s.dm().workspace(), yes, 1, 1));
        QVERIFY(!itemField(s.banco(), "codigo").isNull());
        QVERIFY(itemField(s.banco(), "editado").toBool());
        QVERIFY(purchases::loadAdjustment(s.banco(), 1, 1).has_value());
    }

    void adjustmentRoundTrip_data() { testsupport::addEngineRows(); }
    void adjustmentRoundTrip()
    {
        QFETCH(Engine, engine);
        testsupport::TestStore s(engine);
        addItem(s.banco());
        addProduct(s.banco());
        purchases::associa(s.banco(), 1, 1, 7);
        auto loaded = purchases::loadAdjustment(s.banco(), 1, 1);
        QVERIFY(loaded);
        QCOMPARE(loaded->valores.estoque, store::Decimal(4));
        QCOMPARE(loaded->valores.margemCadastro, store::Decimal(50));
        purchases::Ajuste a = loaded->valores;
        a.customedio = true;
        a.frete = 1;
        a.margem = 25;
        a.digitados = {&purchases::Ajuste::frete, &purchases::Ajuste::margem};
        purchases::fieldLeft(a);
        purchases::saveAdjustment(s.banco(), 1, 1, a);
        QCOMPARE(itemField(s.banco(), "custoreal").toDouble(), 11.0);
        QCOMPARE(itemField(s.banco(), "venda").toDouble(), 13.75);
        QCOMPARE(itemField(s.banco(), "VL_Frete").toDouble(), 1.0);
        QVERIFY(itemField(s.banco(), "calcular_custo_medio").toBool());

        // A deleted product cannot be adjusted.
        s.banco().exec(QStringLiteral("update produtos set apagado=true where codigo=7"));
        QVERIFY(!purchases::loadAdjustment(s.banco(), 1, 1));
    }
};

QTEST_GUILESS_MAIN(AssociationTest)
#include "test_association.moc"
