/*
 * Checks the label formatting helpers against fixed texts: numberMask for numeric masks,
 * mascaraData for date and time masks applied to one fixed moment, and cortaDado for cutting and
 * padding text. Output uses a comma for decimals and a dot for grouping, even though masks are
 * written with ',' for grouping and '.' for decimals.
 */
#include "labels/DateMask.h"
#include "labels/ElementData.h"
#include "labels/NumberMask.h"

#include <QTest>

class LabelMasksTest : public QObject {
    Q_OBJECT
private slots:
    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("money") << 1234567.891 << "#,##0.00" << "1.234.567,89";
        QTest::newRow("small money") << 0.5 << "#,##0.00" << "0,50";
        QTest::newRow("optional decimals") << 12.5 << "0.###" << "12,5";
        // With '#' before the point, a zero integer part writes nothing, so 0.25 becomes ",25".
        QTest::newRow("no integer digit") << 0.25 << "#.00" << ",25";
        QTest::newRow("padded") << 7.0 << "000" << "007";
        QTest::newRow("negative") << -1234.5 << "#,##0.00" << "-1.234,50";
        // The section after ';' formats negatives and replaces the minus sign: -3 becomes (3,00).
        QTest::newRow("negative section") << -3.0 << "0.00;(0.00)" << "(3,00)";
        // A third section is used for zero, and its quoted text is written without the quotes.
        QTest::newRow("zero section") << 0.0 << "0.00;-0.00;'zero'" << "zero";
        QTest::newRow("literal text") << 9.9 << "'R$ '0.00" << "R$ 9,90";
        // With one decimal, 2.675 is expected as 2,7.
        QTest::newRow("rounds") << 2.675 << "0.0" << "2,7";
        QTest::newRow("no mask") << 12.5 << "" << "12,5";
        // With no mask, a whole value drops its decimals entirely, while 12.5 keeps its one
        // decimal.
        QTest::newRow("whole no mask") << 3.0 << "" << "3";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(labels::numberMask(value, mask), text);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "dd/mm/yy" << "05/03/26";
        QTest::newRow("long year") << "d/m/yyyy" << "5/3/2026";
        QTest::newRow("month name") << "dd 'de' mmmm 'de' yyyy" << "05 de março de 2026";
        QTest::newRow("time") << "hh:nn:ss" << "14:07:09";
        // "mm" right after "hh" is read as minutes, giving 07 rather than the month 03.
        QTest::newRow("minutes after hour") << "hh:mm" << "14:07";
        QTest::newRow("no mask") << "" << "05/03/2026 14:07:09";
    }
    void dates()
    {
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(labels::mascaraData(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)), mask), text);
    }

    void cut()
    {
        // Takes positions from the start up to, but not including, the end, counting from 1: (3,6)
        // gives C, D, E. When the start is not before the end, the text comes back unchanged.
        QCOMPARE(labels::cortaDado("ABCDEFG", 3, 6), QString("CDE"));
        QCOMPARE(labels::cortaDado("ABCDEFG", 6, 6), QString("ABCDEFG"));
        QCOMPARE(labels::cortaDado("ABCDEFG", 7, 2), QString("ABCDEFG"));
        // Short text is padded with spaces to end minus start characters: "AB" from 1 to 5 becomes
        // four characters, and "" from 2 to 4 becomes two spaces.
        QCOMPARE(labels::cortaDado("AB", 1, 5), QString("AB  "));
        QCOMPARE(labels::cortaDado("", 2, 4), QString("  "));
    }
};

QTEST_GUILESS_MAIN(LabelMasksTest)
#include "test_label_masks.moc"
