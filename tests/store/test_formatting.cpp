#include "store/helpers/Formatting.h"

#include <QTest>

#include <cmath>

using namespace store;

class FormattingTest : public QObject {
    Q_OBJECT
private slots:
    void formatavalor_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << 1234.5 << QStringLiteral("      1.234,50");
        QTest::newRow("zero") << 0.0 << QStringLiteral("          0,00");
        QTest::newRow("negative") << -1234.5 << QStringLiteral("     -1.234,50");
        QTest::newRow("half to even down") << 0.125 << QStringLiteral("          0,12");
        QTest::newRow("half to even up") << 0.135 << QStringLiteral("          0,14");
        QTest::newRow("above half") << 0.1251 << QStringLiteral("          0,13");
        QTest::newRow("millions") << 123456789.0 << QStringLiteral("123.456.789,00");
        // One thousand million no longer fits 14 characters: shown whole, never cut.
        QTest::newRow("thousand million") << 1234567890.12 << QStringLiteral("1.234.567.890,12");
        QTest::newRow("negative tiny") << -0.001 << QStringLiteral("          0,00");
    }
    void formatavalor()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(store::formatavalor(value), text);
    }

    void formataqtde_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("three decimals") << 1234.5 << QStringLiteral("     1.234,500");
        QTest::newRow("zero") << 0.0 << QStringLiteral("         0,000");
        QTest::newRow("rounds") << 2.0005 << QStringLiteral("         2,001");
    }
    void formataqtde()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(store::formataqtde(value), text);
    }

    void formatavalor5_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("five decimals") << 1234.5 << QStringLiteral("      1.234,50000");
        QTest::newRow("half to even") << 0.000005 << QStringLiteral("          0,00000");
        QTest::newRow("half to even up") << 0.000015 << QStringLiteral("          0,00002");
    }
    void formatavalor5()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(store::formatavalor5(value), text);
        QCOMPARE(store::formatavalor5(value).size(), 17);
    }

    void valorsql_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << -1234.5 << QStringLiteral("-1234.50000");
        QTest::newRow("below precision") << 0.000004 << QStringLiteral("0.00000");
        QTest::newRow("negative below precision") << -0.000004 << QStringLiteral("0.00000");
        QTest::newRow("large") << 9876543210.5 << QStringLiteral("9876543210.50000");
        QTest::newRow("whole") << 7.0 << QStringLiteral("7.00000");
        QTest::newRow("smallest step") << 0.00001 << QStringLiteral("0.00001");
        QTest::newRow("half of 689,91") << 344.955 << QStringLiteral("344.95500");
        QTest::newRow("beyond exact steps") << 123456789012.34567 << QStringLiteral("123456789012.34567");
    }
    void valorsql()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(store::valorsql(value), text);
    }

    // The digits are built by hand for speed: they must be the ones Qt prints, for any value.
    void valorsqlAsQtPrints()
    {
        quint64 seed = 12345;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const double magnitude = std::pow(10.0, int(seed >> 59) - 8);  // 1e-8 … 1e23
            const double value = (double(seed >> 11) / double(1ULL << 53) - 0.3) * magnitude;
            const double rounded = store::roundAbnt(value, 5);
            QString expected = QString::number(std::fabs(rounded), 'f', 5);
            if (rounded < 0)
                expected.prepend(QLatin1Char('-'));
            QCOMPARE(store::valorsql(value), expected);
        }
    }

    void textovalor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("display text") << QStringLiteral("      1.234,56") << true << 1234.56;
        QTest::newRow("empty") << QString() << true << 0.0;
        QTest::newRow("blank") << QStringLiteral("   ") << true << 0.0;
        QTest::newRow("negative") << QStringLiteral("-12,5") << true << -12.5;
        QTest::newRow("whole shown large") << QStringLiteral("1.234.567.890,12") << true << 1234567890.12;
        QTest::newRow("currency sign") << QStringLiteral("R$ 10,00") << true << 10.0;
        QTest::newRow("no digit") << QStringLiteral("abc") << false << 0.0;
        QTest::newRow("only comma") << QStringLiteral(",") << false << 0.0;
        QTest::newRow("two commas") << QStringLiteral("1,2,3") << false << 0.0;
        QTest::newRow("minus inside") << QStringLiteral("12-3") << false << 0.0;
    }
    void textovalor()
    {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const auto read = store::textovalor(text);
        QCOMPARE(read.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*read, value);
    }

    void displayTextReadsBack()
    {
        for (double v : {0.0, 1.5, -3.25, 99999.99, 1234567890.12})
            QCOMPARE(*store::textovalor(store::formatavalor(v)), v);
    }
};

QTEST_APPLESS_MAIN(FormattingTest)
#include "test_formatting.moc"
