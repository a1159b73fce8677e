#pragma once

#include "store/local/PathSettings.h"
#include "store/sql/Database.h"

#include <QString>

#include <memory>

namespace store {

// The folder of the shared SQLite file of a local workstation.
QString localDataFolder(const PathSettings& path);
// A connection to the shared database as the workstation's `path` row says, nothing changed
// in it (opening the data module also brings its schema up to date).
std::unique_ptr<Database> openSharedDatabase(const PathSettings& path);

}  // namespace store
