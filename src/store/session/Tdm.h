#pragma once

#include "store/local/PathSettings.h"
#include "store/session/Workspace.h"
#include "store/sql/Database.h"

#include <QString>

#include <memory>

namespace store {

// Who is working: set by sign-in.
struct SignedUser {
    int quem = 0;
    QString nomequem;
    int quementrou = 0;
    QString nomequementrou;
    QString nomequemfez;  // written into operation logs
};

// The data module: owns both databases, the working folders, the workstation settings
// and the signed-in user for the whole run. Passed to whatever needs them.
class Tdm {
public:
    // Connects as the workstation's `path` row says. Throws store::StoreError with the
    // engine's message when a database cannot be opened.
    explicit Tdm(const QString& workingFolder);

    const QString& workingFolder() const { return workingFolder_; }
    QString tempFolder() const;
    QString xmlFolder() const;
    // The shared data's folder.
    QString pastadados() const;

    store::Database& banco() { return *banco_; }
    store::Database& dblocal() { return *dblocal_; }
    Workspace workspace() { return {*banco_, tempFolder()}; }
    const store::PathSettings& path() const { return path_; }
    void reloadPath();
    bool isRemote() const { return !path_.local; }

    SignedUser user;

private:
    void connectDatabase();

    QString workingFolder_;
    store::PathSettings path_;
    std::unique_ptr<store::Database> dblocal_;
    std::unique_ptr<store::Database> banco_;
    QString bancoFolder_;
};

// Whether `folder` holds a workstation's store (its local database).
bool isWorkingFolder(const QString& folder);

// Where the shared data lives when a local configuration names no folder.
QString defaultDataFolder();

}  // namespace store
