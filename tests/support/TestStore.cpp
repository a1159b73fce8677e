#include "support/TestStore.h"

#include "store/services/ServiceSettings.h"
#include "store/setup/NewStore.h"
#include "store/sql/Database.h"

#include <QProcessEnvironment>
#include <QTest>
#include <QUuid>

namespace testsupport {

std::optional<store::ServerSettings> testServer()
{
    const QString setting = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TALVORA_TEST_PG"));
    if (setting.isEmpty())
        return std::nullopt;
    store::ServerSettings s;
    s.database = QStringLiteral("postgres");
    for (const QString& part : setting.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            s.host = value;
        else if (key == QLatin1String("port"))
            s.port = value.toInt();
        else if (key == QLatin1String("user"))
            s.user = value;
        else if (key == QLatin1String("password"))
            s.password = value;
    }
    return s;
}

std::optional<store::ServerSettings> passwordLogin(const QString& database)
{
    auto server = testServer();
    const QString login = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TALVORA_TEST_PG_LOGIN"));
    if (!server || login.isEmpty())
        return std::nullopt;
    for (const QString& part : login.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (part.startsWith(QLatin1String("user=")))
            server->user = part.mid(5);
        else if (part.startsWith(QLatin1String("password=")))
            server->password = part.mid(9);
    }
    store::Database::openServer(*testServer())->exec(QStringLiteral("create database %1 owner %2").arg(database, server->user));
    server->database = database;
    return server;
}

void dropServerDatabase(const QString& database)
{
    store::Database::openServer(*testServer())->exec(QStringLiteral("drop database if exists %1 with (force)").arg(database));
}

QList<store::Engine> engines()
{
    QList<store::Engine> list{store::Engine::SQLite};
    if (testServer())
        list << store::Engine::PostgreSQL;
    return list;
}

QString engineName(store::Engine engine)
{
    return engine == store::Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql");
}

void addEngineRows()
{
    QTest::addColumn<store::Engine>("engine");
    for (store::Engine e : engines())
        QTest::newRow(qPrintable(engineName(e))) << e;
}

TestStore::TestStore(store::Engine engine) : engine_(engine)
{
    store::NewStoreOptions options;
    if (engine == store::Engine::PostgreSQL) {
        auto server = testServer();
        if (!server)
            throw std::runtime_error("no test server");
        serverDatabase_ = QStringLiteral("talvora_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        store::Database::openServer(*server)->exec(QStringLiteral("create database %1").arg(serverDatabase_));
        server->database = serverDatabase_;
        options.server = server;
    }
    store::createWorkingFolder(dir_.path(), options);
    store::services::servicesOff(dir_.path());
    dm_ = std::make_unique<store::Tdm>(dir_.path());
}

TestStore::~TestStore()
{
    dm_.reset();
    if (!serverDatabase_.isEmpty()) {
        try {
            store::Database::openServer(*testServer())
                ->exec(QStringLiteral("drop database if exists %1 with (force)").arg(serverDatabase_));
        } catch (...) {
        }
    }
}

std::unique_ptr<store::Tdm> TestStore::openAgain() const
{
    return std::make_unique<store::Tdm>(dir_.path());
}

}  // namespace testsupport
