#include "store/session/Tdm.h"
#include "store/setup/NewStore.h"
#include "store/sql/StoreError.h"
#include "support/TestStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void setPath(const QString& workdir, const QString& assignments)
{
    auto local = store::Database::openSqlite(QDir(workdir).filePath(QStringLiteral("dblocal.db")), true);
    local->exec(QStringLiteral("update path set ") + assignments);
}

void spoil(const QString& file)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, '\x5a'));
}

}  // namespace

class DataModuleTest : public QObject {
    Q_OBJECT
private slots:
    void folders()
    {
        testsupport::TestStore store(store::Engine::SQLite);
        store::Tdm& dm = store.dm();
        QCOMPARE(dm.tempFolder(), QDir(store.workdir()).filePath(QStringLiteral("temp")));
        QVERIFY(QDir(dm.tempFolder()).exists());
        QCOMPARE(dm.pastadados(), QDir(store.workdir()).filePath(QStringLiteral("dados")));
        QVERIFY(QDir(dm.xmlFolder()).exists());
        QVERIFY(!dm.isRemote());
    }

    // Only "TRUE" in any letter case is local; anything else reaches for the server,
    // which here refuses at once.
    void localFlag_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("local");
        QTest::newRow("TRUE") << QStringLiteral("'TRUE'") << true;
        QTest::newRow("true") << QStringLiteral("'true'") << true;
        QTest::newRow("True") << QStringLiteral("'True'") << true;
        QTest::newRow("boolean") << QStringLiteral("true") << true;
        QTest::newRow("empty") << QStringLiteral("''") << false;
        QTest::newRow("null") << QStringLiteral("null") << false;
        QTest::newRow("false") << QStringLiteral("'false'") << false;
        QTest::newRow("yes") << QStringLiteral("'S'") << false;
    }
    void localFlag()
    {
        QFETCH(QString, value);
        QFETCH(bool, local);
        QTemporaryDir dir;
        store::createWorkingFolder(dir.path(), {});
        setPath(dir.path(), QStringLiteral("local=%1, ipserver='127.0.0.1', portabanco='1', banco='x', user='x'")
                                .arg(value));
        if (local) {
            store::Tdm dm(dir.path());
            QVERIFY(!dm.isRemote());
        } else {
            QVERIFY_THROWS_EXCEPTION(store::StoreError, store::Tdm(dir.path()));
        }
    }

    void defaultDataFolder()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        QTemporaryDir dir;
        store::NewStoreOptions options;
        options.dataFolder = store::defaultDataFolder();
        store::createWorkingFolder(dir.path(), options);
        setPath(dir.path(), QStringLiteral("dados=null"));
        {
            store::Tdm dm(dir.path());
            QCOMPARE(dm.pastadados(), QDir(home.path()).filePath(QStringLiteral("tvx/pq58-z/dados")));
        }
        qputenv("HOME", oldHome);
    }

    void brokenDatabasesAreReported()
    {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(store::StoreError, store::Tdm(dir.path()));  // no working folder at all

        store::createWorkingFolder(dir.path(), {});
        spoil(QDir(dir.path()).filePath(QStringLiteral("dados/banco.db")));
        try {
            store::Tdm dm(dir.path());
            QFAIL("a spoilt shared database opened");
        } catch (const store::StoreError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        spoil(QDir(dir.path()).filePath(QStringLiteral("dblocal.db")));
        QVERIFY_THROWS_EXCEPTION(store::StoreError, store::Tdm(dir.path()));
    }

    void pathColumnAddedWhenMissing()
    {
        QTemporaryDir dir;
        store::createWorkingFolder(dir.path(), {});
        {
            auto local = store::Database::openSqlite(QDir(dir.path()).filePath(QStringLiteral("dblocal.db")), true);
            local->exec(QStringLiteral("alter table path drop column pasta_nfe_compra"));
            local->exec(QStringLiteral("drop table versao_esquema"));  // made before the record began
        }
        store::Tdm dm(dir.path());
        QVERIFY(dm.dblocal().exists(
            QStringLiteral("select 1 from pragma_table_info('path') where name='pasta_nfe_compra'")));
    }
};

QTEST_MAIN(DataModuleTest)
#include "test_data_module.moc"
