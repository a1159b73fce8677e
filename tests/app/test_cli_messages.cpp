#include "store/sql/Database.h"
#include "support/CliRun.h"
#include "support/TestStore.h"

#include <QTemporaryDir>
#include <QTest>

using store::Engine;
using testsupport::CliRun;
using testsupport::TestStore;

namespace {

// Without a runtime folder, as a command run from cron or a service has none: Qt's platform
// plugin warns about it.
QProcessEnvironment bareEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("TALVORA_DEBUG"));
    return env;
}

CliRun run(const TestStore& s, QStringList args)
{
    return testsupport::runCli(QStringList{QStringLiteral("--workdir"), s.workdir()} + args, bareEnvironment());
}

}  // namespace

class CliMessagesTest : public QObject {
    Q_OBJECT
private slots:
    // A command that succeeds says nothing on standard error: no driver or platform warning.
    void successIsSilent_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("args");
        for (Engine e : testsupport::engines()) {
            const QString name = testsupport::engineName(e);
            QTest::addRow("%s purchases", qPrintable(name))
                << e << QStringList{"purchases", "--from", "01/01/2026", "--to", "02/01/2026"};
            QTest::addRow("%s danfe", qPrintable(name))
                << e
                << QStringList{"danfe", "--xml",
                               QStringLiteral(TALVORA_FIXTURES "/nfe/nfephp-org__sped-da__mod55-nfe.xml"), "--pdf",
                               "@PDF@"};
            QTest::addRow("%s counter", qPrintable(name)) << e << QStringList{"counter", "compra"};
        }
    }
    void successIsSilent()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, args);
        TestStore s(engine);
        QTemporaryDir out;
        args.replaceInStrings(QStringLiteral("@PDF@"), out.filePath(QStringLiteral("danfe.pdf")));
        const CliRun r = run(s, args);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.err, QString());
    }

    // The server unreachable or refusing the connection's password: the program says so in
    // its own words first; the engine's line follows for whoever looks after the server.
    void serverRefusals_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("said");
        QTest::newRow("server down") << "portabanco" << "1"
                                     << "O servidor de banco de dados não pode ser alcançado: @HOST@:1.";
        QTest::newRow("wrong password") << "pw" << "errada"
                                        << "O servidor de banco de dados @HOST@:@PORT@ recusou o usuário \"@USER@\" ou a "
                                           "senha da conexão. Confira o usuário e a senha da conexão desta estação.";
    }
    void serverRefusals()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, said);
        if (!testsupport::testServer())
            QSKIP("no PostgreSQL server");
        testsupport::dropServerDatabase(QStringLiteral("talvora_refusals"));
        const auto login = testsupport::passwordLogin(QStringLiteral("talvora_refusals"));
        if (!login)
            QSKIP("no PostgreSQL server with a password login");
        TestStore s(Engine::PostgreSQL);
        // A role that must give its password, as a store's server has.
        s.dm().dblocal().exec(QStringLiteral("update path set ipserver=?, portabanco=?, banco=?, \"user\"=?, pw=?"),
                              {login->host, QString::number(login->port), login->database, login->user, login->password});
        s.dm().dblocal().exec(QStringLiteral("update path set %1=?").arg(column), {value});
        const CliRun r = run(s, {"purchases", "--from", "01/01/2026", "--to", "02/01/2026"});
        testsupport::dropServerDatabase(login->database);
        QCOMPARE(r.status, 1);
        const QString expected = QString(said)
                                     .replace(QStringLiteral("@HOST@"), login->host)
                                     .replace(QStringLiteral("@PORT@"), QString::number(login->port))
                                     .replace(QStringLiteral("@USER@"), login->user);
        QVERIFY2(r.err.startsWith(expected + QStringLiteral(" Mensagem do servidor: ")), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1);  // one line, nothing of Qt's own
    }
};

QTEST_GUILESS_MAIN(CliMessagesTest)
#include "test_cli_messages.moc"
