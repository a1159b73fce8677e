#include "store/session/Tdm.h"
#include "support/TestStore.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include "support/CliRun.h"

#include <QTest>
#include <QUuid>

namespace {
using Run = testsupport::CliRun;
Run cli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    return testsupport::runCli(args, env);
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
        env.insert(QStringLiteral("TALVORA_PW"), QStringLiteral("segredo"));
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
};

QTEST_MAIN(InitCommandTest)
#include "test_init_command.moc"
