/*
 * Pins down how the fixed-point Decimal behaves. It covers reading Brazilian-formatted and SQL
 * texts, converting SQL variants, rounding a half to the even neighbour, arithmetic that rounds
 * only once, the exceptions for division by zero and overflow, margin and price conversions, and
 * the texts it gives compared with the older double-based formatters. Units are counted at five
 * decimals, so 1,00 is 100000 units. Most expectations are written as sql() texts, which show five
 * decimals.
 */
#include "store/helpers/Decimal.h"
#include "store/helpers/Formatting.h"
#include "store/helpers/Margin.h"
#include "store/helpers/Rounding.h"

#include <QTest>

#include <stdexcept>
#include <type_traits>

using store::Decimal;

// A double becomes an amount only where the code says so.
static_assert(!std::is_convertible_v<double, Decimal>);
// Construction from a double stays available when the type is named, so tests can still build a
// Decimal from a double on purpose.
static_assert(std::is_constructible_v<Decimal, double>);

namespace {

// Dereferences the result without checking it, so it is only used with texts that the tests know
// can be read.
Decimal sql(const char* text)
{
    return *Decimal::fromSqlText(QLatin1String(text));
}

}  // namespace

class DecimalTest : public QObject {
    Q_OBJECT
private slots:
    // roundsUp takes whether the whole part is odd and the fraction being dropped. A fraction
    // within a tiny distance of 0.5 counts as exactly half, so 0.500005 over an even whole stays
    // down, while 0.5001 goes up.
    void roundsUp_data()
    {
        QTest::addColumn<bool>("wholeIsOdd");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("up");
        QTest::newRow("half, even stays") << false << 0.5 << false;
        QTest::newRow("half, odd goes up") << true << 0.5 << true;
        QTest::newRow("near half counts as half") << false << 0.500005 << false;
        QTest::newRow("below half") << true << 0.4999 << false;
        QTest::newRow("above half") << false << 0.5001 << true;
    }
    void roundsUp()
    {
        QFETCH(bool, wholeIsOdd);
        QFETCH(double, fraction);
        QFETCH(bool, up);
        QCOMPARE(store::roundsUp(wholeIsOdd, fraction), up);
    }

