// A store on the server survives the server's own dump and restore (pg_dump | psql): its
// search functions name each other with their schema, so the restore (which runs with an
// empty search path) rebuilds the word index.
#include "store/schema/SchemaSetup.h"
#include "store/sql/Database.h"
#include "support/TestStore.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

namespace {

// The server's client programs: those of the newest installed server first, like the
// test script's server.
QString tool(const QString& name)
{
    QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions) {
        const QString path = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, name);
        if (QFile::exists(path))
            return path;
    }
    return QStandardPaths::findExecutable(name);
}

QString conninfo(const store::ServerSettings& s, const QString& database)
{
    return QStringLiteral("host=%1 port=%2 user=%3 dbname=%4").arg(s.host).arg(s.port).arg(s.user, database);
}

const QString wordQuery = QStringLiteral(
    "select codigo from produtos where talvora_words(produto) @@ to_tsquery('simple','sextavado') "
    "and textsearch('SEXTAV*', produto)");

}  // namespace

class ServerDumpTest : public QObject {
    Q_OBJECT
private slots:
    void restoredStoreFindsAProductByAWord()
    {
        const auto server = testsupport::testServer();
        if (!server)
            QSKIP("no test server");
        const QString pgDump = tool(QStringLiteral("pg_dump"));
        const QString psql = tool(QStringLiteral("psql"));
        QVERIFY2(!pgDump.isEmpty() && !psql.isEmpty(), "pg_dump and psql are needed");

        testsupport::TestStore s(store::Engine::PostgreSQL);
        s.banco().exec(QStringLiteral("insert into produtos (codigo,produto,descricao,apagado) values "
                                      "(7,'PARAFUSO SEXTAVADO INOX','PARAFUSO SEXTAVADO INOX',false)"));
        const QString target = QStringLiteral("talvora_restore_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        auto admin = store::Database::openServer(*server);
        admin->exec(QStringLiteral("create database ") + target);
        const auto dropTarget = qScopeGuard([&] {
            admin->exec(QStringLiteral("drop database if exists %1 with (force)").arg(target));
        });

        QProcess dump;
        QProcess restore;
        dump.setStandardOutputProcess(&restore);
        dump.start(pgDump, {QStringLiteral("--no-owner"), QStringLiteral("-d"), conninfo(*server, s.dm().path().banco)});
        restore.start(psql, {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                             QStringLiteral("-d"), conninfo(*server, target)});
        QVERIFY(dump.waitForFinished(60000));
        QVERIFY(restore.waitForFinished(60000));
        QCOMPARE(dump.exitCode(), 0);
        QVERIFY2(restore.exitCode() == 0, restore.readAllStandardError().constData());

        store::ServerSettings restoredSettings = *server;
        restoredSettings.database = target;
        auto restored = store::Database::openServer(restoredSettings);
        QVERIFY(restored->exists(QStringLiteral("select 1 from pg_indexes where indexname='produtos_busca'")));
        restored->exec(QStringLiteral("analyze produtos"));
        QCOMPARE(restored->scalar(wordQuery).toInt(), 7);
    }

    // A store made before the functions named their schema is mended when opened.
    void olderStoreIsMendedOnOpening()
    {
        if (!testsupport::testServer())
            QSKIP("no test server");
        testsupport::TestStore s(store::Engine::PostgreSQL);
        s.banco().exec(QStringLiteral(
            "create or replace function talvora_words(t text) returns tsvector language sql immutable as $$ "
            "select to_tsvector('simple'::regconfig, regexp_replace(talvora_fold(t), '[^a-z0-9]+', ' ', 'g')) $$"));
        s.banco().exec(QStringLiteral("insert into produtos (codigo,produto,apagado) values (7,'PARAFUSO SEXTAVADO',false)"));
        s.banco().exec(QStringLiteral("drop table versao_esquema"));  // made before the record began
        const auto again = s.openAgain();
        QVERIFY(again->banco().exists(
            QStringLiteral("select 1 from pg_proc where proname='talvora_words' and prosrc like '%.talvora_fold(%'")));
        QCOMPARE(again->banco().scalar(wordQuery).toInt(), 7);
    }
};

QTEST_GUILESS_MAIN(ServerDumpTest)
#include "test_server_dump.moc"
