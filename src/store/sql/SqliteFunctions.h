#pragma once

class QSqlDatabase;

namespace store {

// textsearch(pattern, text) and chr(code) on an open SQLite connection.
void registerSqliteFunctions(QSqlDatabase& db);

}  // namespace store
