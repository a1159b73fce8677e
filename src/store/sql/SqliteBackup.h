#pragma once

#include <QString>

namespace store {

class Database;

// SQLite's online backup between an open connection and a file: the copy is one
// consistent state of the database while other connections go on reading and writing,
// which a copy of the file (with its write-ahead log beside it) is not.

// Writes the whole database of `db` into `file`, a new file. Throws StoreError.
void copySqlite(Database& db, const QString& file);
// Refuses (StoreError) a file that is not a whole SQLite database: one that cannot be
// opened or fails SQLite's integrity check. The file is only read, nothing made beside it.
void checkSqliteFile(const QString& file);
// Replaces everything in `db` with the database in `file`, in one step: other connections
// see the old content or the new, never a mix. Throws StoreError.
void restoreSqlite(Database& db, const QString& file);

}  // namespace store
