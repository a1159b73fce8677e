/*
 * Table tests for the installment form's helpers that map between account lines and account
 * numbers. A line is matched to the cash account by its three-digit prefix. When no line matches,
 * or no cash account is given, the first line is chosen; when several match, the last one wins; an
 * empty list gives -1.
 */
#include "purchases/installments/InstallmentForm.h"

#include <QTest>

class InstallmentFormTest : public QObject {
    Q_OBJECT
private slots:
    void cashAccountLine_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("cash");
        QTest::addColumn<int>("line");
        const QStringList three{"001 BANCO", "002 CAIXA", "003 SICOOB"};
        QTest::newRow("the matching line") << three << 2 << 1;
        QTest::newRow("none matches: the first") << three << 9 << 0;
        QTest::newRow("no cash account: the first") << three << 0 << 0;
        QTest::newRow("several match: the last")
            << QStringList{"002 CAIXA", "001 BANCO", "002 CAIXA 2"} << 2 << 2;
        // Lines hold three digits only: a longer cash code matches none of them.
        QTest::newRow("a cash code past three digits")
            << QStringList{"001 BANCO", "002 CAIXA"} << 1002 << 0;
        // With no lines at all there is nothing to choose, so -1 comes back instead of 0.
        QTest::newRow("no lines") << QStringList{} << 2 << -1;
    }
    void cashAccountLine()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, cash);
        QFETCH(int, line);
        QCOMPARE(purchases::cashLine(lines, cash), line);
    }

    void accountOfALine()
    {
        // The number is read from the line's leading digits, so "042" gives 42. An empty line
        // gives 0.
        QCOMPARE(purchases::accountOfLine(QStringLiteral("042 BANCO 123")), 42);
        QCOMPARE(purchases::accountOfLine(QString()), 0);
        // An account that is on none of the lines gives -1.
        QCOMPARE(purchases::lineOfAccount({"001 BANCO", "002 CAIXA"}, 3), -1);
    }
};

QTEST_MAIN(InstallmentFormTest)
#include "test_installment_form.moc"
