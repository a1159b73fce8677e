#pragma once

#include "store/sql/Database.h"

#include <QString>

#include <optional>

namespace store {

struct NewStoreOptions {
    // Empty: the shared data is the SQLite file in the data folder.
    std::optional<ServerSettings> server;
    // Default: DIR/dados.
    QString dataFolder;
};

// Makes `workdir` a working folder: the local tables with this workstation's `path` row,
// the data folders, and the shared database with its `sistema` and `confignf` rows when
// it is new. Refuses (StoreError) a folder that is a working folder already.
void createWorkingFolder(const QString& workdir, const NewStoreOptions& options);

// The folders kept below the data folder.
void createDataFolders(const QString& dataFolder);

}  // namespace store