    // Brazilian texts (as the fields show them) and SQL texts, read to five decimals or fewer.
    void reading_data()
    {
        QTest::addColumn<bool>("brazilian");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<qint64>("units");
        const auto row = [](const char* name, bool brazilian, const char* text, int decimals, bool isNumber,
                            qint64 units) {
            QTest::newRow(name) << brazilian << QString::fromUtf8(text) << decimals << isNumber << units;
        };
        // Units are five-decimal units, so "1.234,56" is 1234.56 × 100000 = 123456000. With two
        // decimals asked, the result is still expressed in five-decimal units, so 1,23 becomes
        // 123000.
        row("thousands", true, "1.234,56", 5, true, 123456000);
        row("padded", true, "      1.234,56", 5, true, 123456000);
        row("negative half", true, "-0,5", 5, true, -50000);
        row("no whole part", true, ",5", 5, true, 50000);
        row("currency sign", true, "R$ 10,00", 5, true, 1000000);
        // A blank Brazilian text reads as zero, while an empty SQL text is refused.
        row("blank", true, "  ", 5, true, 0);
        row("five decimals", true, "0,00001", 5, true, 1);
        // Reading to five places drops a sixth-decimal half. In 0,000025 the kept digit 2 is even,
        // so it stays 2 units; in 0,000035 the kept digit 3 is odd, so it goes to 4.
        row("sixth decimal half, even stays", true, "0,000025", 5, true, 2);
        row("sixth decimal half, odd goes up", true, "0,000035", 5, true, 4);
        // Rounded once: to five places first would make 1,235 and then 1,24.
        row("straight to cents", true, "1,234996", 2, true, 123000);
        row("large", true, "9.876.543.210,5", 5, true, 987654321050000);
        row("no digit", true, "abc", 5, false, 0);
        row("only minus", true, "-", 5, false, 0);
        row("two commas", true, "1,2,3", 5, false, 0);
        row("minus inside", true, "12-3", 5, false, 0);
        // Ten whole digits are accepted (the large row), but fourteen are more than the type holds
        // and are refused.
        row("too large", true, "12345678901234", 5, false, 0);
        row("sql as written", false, "-1234.50000", 5, true, -123450000);
        row("sql whole", false, "7", 5, true, 700000);
        // SQL texts use only a point as the separator, so a comma makes the text unreadable.
        row("sql comma is no point", false, "1,5", 5, false, 0);
        row("sql empty", false, "", 5, false, 0);
        row("sql two points", false, "1.2.3", 5, false, 0);
    }
    void reading()
    {
        QFETCH(bool, brazilian);
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(bool, isNumber);
        QFETCH(qint64, units);
        // The decimals column goes to whichever reader is used. A text that is not a number gives
        // an empty optional, and units are compared only when a value is present.
        const auto read = brazilian ? Decimal::fromShown(text, decimals) : Decimal::fromSqlText(text, decimals);
        QCOMPARE(read.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(read->units(), units);
    }

    void fromSql()
    {
        // A null variant becomes zero. A double, an integer and a string each reach the same value
        // as the matching SQL text.
        QCOMPARE(Decimal::fromSql(QVariant()), Decimal());
        QCOMPARE(Decimal::fromSql(QVariant(2.5)), sql("2.5"));
        QCOMPARE(Decimal::fromSql(QVariant(qint64(3))), sql("3"));
        QCOMPARE(Decimal::fromSql(QVariant(QStringLiteral("0.12345"))), sql("0.12345"));
        // A double's noise is gone once it has five decimals.
        QCOMPARE(Decimal::fromSql(QVariant(0.1 + 0.2)), sql("0.3"));
    }

    // NBR 5891: a half goes to the even neighbour, whatever the sign.
    void rounded_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("result");
        // For 2.345 to cents, the dropped part is exactly half and 4 is even, so it stays 2.34.
        // For 2.335, the 3 is odd, so it rises to 2.34.
        QTest::newRow("half, even stays") << QStringLiteral("2.345") << 2 << QStringLiteral("2.34000");
        QTest::newRow("half, odd goes up") << QStringLiteral("2.335") << 2 << QStringLiteral("2.34000");
        QTest::newRow("above half") << QStringLiteral("2.34501") << 2 << QStringLiteral("2.35000");
        QTest::newRow("below half") << QStringLiteral("2.34499") << 2 << QStringLiteral("2.34000");
        QTest::newRow("negative half, even") << QStringLiteral("-2.345") << 2 << QStringLiteral("-2.34000");
        QTest::newRow("negative half, odd") << QStringLiteral("-2.355") << 2 << QStringLiteral("-2.36000");
        // -0.004 rounds to zero, and the result prints without a minus sign.
        QTest::newRow("negative to zero") << QStringLiteral("-0.004") << 2 << QStringLiteral("0.00000");
        QTest::newRow("quantity half") << QStringLiteral("1.2345") << 3 << QStringLiteral("1.23400");
        QTest::newRow("to whole") << QStringLiteral("3.5") << 0 << QStringLiteral("4.00000");
        // The carry runs through every digit: 98765432109.995 has an odd 9 in the cents and rises
        // to 98765432110.00.
        QTest::newRow("large") << QStringLiteral("98765432109.995") << 2 << QStringLiteral("98765432110.00000");
        // The reader sees digits past the fifth place. 1.0000250001 is just above a half at the
        // sixth place and goes up to 1.00003; 7.3333349999 is just below and stays at 7.33333.
        QTest::newRow("just over half, ten decimals") << QStringLiteral("1.0000250001") << 5 << QStringLiteral("1.00003");
        QTest::newRow("just under half, ten decimals") << QStringLiteral("7.3333349999") << 5 << QStringLiteral("7.33333");
    }
    void rounded()
    {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, result);
        QCOMPARE(Decimal::fromSqlText(value)->rounded(decimals).sql(), result);
    }

    void arithmetic_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("expected");
        // Each result is computed while the data table is built, so the test slot only compares
        // texts.
        QTest::newRow("sum") << (sql("0.1") + sql("0.2")).sql() << QStringLiteral("0.30000");
        QTest::newRow("difference below zero") << (sql("1") - sql("1.00001")).sql() << QStringLiteral("-0.00001");
        QTest::newRow("product") << (sql("1.5") * sql("1.5")).sql() << QStringLiteral("2.25000");
        // Products round back to five decimals, half to even. 0.00001 × 0.5 = 0.000005 is a half
        // over an even 0, so it stays 0; 0.00003 × 0.5 = 0.000015 goes up to 0.00002.
        QTest::newRow("product half, even stays") << (sql("0.00001") * sql("0.5")).sql() << QStringLiteral("0.00000");
        QTest::newRow("product half, odd goes up") << (sql("0.00003") * sql("0.5")).sql() << QStringLiteral("0.00002");
        QTest::newRow("negative product half") << (sql("-0.00003") * sql("0.5")).sql() << QStringLiteral("-0.00002");
        // times with a decimals argument rounds the exact product once: 0.7 × 0.35 = 0.245 is a
        // half over an even 4, which gives 0.24.
        QTest::newRow("product to cents") << (sql("0.7").times(sql("0.35"), 2)).sql() << QStringLiteral("0.24000");
        QTest::newRow("large product") << (sql("123456789.12") * sql("1000")).sql() << QStringLiteral("123456789120.00000");
        QTest::newRow("thirds") << (sql("1") / sql("3")).sql() << QStringLiteral("0.33333");
        QTest::newRow("two thirds") << (sql("2") / sql("3")).sql() << QStringLiteral("0.66667");
        QTest::newRow("negative quotient") << (sql("-2") / sql("3")).sql() << QStringLiteral("-0.66667");
        // 5 / 2 = 2.5 goes to the even 2, and -7 / 2 = -3.5 goes to the even -4, since the sign
        // does not change the rule.
        QTest::newRow("quotient to whole, half even") << (sql("5").dividedBy(sql("2"), 0)).sql() << QStringLiteral("2.00000");
        QTest::newRow("quotient to whole, half odd") << (sql("-7").dividedBy(sql("2"), 0)).sql() << QStringLiteral("-4.00000");
        // Rounded once: 0.014999 to cents is 0.01, where rounding to five places first would
        // make a half and then 0.02.
        // 0.01 × 1.4999 / 1: once to cents 0.01, where the product to five places would be a half.
        QTest::newRow("ratio rounded once") << (sql("0.01").timesRatio(sql("1.4999"), sql("1"), 2)).sql()
                                            << QStringLiteral("0.01000");
        // timesRatio multiplies by the second value and divides by the third with a single
        // rounding: 10 × 2 / 3 = 6.666… gives 6.66667.
        QTest::newRow("ratio") << (sql("10").timesRatio(sql("2"), sql("3"))).sql() << QStringLiteral("6.66667");
        // 0.14999 / 10 = 0.014999, which is 0.01 to cents because the rounding is done once, on
        // the exact quotient.
        QTest::newRow("quotient rounded once") << (sql("0.14999").dividedBy(sql("10"), 2)).sql() << QStringLiteral("0.01000");
    }
    void arithmetic()
    {
        QFETCH(QString, result);
        QFETCH(QString, expected);
        QCOMPARE(result, expected);
    }

    void refusesWhatItCannotHold()
    {
        // A zero divisor, including the ratio's denominator, throws domain_error. A product past
        // the range the type holds throws overflow_error.
        QVERIFY_THROWS_EXCEPTION(std::domain_error, sql("1") / Decimal());
        QVERIFY_THROWS_EXCEPTION(std::domain_error, sql("1").timesRatio(sql("2"), Decimal()));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, sql("9999999999999") * sql("1000000"));
    }

    // The margin over cost and the price it gives, each the inverse of the other, rounded once.
    void margins_data()
    {
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("venda");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("margem");
        // The rows agree with (venda − custo) / custo × 100. For example, 20 to 30 is 10 / 20 = 50
        // %, and 20 to 15 is −25 %. A cost of zero or below gives 0.
        QTest::newRow("half again") << "20" << "30" << 5 << "50";
        QTest::newRow("a loss") << "20" << "15" << 5 << "-25";
        QTest::newRow("no cost") << "0" << "10" << 5 << "0";
        QTest::newRow("a cost below zero") << "-5" << "10" << 5 << "0";
        QTest::newRow("a third, five decimals") << "3" << "4" << 5 << "33.33333";
        QTest::newRow("a third, shown") << "3" << "4" << 2 << "33.33";
        QTest::newRow("cents over a tenth") << "0.1" << "0.3" << 5 << "200";
        QTest::newRow("a hundred-thousandth over") << "3" << "3.00001" << 5 << "0.00033";
    }
    void margins()
    {
        QFETCH(QString, custo);
        QFETCH(QString, venda);
        QFETCH(int, decimals);
        QFETCH(QString, margem);
        const Decimal c = *Decimal::fromSqlText(custo);
        const Decimal v = *Decimal::fromSqlText(venda);
        QCOMPARE(store::marginOver({.custo = c, .venda = v}, decimals), *Decimal::fromSqlText(margem));
        // The reverse check runs only for a positive cost, five decimals and a margin text shorter
        // than five characters, which leaves 50, -25 and 200. There the price computed from the
        // margin must come back to venda exactly, while rounded margins such as 33.33333 are
        // skipped.
        if (c > Decimal() && decimals == 5 && margem.size() < 5)
            QCOMPARE(store::salePriceWithMargin({.custo = c, .margem = *Decimal::fromSqlText(margem)}), v);
    }

    void priceWithMargin_data()
    {
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("margem");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("venda");
        // The rows agree with custo × (1 + margem / 100). For example, 3.03003 × 1.5 = 4.545045 is
        // a half over an even 4, hence 4.54504.
        QTest::newRow("half again") << "20" << "50" << 5 << "30";
        QTest::newRow("no margin") << "7.12345" << "0" << 5 << "7.12345";
        // 1.005 to cents is a half over an even 0 and stays 1. In the last row, 0.01 × 1.5 = 0.015
        // is a half over an odd 1 and rises to 0.02.
        QTest::newRow("rounded once to cents") << "1.005" << "0" << 2 << "1";
        QTest::newRow("cost and margin with decimals") << "3.03003" << "50" << 5 << "4.54504";
        QTest::newRow("to cents, half up from odd") << "0.01" << "50" << 2 << "0.02";
    }
    void priceWithMargin()
    {
        QFETCH(QString, custo);
        QFETCH(QString, margem);
        QFETCH(int, decimals);
        QFETCH(QString, venda);
        QCOMPARE(store::salePriceWithMargin({.custo = *Decimal::fromSqlText(custo), .margem = *Decimal::fromSqlText(margem)},
                                       decimals),
                 *Decimal::fromSqlText(venda));
    }

    // The texts the program shows and writes for a double, now from the exact value.
    void shownAndWrittenAsBefore_data()
    {
        QTest::addColumn<double>("value");
        // The values include halves at the second and fifth places (0.125, 0.135, 0.000005,
        // 0.000015), small negatives that round to zero, and the noise of 0.1 + 0.2, where
        // rounding a double and rounding an exact value could differ.
        for (double v : {0.0, 1234.5, -1234.5, 0.125, 0.135, 0.1251, 123456789.0, 1234567890.12, -0.001, 0.000005,
                         0.000015, 0.000004, -0.000004, 9876543210.5, 7.0, 2.0004, 0.1 + 0.2, 33.333333})
            QTest::newRow(qPrintable(QString::number(v, 'g', 12))) << v;
    }
    void shownAndWrittenAsBefore()
    {
        QFETCH(double, value);
        // The older formatters pad their text on the left, so it is trimmed before being compared
        // with asShown. The sql() text must match valorsql exactly.
        const Decimal d(value);
        QCOMPARE(d.asShown(2), store::formatavalor(value).trimmed());
        QCOMPARE(d.asShown(5), store::formatavalor5(value).trimmed());
        // The quantity text rounds to three places on both sides first, with roundAbnt on the
        // double side.
        QCOMPARE(d.rounded(3).asShown(3), store::formataqtde(store::roundAbnt(value, 3)).trimmed());
        QCOMPARE(d.sql(), store::valorsql(value));
    }
};

QTEST_APPLESS_MAIN(DecimalTest)
#include "test_decimal.moc"
