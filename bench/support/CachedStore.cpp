#include "support/CachedStore.h"

#include "store/services/ServiceSettings.h"
#include "store/schema/SearchIndex.h"
#include "store/schema/UpgradeSteps.h"
#include "store/setup/NewStore.h"
#include "store/sql/Database.h"
#include "support/TestStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace bench {

namespace {

QString schemaShape(store::Engine engine)
{
    const QString shape = store::searchindex::createStatements(engine, QStringLiteral("s")).join(QLatin1Char(';'))
        + QString::number(store::schema::sharedSteps().last().passo);
    return QString::fromLatin1(QCryptographicHash::hash(shape.toUtf8(), QCryptographicHash::Sha1).toHex().left(10));
}

}  // namespace

CachedStore::CachedStore(store::Engine engine, const QString& name, const std::function<void(store::Database&)>& fill)
{
    const QString key = name + QLatin1Char('_') + testsupport::engineName(engine) + QLatin1Char('_') + schemaShape(engine);
    const QString folder = QStringLiteral("/tmp/talvora-bench/") + key;
    const QString ready = folder + QStringLiteral("/pronto");
    // The store's settings keep a database name of up to 30 letters.
    const QString database = QStringLiteral("tb_") + name + QLatin1Char('_') + schemaShape(engine).left(8);
    if (!QFile::exists(ready)) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        store::NewStoreOptions options;
        if (engine == store::Engine::PostgreSQL) {
            auto server = testsupport::testServer();
            if (!server)
                throw std::runtime_error("no test server");
            testsupport::dropServerDatabase(database);
            store::Database::openServer(*server)->exec(QStringLiteral("create database %1").arg(database));
            server->database = database;
            options.server = server;
        }
        store::createWorkingFolder(folder, options);
        store::services::servicesOff(folder);
        dm_ = std::make_unique<store::Tdm>(folder);
        fill(dm_->banco());
        if (engine == store::Engine::PostgreSQL)
            dm_->banco().exec(QStringLiteral("vacuum analyze"));
        QFile marker(ready);
        marker.open(QIODevice::WriteOnly);
        filled_ = true;
        return;
    }
    dm_ = std::make_unique<store::Tdm>(folder);
}

}  // namespace bench
