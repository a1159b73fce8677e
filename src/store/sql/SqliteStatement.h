#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <vector>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace store {

class StoreError;

// One statement prepared on a SQLite connection and run for many sets of values straight
// on the engine. A staged script repeats one insert hundreds of times, and binding through
// Qt's driver costs more than the engine's own work. Runs inside whatever transaction the
// connection has open. Throws StoreError with the engine's message.
class SqliteStatement {
public:
    SqliteStatement(QSqlDatabase& db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Runs it for these values (null, whole numbers, reals, texts), in the `?` order.
    void run(const QVariantList& params);

private:
    void bind(int index, const QVariant& value);
    StoreError failure() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    std::vector<QByteArray> texts_;  // the bound texts, alive until the step
};

}  // namespace store
