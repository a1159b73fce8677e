#include "store/session/Tdm.h"

#include "store/schema/SchemaSetup.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace store {

namespace {
const QString localDatabaseFile = QStringLiteral("dblocal.db");
const QString sharedDatabaseFile = QStringLiteral("banco.db");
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
    store::addPastaNfeCompra(*dblocal_);
    path_ = store::PathSettings::read(*dblocal_);
    connectBanco();
}

void Tdm::reloadPath()
{
    path_ = store::PathSettings::read(*dblocal_);
}

void Tdm::connectBanco()
{
    if (path_.local) {
        bancoFolder_ = path_.dados.isEmpty() ? defaultDataFolder() : path_.dados;
        banco_ = store::Database::openSqlite(QDir(bancoFolder_).filePath(sharedDatabaseFile), true);
        QDir().mkpath(xmlFolder());
        store::addNewerIndexes(*banco_);
        return;
    }
    store::ServerSettings s;
    s.host = path_.ipserver.isEmpty() ? path_.hostserver : path_.ipserver;
    s.port = path_.portabanco.isEmpty() ? 5432 : path_.portabanco.toInt();
    s.database = path_.banco;
    s.user = path_.user;
    // The password need not be kept in the clear: without one, the engine's client takes
    // it from PGPASSWORD or its password file. (TALVORA_PW is a staff member's password.)
    s.password = path_.pw;
    banco_ = store::Database::openServer(s);
    store::mendServerFunctions(*banco_);
    store::addNewerIndexes(*banco_);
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
