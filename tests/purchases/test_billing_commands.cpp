/*
 * Drives the same billing through the command-line program, each run as its own process pointed at
 * the test store with --workdir. The purchases command prints the filtered list followed by its
 * sums; bill bills the named purchases by a split plan and prints the movement number. As the
 * assertions show, status 0 means done, 1 means refused with the reason in the error output, and 2
 * comes from an invalid date or a bill without --plan. prepare turns off the workstation password
 * and sets the counters so the first billing gets movement 500 and payables from 701.
 */
#include "purchases/billing/Acerto.h"
#include "purchases/billing/Faturar.h"
#include "support/CliRun.h"
#include "support/PostedPurchases.h"
#include "support/TestStore.h"

#include <QTest>

using store::Engine;
using testsupport::TestStore;

namespace {

// Appending --workdir makes each run open this test's store.
testsupport::CliRun cli(const TestStore& s, QStringList args)
{
    return testsupport::runCli(args << QStringLiteral("--workdir") << s.workdir());
}

// A store whose workstation asks no password, with the posted purchases of May.
void prepare(TestStore& s)
{
    testsupport::addPostedPurchases(s.banco());
    // A configs row for COMPRAS with senha false, so the run asks for no password.
    s.dm().dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
    // With these counters the first billing gets movement 500 and payable numbers from 701.
    s.banco().exec(QStringLiteral("update sistema set movimento=499,CR_Numero_sequencial=700"));
}

int count(TestStore& s, const char* sql)
{
    return s.banco().scalar(QLatin1String(sql)).toInt();
}

}  // namespace

class BillingCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // The browser's list, one purchase a line with its number first, then the sums.
    void purchases_data() { testsupport::addEngineRows(); }
    void purchases()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        prepare(s);
        const auto r = cli(s, {QStringLiteral("purchases"), QStringLiteral("--from"), QStringLiteral("01/05/2026"),
                               QStringLiteral("--to"), QStringLiteral("31/05/2026"), QStringLiteral("--express"),
                               QStringLiteral("--pending")});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.lines();
        // Three purchases, 2, 3 and 5, followed by eight lines of sums.
        QCOMPARE(lines.size(), 3 + 8);
        QCOMPARE(lines[0], QStringLiteral("2\t05/05/2026\tD2\t200,00\t1\tFORNECEDOR UM\tCompra Expressa\tPendente"));
        QVERIFY(lines[1].startsWith(QLatin1String("3\t")));
        QVERIFY(lines[2].startsWith(QLatin1String("5\t")));
        // Products come to 370 while the total is 400, so other amounts on these purchases make up
        // the remaining 30.
        QCOMPARE(lines[3], QStringLiteral("Produtos R$\t370,00"));
        QCOMPARE(lines[9], QStringLiteral("Total R$\t400,00"));

        const auto one = cli(s, {QStringLiteral("purchases"), QStringLiteral("--from"), QStringLiteral("01/05/2026"),
                                 QStringLiteral("--to"), QStringLiteral("31/05/2026"), QStringLiteral("--supplier"),
                                 QStringLiteral("2")});
        QCOMPARE(one.lines().first().section(QLatin1Char('\t'), 0, 0), QStringLiteral("5"));
        // A single purchase, followed by the same eight sum lines.
        QCOMPARE(one.lines().size(), 1 + 8);
        QCOMPARE(cli(s, {QStringLiteral("purchases"), QStringLiteral("--from"), QStringLiteral("99/99/9999"),
                         QStringLiteral("--to"), QStringLiteral("31/05/2026")})
                     .status,
                 2);
    }

    // Bills through the same operation as the window: the movement number printed; a second
    // time, or with purchases of two suppliers, refused with the reason.
    void bill_data() { testsupport::addEngineRows(); }
    void bill()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        prepare(s);
        // Purchases 2 and 5 belong to suppliers 1 and 2.
        const auto mixed = cli(s, {QStringLiteral("bill"), QStringLiteral("2"), QStringLiteral("5"),
                                   QStringLiteral("--plan"), QStringLiteral("1")});
        QCOMPARE(mixed.status, 1);
        QVERIFY2(mixed.err.contains(purchases::billing::msgFornecedoresDiferentes), qPrintable(mixed.err));
        const QStringList args{QStringLiteral("bill"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("--plan"),
                               QStringLiteral("1")};
        const auto r = cli(s, args);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("500"));
        // Plan 1 gives three payables, all under movement 500 and numbered from 701.
        QCOMPARE(count(s, "select count(*) from cp where movimento=500"), 3);
        QCOMPARE(count(s, "select min(nro) from cp"), 701);
        // A repeat of the same command finds the purchases billed and adds no payables.
        const auto again = cli(s, args);
        QCOMPARE(again.status, 1);
        QVERIFY2(again.err.contains(purchases::billing::msgJaFaturadas), qPrintable(again.err));
        QCOMPARE(count(s, "select count(*) from cp"), 3);
        // Purchase 4 is already billed and plan 9 is asked for; the command is refused with status
        // 1.
        QCOMPARE(cli(s, {QStringLiteral("bill"), QStringLiteral("4"), QStringLiteral("--plan"), QStringLiteral("9")})
                     .status,
                 1);
        QCOMPARE(cli(s, {QStringLiteral("bill"), QStringLiteral("2")}).status, 2);
    }

    // Two processes billing the same purchases at once: one bills, the other writes nothing.
    void twoProcesses_data() { testsupport::addEngineRows(); }
    void twoProcesses()
    {
        QFETCH(Engine, engine);
        TestStore s(engine);
        prepare(s);
        const QStringList args{QStringLiteral("bill"),    QStringLiteral("2"),     QStringLiteral("3"),
                               QStringLiteral("--plan"),  QStringLiteral("1"),     QStringLiteral("--workdir"),
                               s.workdir()};
        // Each round starts both processes before waiting for either, so their billings overlap.
        for (int round = 0; round < 3; ++round) {
            QProcess* a = testsupport::startCli(args);
            QProcess* b = testsupport::startCli(args);
            const auto ra = testsupport::finishCli(a);
            const auto rb = testsupport::finishCli(b);
            // Exactly one of the two is refused.
            QCOMPARE(ra.status + rb.status, 1);
            QVERIFY2((ra.status ? ra : rb).err.contains(purchases::billing::msgJaFaturadas), qPrintable(ra.err + rb.err));
            QCOMPARE(count(s, "select count(*) from cp"), 3);
            QCOMPARE(count(s, "select count(*) from compra where numero in (2,3) and lctofinanceiro=true"), 2);
            // Undoes the billing so the next round starts from the same state.
            s.banco().exec(QStringLiteral("delete from cp"));
            s.banco().exec(QStringLiteral("update compra set lctofinanceiro=false where numero in (2,3)"));
        }
    }
};

QTEST_GUILESS_MAIN(BillingCommandsTest)
#include "test_billing_commands.moc"
