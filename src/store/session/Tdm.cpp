#include "store/session/Tdm.h"

#include "store/schema/SchemaVersion.h"
#include "store/session/SharedDatabase.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace store {

namespace {
const QString localDatabaseFile = QStringLiteral("dblocal.db");
}  // namespace

bool isWorkingFolder(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(localDatabaseFile)).isFile();
}

QString defaultDataFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\tvx\\pq58-z\\dados");
#else
    return QDir::homePath() + QStringLiteral("/tvx/pq58-z/dados");
#endif
}

Tdm::Tdm(const QString& workingFolder) : workingFolder_(QDir(workingFolder).absolutePath())
{
    QDir().mkpath(tempFolder());
    dblocal_ = store::Database::openSqlite(QDir(workingFolder_).filePath(localDatabaseFile), true);
    store::upgradeLocal(*dblocal_);
    path_ = store::PathSettings::read(*dblocal_);
    connectDatabase();
}

void Tdm::reloadPath()
{
    path_ = store::PathSettings::read(*dblocal_);
}

void Tdm::connectDatabase()
{
    banco_ = openSharedDatabase(path_);
    if (path_.local) {
        bancoFolder_ = localDataFolder(path_);
        QDir().mkpath(xmlFolder());
    }
    store::upgradeShared(*banco_);
}

QString Tdm::tempFolder() const
{
    return QDir(workingFolder_).filePath(QStringLiteral("temp"));
}

QString Tdm::pastadados() const
{
    const QString folder = isRemote() ? path_.dados : bancoFolder_;
    return folder.isEmpty() ? defaultDataFolder() : folder;
}

QString Tdm::xmlFolder() const
{
    return QDir(pastadados()).filePath(QStringLiteral("xml/compras"));
}

}  // namespace store
