#include "purchases/posting/Baixar.h"
#include "store/scripts/Scripts.h"
#include "store/sql/Transaction.h"
#include "purchases/reversal/ApagaCompra.h"
#include "purchases/reversal/Estornar.h"
#include "support/PurchaseFixture.h"
#include "support/TestStore.h"

#include <QProcess>
#include "support/CliRun.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <memory>

using testsupport::TestStore;

namespace {

QProcess* start(const TestStore& s, QStringList args, const QString& password = {})
{
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALVORA_PW"), password);
    p->setProcessEnvironment(env);
    p->setStandardInputFile(QProcess::nullDevice());
    p->start(QStringLiteral(TALVORA_CLI), args << QStringLiteral("--workdir") << s.workdir());
    return p;
}

using Run = testsupport::CliRun;
Run finish(QProcess* p)
{
    return testsupport::finishCli(p);
}

Run cli(const TestStore& s, const QStringList& args, const QString& password = {})
{
    return finish(start(s, args, password));
}

// An open purchase of one associated item, two installments; staff ANA holds 1300 and 1310.
int prepare(TestStore& s)
{
    testsupport::Invoice inv;
    inv.dups = {{QStringLiteral("1"), QStringLiteral("2026-02-15"), QStringLiteral("10.00")},
                {QStringLiteral("2"), QStringLiteral("2026-03-15"), QStringLiteral("10.00")}};
    testsupport::addProduct(s.dm(), 10, 1);
    const int numero = testsupport::importPurchase(s.dm(), inv);
    testsupport::associate(s.dm(), numero, 1, 10);
    s.banco().exec(QStringLiteral("insert into funcion (codigo,nome,codenome,senha) values (5,'ANA','ANA','S1')"));
    s.banco().exec(QStringLiteral("insert into acessos (codigo,acesso) values (5,1300),(5,1310)"));
    return numero;
}

int count(TestStore& s, const char* sql)
{
    return s.banco().scalar(QLatin1String(sql)).toInt();
}

}  // namespace

class PurchaseCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() { testsupport::addEngineRows(); }
    void roundTrip()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        const QString n = QString::number(prepare(s));
        s.banco().exec(QStringLiteral("insert into desdobra (codigo,parcelas,periodo) values (3,3,30)"));
        const QStringList ana{QStringLiteral("--user"), QStringLiteral("ana")};

        const Run nobody = cli(s, {QStringLiteral("post"), n, QStringLiteral("--yes")});
        QCOMPARE(nobody.status, 1);
        QVERIFY(nobody.err.contains(QStringLiteral("Usuário não autorizado a realizar a operação !")));
        // A wrong password is answered only after the delay of a first failure.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(cli(s, QStringList{QStringLiteral("post"), n, QStringLiteral("--yes")} + ana, QStringLiteral("errada")).status, 1);
        QVERIFY(clock.elapsed() >= 1000);

        QCOMPARE(cli(s, QStringList{QStringLiteral("split"), n, QStringLiteral("3")} + ana, QStringLiteral("s1")).status, 0);
        QCOMPARE(count(s, "select count(*) from compra2"), 3);
        const Run declined = cli(s, QStringList{QStringLiteral("post"), n} + ana, QStringLiteral("s1"));
        QCOMPARE(declined.status, 1);
        QVERIFY2(declined.err.contains(QStringLiteral(" (answered no: use --yes)")), qPrintable(declined.err));
        const Run posted = cli(s, QStringList{QStringLiteral("post"), n, QStringLiteral("--yes")} + ana, QStringLiteral("s1"));
        QCOMPARE(posted.status, 0);
        QCOMPARE(posted.out, s.banco().scalar(QStringLiteral("select movimento from sistema")).toString());
        QCOMPARE(count(s, "select count(*) from cp"), 3);

        // ANA lacks 1320 and signs in for it in vain; once she holds it the reversal goes.
        const Run refused = cli(s, QStringList{QStringLiteral("reverse"), n, QStringLiteral("--yes")} + ana, QStringLiteral("s1"));
        QCOMPARE(refused.status, 1);
        QVERIFY(refused.err.contains(purchases::msgNaoAutorizado));
        s.banco().exec(QStringLiteral("insert into acessos (codigo,acesso) values (5,1320)"));
        QCOMPARE(cli(s, QStringList{QStringLiteral("reverse"), n, QStringLiteral("--yes")} + ana, QStringLiteral("s1")).status, 0);
        QCOMPARE(count(s, "select count(*) from cp"), 0);
        QCOMPARE(cli(s, QStringList{QStringLiteral("delete"), n, QStringLiteral("--yes")} + ana, QStringLiteral("s1")).status, 0);
        QCOMPARE(count(s, "select count(*) from compra"), 0);
    }

    // A refusal always says why on standard error.
    void refusalsSayWhy_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("post") << QStringList{QStringLiteral("post"), QStringLiteral("999"), QStringLiteral("--yes")};
        QTest::newRow("reverse") << QStringList{QStringLiteral("reverse"), QStringLiteral("999"), QStringLiteral("--yes")};
        QTest::newRow("reverse an open purchase") << QStringList{QStringLiteral("reverse"), QStringLiteral("<open>"),
                                                                 QStringLiteral("--yes")};
        QTest::newRow("delete") << QStringList{QStringLiteral("delete"), QStringLiteral("999"), QStringLiteral("--yes")};
        QTest::newRow("split") << QStringList{QStringLiteral("split"), QStringLiteral("999"), QStringLiteral("1")};
        QTest::newRow("register-items") << QStringList{QStringLiteral("register-items"), QStringLiteral("999")};
        QTest::newRow("associate") << QStringList{QStringLiteral("associate"), QStringLiteral("999"), QStringLiteral("1"),
                                                  QStringLiteral("10")};
    }
    void refusalsSayWhy()
    {
        QFETCH(QStringList, args);
        TestStore s(store::Engine::SQLite);
        const QString open = QString::number(prepare(s));
        s.dm().dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
        args.replaceInStrings(QStringLiteral("<open>"), open);
        const Run r = cli(s, args);
        QCOMPARE(r.status, 1);
        QVERIFY2(!r.err.trimmed().isEmpty(), "no reason given");
    }

    // --workdir before the command, as global options are typed.
    void workdirBeforeTheCommand()
    {
        TestStore s(store::Engine::SQLite);
        const Run before = testsupport::runCli({QStringLiteral("--workdir"), s.workdir(), QStringLiteral("counter"),
                                                QStringLiteral("compra")});
        QCOMPARE(before.status, 0);
        const Run joined = testsupport::runCli({QStringLiteral("--workdir=") + s.workdir(), QStringLiteral("counter"),
                                                QStringLiteral("compra")});
        QCOMPARE(joined.status, 0);
        QCOMPARE(joined.out.toInt(), before.out.toInt() + 1);
        QCOMPARE(testsupport::runCli({QStringLiteral("--workdir")}).status, 2);
    }

    // Without a password asked, user 1 works with every right.
    void noPassword()
    {
        TestStore s(store::Engine::SQLite);
        const QString n = QString::number(prepare(s));
        s.dm().dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
        const Run r = cli(s, {QStringLiteral("post"), n, QStringLiteral("--yes")});
        QCOMPARE(r.status, 0);
        QVERIFY(!r.out.isEmpty());
    }

    // Two processes on one working folder post, reverse and delete the same purchase at
    // once: each change happens once, the other process is refused and says why, and no
    // script is left in the shared temp folder. Every script name of the next seconds is
    // first made a link to one shared file, as if both processes staged in the same
    // millisecond.
    void race_data() { testsupport::addEngineRows(); }
    void race()
    {
        QFETCH(store::Engine, engine);
        TestStore s(engine);
        const int numero = prepare(s);
        const QString n = QString::number(numero);
        s.dm().dblocal().exec(QStringLiteral("insert into configs (programa,senha) values ('COMPRAS',false)"));
        const QDir temp(s.dm().tempFolder());
        QDir().mkpath(temp.path());
        const QString shared = QDir(s.workdir()).filePath(QStringLiteral("compartilhado.txt"));
        const auto sameNames = [&](const QString& command) {
            QStringList links;
            const QDateTime now = QDateTime::currentDateTime();
            for (int ms = 0; ms < 5000; ++ms) {
                const QDateTime at = now.addMSecs(ms);
                links << temp.filePath(command == QLatin1String("post")
                                           ? store::postingScript(numero, at)
                                           : QStringLiteral("estorna_compra-%1%2.txt")
                                                 .arg(at.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss-zzz")), n));
                QFile::link(shared, links.last());
            }
            return links;
        };
        // On PostgreSQL both postings are held while their scripts are staged, at the
        // shopping-list row they delete before running them, so that they overlap for certain.
        const auto other = s.openAgain();
        const auto holdPostings = [&] {
            auto hold = std::make_unique<store::Transaction>(s.banco());
            s.banco().exec(QStringLiteral("select codigo from listadecompras where codigo=10 for update"));
            return hold;
        };
        const auto bothWaiting = [&] {
            const QString waiting = QStringLiteral("select count(*) from pg_stat_activity where "
                                                   "datname=current_database() and wait_event_type='Lock'");
            for (int tries = 0; tries < 600 && other->banco().scalar(waiting).toInt() < 2; ++tries)
                QTest::qWait(50);
        };
        const auto both = [&](const QString& command, int expected, const QStringList& reasons) {
            const QStringList links = sameNames(command);
            const bool post = command == QLatin1String("post");
            if (post)
                s.banco().exec(QStringLiteral("insert into listadecompras (codigo) values (10)"));
            std::unique_ptr<store::Transaction> hold;
            if (post && engine == store::Engine::PostgreSQL)
                hold = holdPostings();
            QProcess* a = start(s, {command, n, QStringLiteral("--yes")});
            QProcess* b = start(s, {command, n, QStringLiteral("--yes")});
            if (hold) {
                bothWaiting();
                hold->commit();
                hold.reset();
            }
            const Run ra = finish(a);
            const Run rb = finish(b);
            for (const QString& l : links)
                QFile::remove(l);
            QFile::remove(shared);
            QCOMPARE(ra.status + rb.status, 1);
            const QString& why = (ra.status ? ra : rb).err;
            QVERIFY2(std::any_of(reasons.cbegin(), reasons.cend(), [&](const QString& r) { return why.contains(r); }),
                     qPrintable(why));
            QVERIFY(temp.entryList(QDir::Files | QDir::System).isEmpty());
            QCOMPARE(count(s, "select count(*) from cp"), expected);
        };
        const auto stock = [&] { return s.banco().scalar(QStringLiteral("select qtde from produtos where codigo=10")).toDouble(); };
        for (int round = 0; round < 6; ++round) {
            both(QStringLiteral("post"), 2, {purchases::msgCompraNaoAberta});
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(stock(), 3.0);
            QCOMPARE(s.banco().scalar(QStringLiteral("select status from compra")).toString(), QStringLiteral("B"));
            both(QStringLiteral("reverse"), 0,
                 {purchases::msgCompraNaoBaixada, QStringLiteral("não encontrada entre as compras baixadas")});
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(stock(), 1.0);
            QCOMPARE(s.banco().scalar(QStringLiteral("select status from compra")).toString(), QStringLiteral("O"));
        }
        both(QStringLiteral("delete"), 0, {purchases::msgOperacaoImpossivel});
        QCOMPARE(count(s, "select count(*) from compra"), 0);
        QCOMPARE(count(s, "select count(*) from compra1"), 0);
        QCOMPARE(stock(), 1.0);
    }
};

QTEST_MAIN(PurchaseCommandsTest)
#include "test_purchase_commands.moc"
