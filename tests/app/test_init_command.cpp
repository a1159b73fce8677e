#include "store/session/Tdm.h"
#include "support/TestStore.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include "support/CliRun.h"

#include <QTest>
#include <QUuid>

#include <QSettings>

#include <optional>

namespace {
using Run = testsupport::CliRun;
Run cli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    return testsupport::runCli(args, env);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString newDatabaseName()
{
    return QStringLiteral("talvora_init_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// What a workstation's IT person has: the password in TALVORA_PW only.
QProcessEnvironment onlyTalvoraPw(const QString& password)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGPASSWORD"));
    env.insert(QStringLiteral("PGPASSFILE"), QStringLiteral("/nonexistent"));
    env.insert(QStringLiteral("TALVORA_PW"), password);
    return env;
}

QStringList serverArgs(const store::ServerSettings& s, const QString& workdir)
{
    return {QStringLiteral("init"), QStringLiteral("--server"),
            QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database), QStringLiteral("--user"), s.user,
            QStringLiteral("--workdir"), workdir};
}

// The store's own objects in the database's schema.
int serverObjects(const store::ServerSettings& s)
{
    return store::Database::openServer(s)
        ->scalar(QStringLiteral("select (select count(*) from pg_class where relnamespace='public'::regnamespace)"
                                " + (select count(*) from pg_proc where pronamespace='public'::regnamespace)"))
        .toInt();
}
}  // namespace

class InitCommandTest : public QObject {
    Q_OBJECT
private slots:
    void localStore()
    {
        QTemporaryDir dir;
        const QString work = QDir(dir.path()).filePath(QStringLiteral("loja"));
        const Run first = cli({QStringLiteral("init"), QStringLiteral("--workdir"), work});
        QCOMPARE(first.status, 0);
        for (const char* sub : {"dblocal.db", "temp", "dados/banco.db", "dados/logs", "dados/xml/compras",
                                "dados/documentos", "dados/compras"})
            QVERIFY2(QFileInfo::exists(QDir(work).filePath(QLatin1String(sub))), sub);

        store::Tdm dm(work);
        QCOMPARE(dm.banco().scalar(QStringLiteral("select filial from sistema")).toInt(), 1);
        QCOMPARE(dm.banco().scalar(QStringLiteral("select count(*) from confignf")).toInt(), 1);
        QCOMPARE(dm.banco().scalar(QStringLiteral("select COMPRA_Numero_sequencial from sistema")).toInt(), 0);

        const Run again = cli({QStringLiteral("init"), QStringLiteral("--workdir"), work});
        QCOMPARE(again.status, 1);
        QVERIFY(again.err.contains(QStringLiteral("já é uma pasta de trabalho")));
    }

