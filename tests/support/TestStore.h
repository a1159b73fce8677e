#pragma once

#include "store/session/Tdm.h"
#include "store/sql/Engine.h"

#include <QList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace testsupport {

// The test server's role that signs in only with its password (TALVORA_TEST_PG_LOGIN:
// "user=U password=P"), in a new database of its own named `database`; nothing when there is
// no such server.
std::optional<store::ServerSettings> passwordLogin(const QString& database);
void dropServerDatabase(const QString& database);

// The engines a database test runs on: SQLite always, PostgreSQL when TALVORA_TEST_PG
// names a server ("host=H port=P user=U").
QList<store::Engine> engines();
QString engineName(store::Engine engine);

// Connection settings of the test server, when there is one.
std::optional<store::ServerSettings> testServer();

// A new, empty store in a temporary working folder; on PostgreSQL in a database of its
// own, dropped again with the store.
class TestStore {
public:
    explicit TestStore(store::Engine engine);
    ~TestStore();

    store::Tdm& dm() { return *dm_; }
    store::Database& banco() { return dm_->banco(); }
    QString workdir() const { return dir_.path(); }
    store::Engine engine() const { return engine_; }
    // A second, independent connection, as another workstation would have.
    std::unique_ptr<store::Tdm> openAgain() const;

private:
    store::Engine engine_;
    QTemporaryDir dir_;
    QString serverDatabase_;
    std::unique_ptr<store::Tdm> dm_;
};

// The column "engine" of a Qt Test data table, with one row per engine.
void addEngineRows();

}  // namespace testsupport
