#pragma once

#include <QString>

namespace store {

class Database;

// What an operation that stages a script needs of the session: the shared database and
// the folder where scripts are staged before they run. Taken from the data module for
// one call; it does not outlive it.
struct Workspace {
    Database& banco;
    QString tempFolder;
};

}  // namespace store
