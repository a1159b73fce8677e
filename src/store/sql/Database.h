#pragma once

#include "store/sql/Engine.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>

namespace store {

// Connection settings of the database server.
struct ServerSettings {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
};

// One open connection to either engine. Every statement of the program runs through here;
// a failing statement throws StoreError with the engine's own message.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // SQLite file; `mustExist` refuses to create a missing file.
    static std::unique_ptr<Database> openSqlite(const QString& file, bool mustExist);
    static std::unique_ptr<Database> openServer(const ServerSettings& settings);

    Engine engine() const { return engine_; }
    QSqlDatabase& connection() { return db_; }

    QSqlQuery exec(const QString& sql);
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql);
    bool exists(const QString& sql);

    // Runs fn inside one transaction: committed when fn returns, rolled back when it throws.
    // On SQLite the write lock is taken at the start, so a read-then-write cannot interleave.
    void transaction(const std::function<void()>& fn);

    bool hasTable(const QString& name);

private:
    void begin();
    void commit();
    void rollback();

    QString name_;
    Engine engine_ = Engine::SQLite;
    QSqlDatabase db_;
};

}  // namespace store
