#include "store/helpers/Dates.h"
#include "store/helpers/Gtin.h"
#include "store/helpers/Text.h"

#include <QTest>

class TextHelpersTest : public QObject {
    Q_OBJECT
private slots:
    void tiraacentos_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::newRow("accents and ampersand") << QStringLiteral("Pão & Cia \"X\"") << QStringLiteral("Pao E Cia  X ");
        QTest::newRow("quotes and signs") << QStringLiteral("D'ÁGUA 10% +1 ´a` ") << QStringLiteral("D AGUA 10   1  a  ");
        QTest::newRow("capitals") << QStringLiteral("AÇÚCAR ÜBER") << QStringLiteral("ACUCAR UBER");
        QTest::newRow("others kept") << QStringLiteral("ñ è 1/2 -") << QStringLiteral("ñ è 1/2 -");
    }
    void tiraacentos()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(store::tiraacentos(text), clean);
        QVERIFY(!store::tiraacentos(text).contains(QLatin1Char('\'')));
    }

    void textobool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("upper") << QStringLiteral("TRUE") << true;
        QTest::newRow("lower") << QStringLiteral("true") << true;
        QTest::newRow("mixed") << QStringLiteral("True") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("false") << QStringLiteral("False") << false;
        QTest::newRow("padded") << QStringLiteral(" TRUE") << false;
        QTest::newRow("yes") << QStringLiteral("S") << false;
    }
    void textobool()
    {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QCOMPARE(store::textobool(text), value);
    }

    void controlCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("keepLineBreaks");
        QTest::addColumn<QString>("clean");
        QTest::newRow("terminal colour and bell")
            << QStringLiteral("PARAFUSO \x1b[31mVERMELHO\x07") << false << QStringLiteral("PARAFUSO [31mVERMELHO");
        QTest::newRow("DEL and C1") << QStringLiteral("A\x7f" "B\u0085C\u009b") << false << QStringLiteral("ABC");
        QTest::newRow("line breaks dropped") << QStringLiteral("A\tB\r\nC") << false << QStringLiteral("ABC");
        QTest::newRow("line breaks kept") << QStringLiteral("A\tB\r\nC\x1b") << true << QStringLiteral("A\tB\r\nC");
        QTest::newRow("accents untouched") << QStringLiteral("Pão ção ñ") << false << QStringLiteral("Pão ção ñ");
    }
    void controlCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, keepLineBreaks);
        QFETCH(QString, clean);
        QCOMPARE(store::withoutControls(text, keepLineBreaks), clean);
        QCOMPARE(store::hasControl(text, keepLineBreaks), text != clean);
        QVERIFY(!store::hasControl(clean, keepLineBreaks));
    }

    void smallTexts()
    {
        QCOMPARE(store::zeros(123, 2), QStringLiteral("23"));
        QCOMPARE(store::zeros(7, 3), QStringLiteral("007"));
        QCOMPARE(store::zeros(42, 9), QStringLiteral("000000042"));
        QCOMPARE(store::espacos(3), QStringLiteral("   "));
        QCOMPARE(store::espacos(0), QString());
        QCOMPARE(store::somentenumeros(QStringLiteral("12.345.678/0001-90")), QStringLiteral("12345678000190"));
        QVERIFY(store::somentedigitos(QString()));
        QVERIFY(store::somentedigitos(QStringLiteral("0123")));
        QVERIFY(!store::somentedigitos(QStringLiteral("12a")));
        QVERIFY(!store::somentedigitos(QStringLiteral("1,2")));
    }

    void digitoean_data()
    {
        QTest::addColumn<QString>("twelve");
        QTest::addColumn<QString>("digit");
        QTest::newRow("product") << QStringLiteral("789100000001") << QStringLiteral("4");
        QTest::newRow("zeros") << QStringLiteral("000000000000") << QStringLiteral("0");
        QTest::newRow("party code") << QStringLiteral("540100000001") << QStringLiteral("7");
        QTest::newRow("known gtin") << QStringLiteral("789100031550") << QStringLiteral("7");
    }
    void digitoean()
    {
        QFETCH(QString, twelve);
        QFETCH(QString, digit);
        QCOMPARE(store::digitoean(twelve), digit);
        QVERIFY(store::validagtin(twelve + digit));
    }

    void validagtin_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valid");
        QTest::newRow("gtin-13") << QStringLiteral("7891000315507") << true;
        QTest::newRow("gtin-13 wrong digit") << QStringLiteral("7891000315508") << false;
        QTest::newRow("gtin-8") << QStringLiteral("96385074") << true;
        QTest::newRow("gtin-8 wrong") << QStringLiteral("96385075") << false;
        QTest::newRow("gtin-12") << QStringLiteral("036000291452") << true;
        QTest::newRow("gtin-14") << QStringLiteral("17891000315504") << true;
        QTest::newRow("length 11") << QStringLiteral("78910003155") << false;
        QTest::newRow("letters") << QStringLiteral("78910003155A7") << false;
        QTest::newRow("SEM GTIN") << QStringLiteral("SEM GTIN") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void validagtin()
    {
        QFETCH(QString, code);
        QFETCH(bool, valid);
        QCOMPARE(store::validagtin(code), valid);
    }

    void dates()
    {
        QVERIFY(store::datavalida(QStringLiteral("29/02/2024")));
        QVERIFY(!store::datavalida(QStringLiteral("29/02/2023")));
        QVERIFY(!store::datavalida(QStringLiteral("  /  /    ")));
        QVERIFY(store::horavalida(QStringLiteral("23:59:59")));
        QVERIFY(store::horavalida(QStringLiteral("8:05")));
        QVERIFY(!store::horavalida(QStringLiteral("24:00:00")));
        QCOMPARE(store::primeirodiames(QDate(2026, 2, 17)), QStringLiteral("01/02/2026"));
        QCOMPARE(store::ultimodiames(QDate(2026, 2, 17)), QStringLiteral("28/02/2026"));
        QCOMPARE(store::ultimodiames(QDate(2024, 2, 1)), QStringLiteral("29/02/2024"));
        QCOMPARE(store::ultimodiames(QDate(2026, 12, 14)), QStringLiteral("31/12/2026"));
    }
};

QTEST_APPLESS_MAIN(TextHelpersTest)
#include "test_text_helpers.moc"
