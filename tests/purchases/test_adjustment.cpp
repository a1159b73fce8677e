#include "purchases/association/Ajuste.h"

#include <QTest>

using purchases::Ajuste;
using store::Decimal;

namespace {

// Stock 10 at a registered cost of 5 and price 8; 10 bought at 7.
Ajuste bought()
{
    Ajuste a;
    a.custo = 7;
    a.total = 7;
    a.qtde = 10;
    a.estoque = 10;
    a.custoCadastro = 5;
    a.precoCadastro = 8;
    a.venda = 9;
    return a;
}

}  // namespace

class AdjustmentTest : public QObject {
    Q_OBJECT
private slots:
    void averageCost()
    {
        Ajuste a = bought();
        a.customedio = true;
        purchases::recalcula(a);
        QCOMPARE(a.totalCustoEstoque, Decimal(50.0));
        QCOMPARE(a.novoCusto, Decimal(6.0));
        QCOMPARE(a.novoCustoTotal, Decimal(120.0));
    }

    void withoutAverageTheNewCostIsTheEffectiveCost()
    {
        Ajuste a = bought();
        purchases::recalcula(a);
        QCOMPARE(a.novoCusto, Decimal(7.0));
        QCOMPARE(a.novoCustoTotal, Decimal(140.0));
    }

    void averageOverNoUnitsKeepsTheEffectiveCost()
    {
        Ajuste a = bought();
        a.customedio = true;
        a.estoque = -10;
        purchases::recalcula(a);
        QCOMPARE(a.novoCusto, Decimal(7.0));
    }

    // Typed sale price → what the next recomputation leaves (own margin).
    void salePrice_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("venda");
        QTest::addColumn<double>("margem");
        QTest::newRow("above cost stays") << 10.5 << 10.5 << 50.0;
        QTest::newRow("below cost is raised to it") << 6.0 << 7.0 << 0.0;
        QTest::newRow("zero takes the registered price") << 0.0 << 8.0 << 14.29;
    }
    void salePrice()
    {
        QFETCH(double, typed);
        QFETCH(double, venda);
        QFETCH(double, margem);
        Ajuste a = bought();
        a.venda = Decimal(typed);
        a.digitados = {&Ajuste::venda};
        purchases::leaveSalePrice(a);
        QCOMPARE(a.venda, Decimal(venda));
        QCOMPARE(a.margem, Decimal(margem));
    }

    void registeredPriceBelowCostIsRaisedToo()
    {
        Ajuste a = bought();
        a.precoCadastro = 6;
        a.venda = 0;
        purchases::recalcula(a);
        QCOMPARE(a.venda, Decimal(7.0));
    }

    // The kept margin follows the product's margin whatever cost is typed.
    void keptMarginFollowsTheProduct()
    {
        Ajuste a = bought();
        a.mantermargem = true;
        a.frete = Decimal(1.004);  // shown as 1,00
        a.margem = 99;
        a.digitados = {&Ajuste::frete};
        purchases::fieldLeft(a);
        QCOMPARE(a.frete, Decimal(1.0));
        QCOMPARE(a.total, Decimal(8.0));
        QCOMPARE(a.margem, Decimal(60.0));
        QCOMPARE(a.venda, Decimal(12.8));
        QVERIFY(a.marginReadOnly());
    }

    void keptMarginWithoutRegisteredCostUsesTheItemsPrice()
    {
        Ajuste a = bought();
        a.mantermargem = true;
        a.custoCadastro = 0;
        a.vendaDoItem = Decimal(10.5);
        purchases::recalcula(a);
        QCOMPARE(a.venda, Decimal(10.5));
        QCOMPARE(a.margem, Decimal(50.0));
    }

    void leavingAFieldPricesByTheTypedMargin()
    {
        Ajuste a = bought();
        a.desconto = 2;
        a.seguro = Decimal(0.5);
        a.margem = 20;
        a.digitados = {&Ajuste::desconto, &Ajuste::seguro, &Ajuste::margem};
        purchases::fieldLeft(a);
        QCOMPARE(a.total, Decimal(5.5));
        QCOMPARE(a.venda, Decimal(6.6));
        QCOMPARE(a.margem, Decimal(20.0));
    }

    // Passing through the fields without typing moves nothing, whatever decimals are held.
    void untypedValuesStay()
    {
        Ajuste a = bought();
        a.ipi = Decimal::fromUnits(25899);  // 0,25899 a unit, shown as 0,26
        a.total = Decimal::fromUnits(725899);
        a.margem = Decimal::fromUnits(4500000);
        a.venda = Decimal::fromUnits(1052560);
        const Ajuste before = a;
        purchases::fieldLeft(a);
        purchases::leaveSalePrice(a);
        QCOMPARE(a.ipi, before.ipi);
        QCOMPARE(a.total, before.total);
        QCOMPARE(a.margem, before.margem);
        QCOMPARE(a.venda, before.venda);
    }

    // A typed margin prices the cost and stays as typed: the price rounded to cents does
    // not make it 45,01 on the way.
    void typedMarginStaysAsTyped()
    {
        Ajuste a = bought();
        a.custo = a.total = Decimal::fromUnits(1942000);
        a.margem = 45;
        a.digitados = {&Ajuste::margem};
        purchases::fieldLeft(a);
        QCOMPARE(a.venda, Decimal::fromUnits(2816000));
        QCOMPARE(a.margem, Decimal(45));
        a.digitados.clear();
        purchases::leaveSalePrice(a);
        purchases::recalcula(a);
        QCOMPARE(a.margem, Decimal(45));
        QCOMPARE(a.venda, Decimal::fromUnits(2816000));
    }

    // On opening, a margin that no longer makes the price is worked out from it; one that
    // does stays as typed.
    void marginCheckedOnOpening_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("venda");
        QTest::addColumn<double>("margem");
        QTest::addColumn<double>("shown");
        QTest::newRow("typed margin priced to cents") << 19.42 << 28.16 << 45.0 << 45.0;
        QTest::newRow("price from the product meanwhile") << 7.0 << 9.0 << 45.0 << 28.57;
        QTest::newRow("no margin stored") << 7.0 << 9.0 << 0.0 << 28.57;
    }
    void marginCheckedOnOpening()
    {
        QFETCH(double, total);
        QFETCH(double, venda);
        QFETCH(double, margem);
        QFETCH(double, shown);
        Ajuste a = bought();
        a.total = Decimal(total);
        a.venda = Decimal(venda);
        a.margem = Decimal(margem);
        purchases::checkMargin(a);
        QCOMPARE(a.margem, Decimal(shown));
    }
};

QTEST_GUILESS_MAIN(AdjustmentTest)
#include "test_adjustment.moc"
