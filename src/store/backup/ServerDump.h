#pragma once

#include <QString>

namespace store {

class Database;

// The server's own tools on the database `db` is connected to, with its settings (the
// password, when the connection has one, goes in the tools' environment, never on their
// command line).

// pg_dump in its custom format into `file`. Throws StoreError with the tool's message, or
// when the tool is not installed.
void dumpServer(Database& db, const QString& file);
// pg_restore of such a file, all in one transaction, replacing the objects it holds.
void restoreServer(Database& db, const QString& file);

}  // namespace store
