#pragma once

#include "store/sql/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace store {

struct NewStoreOptions {
    // Empty: the shared data is the SQLite file in the data folder.
    std::optional<ServerSettings> server;
    // Default: DIR/dados, made here. With a server, a folder given here is the shared data
    // folder as the relay's machine names it: kept as written and not made on this one.
    QString dataFolder;
};

// Whether the shared database was made by this set-up or already held a store.
enum class SharedStore { Created, Joined };

// Makes `workdir` a working folder: the local tables with this workstation's `path` row,
// the data folders, and the shared database with its `sistema` and `confignf` rows when
// it is new. Refuses (StoreError) a folder that is a working folder already.
// `finish` runs last, as part of the set-up. When any step fails, the folders are left as
// they were found, and so is the database when this set-up made its tables; the error is
// thrown again. The server's password, when given, serves every connection of the set-up.
SharedStore createWorkingFolder(const QString& workdir, const NewStoreOptions& options,
                                const std::function<void(SharedStore)>& finish = {});

// The folders kept below the data folder, made where missing; returns those it made.
// Throws StoreError when one cannot be made.
QStringList createDataFolders(const QString& dataFolder);

}  // namespace store