    void badArguments()
    {
        QTemporaryDir dir;
        QCOMPARE(cli({QStringLiteral("init"), QStringLiteral("--server"), QStringLiteral("semBarra"),
                      QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--workdir"), dir.path()})
                     .status,
                 2);
        QCOMPARE(cli({QStringLiteral("nada")}).status, 2);
        QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("dblocal.db"))));
    }

    void unreachableServer()
    {
        QTemporaryDir dir;
        const Run r = cli({QStringLiteral("init"), QStringLiteral("--server"), QStringLiteral("127.0.0.1:1/loja"),
                           QStringLiteral("--user"), QStringLiteral("u"), QStringLiteral("--workdir"), dir.path()});
        QCOMPARE(r.status, 1);
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(!QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("dblocal.db"))));
        QCOMPARE(entries(dir.path()), QStringList());
    }

    void serverStore()
    {
        const auto server = testsupport::testServer();
        if (!server)
            QSKIP("no PostgreSQL test server");
        const QString name = QStringLiteral("talvora_init_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        store::Database::openServer(*server)->exec(QStringLiteral("create database ") + name);
        QTemporaryDir dir;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Any password passes a server that trusts the test's role; one that asks takes its own.
        env.insert(QStringLiteral("TALVORA_PW"), server->password.isEmpty() ? QStringLiteral("segredo") : server->password);
        const QString target = QStringLiteral("%1:%2/%3").arg(server->host).arg(server->port).arg(name);
        const Run r = cli({QStringLiteral("init"), QStringLiteral("--server"), target, QStringLiteral("--user"),
                           server->user, QStringLiteral("--workdir"), dir.path()},
                          env);
        QCOMPARE(r.status, 0);
        {
            store::Tdm dm(dir.path());
            QVERIFY(dm.isRemote());
            QCOMPARE(dm.banco().engine(), store::Engine::PostgreSQL);
            QCOMPARE(dm.banco().scalar(QStringLiteral("select filial from sistema")).toInt(), 1);
            // The password is not kept in the working folder.
            QVERIFY(dm.dblocal().scalar(QStringLiteral("select pw from path")).isNull());
        }
        // A second workstation on the same database leaves the existing store alone.
        QTemporaryDir second;
        QCOMPARE(cli({QStringLiteral("init"), QStringLiteral("--server"), target, QStringLiteral("--user"),
                      server->user, QStringLiteral("--workdir"), second.path()},
                     env)
                     .status,
                 0);
        store::Tdm dm(second.path());
        QCOMPARE(dm.banco().scalar(QStringLiteral("select count(*) from sistema")).toInt(), 1);
        store::Database::openServer(*server)->exec(QStringLiteral("drop database if exists %1 with (force)").arg(name));
    }

    // The set-up's password serves the whole set-up, the demo's filling included.
    void serverWithPasswordOnly()
    {
        const QString name = newDatabaseName();
        const auto login = testsupport::passwordLogin(name);
        if (!login)
            QSKIP("no PostgreSQL test server");
        QTemporaryDir first;
        const Run wrong = cli(serverArgs(*login, first.path()) << QStringLiteral("--demo"),
                              onlyTalvoraPw(QStringLiteral("errada")));
        QCOMPARE(wrong.status, 1);
        QVERIFY2(wrong.err.startsWith(QStringLiteral("O servidor de banco de dados %1:%2 recusou o usuário \"%3\"")
                                          .arg(login->host, QString::number(login->port), login->user)),
                 qPrintable(wrong.err));
        QCOMPARE(entries(first.path()), QStringList());

        const Run right = cli(serverArgs(*login, first.path()) << QStringLiteral("--demo"),
                              onlyTalvoraPw(login->password));
        QCOMPARE(right.status, 0);
        QVERIFY2(!right.err.contains(QStringLiteral("já tem uma loja")), qPrintable(right.err));
        {
            auto banco = store::Database::openServer(*login);
            QVERIFY(banco->scalar(QStringLiteral("select count(*) from produtos")).toInt() > 0);
            auto dblocal = store::Database::openSqlite(QDir(first.path()).filePath(QStringLiteral("dblocal.db")), true);
            // The relay is looked for at the server's host; the password is not kept.
            QCOMPARE(dblocal->scalar(QStringLiteral("select hostserver from path")).toString(), login->host);
            QVERIFY(dblocal->scalar(QStringLiteral("select pw from path")).isNull());
        }

        // The program's later runs need the password too: kept with `settings`, no database tool.
        const QStringList counter{QStringLiteral("counter"), QStringLiteral("compra"), QStringLiteral("--workdir"),
                                  first.path()};
        QCOMPARE(cli(counter, onlyTalvoraPw(QString())).status, 1);
        QCOMPARE(cli({QStringLiteral("settings"), QStringLiteral("path.pw=") + login->password, QStringLiteral("--workdir"),
                      first.path()})
                     .status,
                 0);
        QCOMPARE(cli(counter, onlyTalvoraPw(QString())).status, 0);

        // The next workstation joins the store in one command, and is told so.
        const int products = store::Database::openServer(*login)->scalar(QStringLiteral("select count(*) from produtos")).toInt();
        QTemporaryDir second;
        const Run join = cli(serverArgs(*login, second.path()) << QStringLiteral("--demo"),
                             onlyTalvoraPw(login->password));
        QCOMPARE(join.status, 0);
        QVERIFY2(join.err.contains(QStringLiteral("já tem uma loja")), qPrintable(join.err));
        auto banco = store::Database::openServer(*login);
        QCOMPARE(banco->scalar(QStringLiteral("select count(*) from sistema")).toInt(), 1);
        QCOMPARE(banco->scalar(QStringLiteral("select count(*) from produtos")).toInt(), products);
        QVERIFY(QFileInfo::exists(QDir(second.path()).filePath(QStringLiteral("dblocal.db"))));
        banco.reset();
        testsupport::dropServerDatabase(name);
    }

    // A set-up that fails after making the tables takes them away again: the next try works.
    void failedInitLeavesEverythingAsFound_data() { testsupport::addEngineRows(); }
    void failedInitLeavesEverythingAsFound()
    {
        QFETCH(store::Engine, engine);
        const QString name = newDatabaseName();
        std::optional<store::ServerSettings> login;
        if (engine == store::Engine::PostgreSQL) {
            login = testsupport::passwordLogin(name);
            if (!login)
                QSKIP("no password role on the test server");
        }
        QTemporaryDir dir;
        QFile kept(QDir(dir.path()).filePath(QStringLiteral("leia-me.txt")));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        // servicos.ini cannot be written while a folder has its name: the set-up's last step fails.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("servicos.ini")));
        const QStringList before = entries(dir.path());
        const QStringList args = login ? serverArgs(*login, dir.path())
                                       : QStringList{QStringLiteral("init"), QStringLiteral("--workdir"), dir.path()};
        const QProcessEnvironment env = onlyTalvoraPw(login ? login->password : QString());
        const int objectsBefore = login ? serverObjects(*login) : 0;

        const Run failed = cli(QStringList(args) << QStringLiteral("--demo"), env);
        QCOMPARE(failed.status, 1);
        QVERIFY(failed.err.contains(QStringLiteral("servicos.ini")));
        QCOMPARE(entries(dir.path()), before);
        if (login)
            QCOMPARE(serverObjects(*login), objectsBefore);

        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("servicos.ini")));
        const Run retried = cli(QStringList(args) << QStringLiteral("--demo"), env);
        QCOMPARE(retried.status, 0);
        QVERIFY2(!retried.err.contains(QStringLiteral("já tem uma loja")), qPrintable(retried.err));
        if (login)
            testsupport::dropServerDatabase(name);
    }

    // Every store starts with the maker's services off and the relay's port written.
    void servicesOffFromTheStart()
    {
        QTemporaryDir dir;
        QCOMPARE(cli({QStringLiteral("init"), QStringLiteral("--workdir"), dir.path()}).status, 0);
        QSettings ini(QDir(dir.path()).filePath(QStringLiteral("servicos.ini")), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("servicos"));
        for (const char* key : {"site", "upload", "webservice", "chave"}) {
            QVERIFY2(ini.contains(QLatin1String(key)), key);
            QCOMPARE(ini.value(QLatin1String(key)).toString(), QString());
        }
        QCOMPARE(ini.value(QStringLiteral("porta_relay")).toInt(), 12003);
    }
};

QTEST_MAIN(InitCommandTest)
#include "test_init_command.moc"
