#pragma once

namespace store {

class Database;

// Creates every table of the shared database, plus textsearch() on a server, unless the
// database already holds the suite's tables (an existing store is never altered); records
// the schema version they are.
// Returns true when it created them.
bool createSharedSchema(Database& banco);
// The workstation's own tables.
bool createLocalSchema(Database& dblocal);

}  // namespace store
