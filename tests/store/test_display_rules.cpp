/*
 * Checks the display rules that turn stored field values into on-screen texts and derived figures.
 * It covers formatting by data set and field, descriptions for codes and flags, an item's share of
 * a purchase and of its extra expenses, and product shortfall, minimum price, margin and profit.
 * Number texts are right-aligned in a fixed width with Brazilian separators. Empty numeric values
 * show 0,00, except in histprod, where they show nothing.
 */
#include "store/display/DisplayRules.h"

#include <QTest>

using namespace store::display;

class DisplayRulesTest : public QObject {
    Q_OBJECT
private slots:
    void fieldTexts_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        const QVariant empty;
        // Money fields show two decimals, compra1 quantities and produtos venda show three, and
        // vl_custo_nfe shows five. The data set name matches in any case.
        QTest::newRow("money") << "compra" << "ICMS_VlNF" << QVariant(1234.5) << "      1.234,50";
        QTest::newRow("money empty") << "compra1" << "custo" << empty << "          0,00";
        QTest::newRow("field case ignored") << "COMPRA1" << "vl_frete" << QVariant(2.0) << "          2,00";
        QTest::newRow("item quantity") << "compra1" << "qtde" << QVariant(12.5) << "        12,500";
        // An empty numeric field shows 0,00 with two decimals, whatever number of places the field
        // normally shows.
        QTest::newRow("quantity empty") << "produtos" << "qtde" << empty << "          0,00";
        QTest::newRow("product price three decimals") << "produtos" << "venda" << QVariant(3.99) << "         3,990";
        QTest::newRow("five decimals") << "compra1" << "vl_custo_nfe" << QVariant(1.234567) << "          1,23457";
        QTest::newRow("five decimals empty") << "compra1" << "qtde_nfe" << empty << "          0,00";
        QTest::newRow("history positive") << "histprod" << "qtde_venda" << QVariant(3.0) << "          3,00";
        // In histprod, a zero or empty value shows as empty text rather than 0,00.
        QTest::newRow("history zero") << "histprod" << "qtde_venda" << QVariant(0.0) << "";
        QTest::newRow("history empty") << "histprod" << "custo" << empty << "";
        QTest::newRow("state rate") << "cf" << "IVSP" << QVariant(18.0) << "         18,00";
        // similarView is a name from DisplayRules.h, not a literal, and its qtde shows with two
        // decimals.
        QTest::newRow("similar view") << similarView << "qtde" << QVariant(5.0) << "          5,00";
        // Fields with no numeric rule pass their text through unchanged.
        QTest::newRow("plain text") << "compra" << "documento" << QVariant(QStringLiteral("123")) << "123";
        QTest::newRow("plain empty") << "compra" << "documento" << empty << "";
    }
    void fieldTexts()
    {
        QFETCH(QString, dataSet);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(displayText(dataSet, field, value), text);
    }

    void descriptions()
    {
        // Unknown codes and null values give an empty description, except in descFinanceiro and
        // costCalculation, where null reads like false.
        QCOMPARE(descTipo(0), QStringLiteral("Normal"));
        QCOMPARE(descTipo(1), QStringLiteral("Compra Expressa"));
        QCOMPARE(descTipo(2), QString());
        QCOMPARE(descTipo(QVariant()), QString());
        QCOMPARE(descFinanceiro(true), QStringLiteral("Lançada"));
        QCOMPARE(descFinanceiro(QVariant()), QStringLiteral("Pendente"));
        // Both pgto texts are eight characters wide, so they line up in a column.
        QCOMPARE(pgto(true), QStringLiteral(" CAIXA  "));
        QCOMPARE(pgto(false), QStringLiteral("Ct.Pagar"));
        QCOMPARE(costCalculation(true), QStringLiteral("Custo médio"));
        QCOMPARE(costCalculation(QVariant()), QStringLiteral("Custo desta compra"));
        QCOMPARE(operationDescription(3), QStringLiteral("DEVOLUÇÃO"));
        QCOMPARE(operationDescription(5), QStringLiteral("INVENTÁRIO"));
        QCOMPARE(operationDescription(9), QString());
        // itemNaNf pads an item number to three digits, and 0 gives no text.
        QCOMPARE(itemNaNf(1), QStringLiteral("001"));
        QCOMPARE(itemNaNf(0), QString());
    }

    // Shares of two items of an invoice of 100,00 with 10,00 of extra expenses.
    void itemShares()
    {
        ItemValues a;
        a.qtde = 2;
        a.custo = 20;
        a.frete = 1;
        a.ipi = 2;
        a.desconto = 3;
        a.custoreal = 20;
        ItemValues b;
        b.qtde = 6;
        b.custo = 10;
        b.custoreal = 10;
        // Each share is qtde × custo over the invoice total: 2 × 20 = 40 and 6 × 10 = 60 of 100,
        // which add up to exactly 100 %.
        QCOMPARE(percentOfPurchaseText(a, 100), QStringLiteral("         40,00"));
        QCOMPARE(percentOfPurchaseText(b, 100), QStringLiteral("         60,00"));
        QCOMPARE(percentOfPurchase(a, 100) + percentOfPurchase(b, 100), 100.0);
        // The 2,00 agrees with item a's 40 % of the 10,00 of extra expenses, 4,00, spread over its
        // 2 units.
        QCOMPARE(costAdditionalExpenses(a, 100, 10), QStringLiteral("          2,00"));
        // total(b) is 6 × 10 = 60,00.
        QCOMPARE(total(b), QStringLiteral("         60,00"));
        // No invoice total (an express purchase): both shares are 0,00.
        QCOMPARE(percentOfPurchaseText(a, 0), QStringLiteral("          0,00"));
        QCOMPARE(costAdditionalExpenses(a, 0, 10), QStringLiteral("          0,00"));
        // No quantity: no per-unit share to divide.
        ItemValues none = a;
        none.qtde = 0;
        QCOMPARE(costAdditionalExpenses(none, 100, 10), QStringLiteral("          0,00"));
    }

    void productValues()
    {
        // The three nulls case shows that missing stock values count as zero and give 0,00.
        QCOMPARE(falta(3, 5, 10), QStringLiteral("          7,00"));
        QCOMPARE(falta(5, 5, 10), QStringLiteral("          0,00"));
        QCOMPARE(falta(QVariant(), QVariant(), QVariant()), QStringLiteral("          0,00"));
        QCOMPARE(vlminimo(10, 15), QStringLiteral("          8,50"));
        // The values agree with (15 − 10) / 10 = 50 %. A zero cost gives 0,00 rather than a
        // division, and profitBreakdown gives the difference, 5,00.
        QCOMPARE(marginBreakdown(15, 10), QStringLiteral("         50,00"));
        QCOMPARE(marginBreakdown(15, 0), QStringLiteral("          0,00"));
        QCOMPARE(profitBreakdown(15, 10), QStringLiteral("          5,00"));
    }
};

QTEST_APPLESS_MAIN(DisplayRulesTest)
#include "test_display_rules.moc"
