#include "store/session/SharedDatabase.h"

#include "store/session/Tdm.h"

#include <QDir>

namespace store {

QString localDataFolder(const PathSettings& path)
{
    return path.dados.isEmpty() ? defaultDataFolder() : path.dados;
}

std::unique_ptr<Database> openSharedDatabase(const PathSettings& path)
{
    if (path.local)
        return Database::openSqlite(QDir(localDataFolder(path)).filePath(QStringLiteral("banco.db")), true);
    ServerSettings s;
    s.host = path.ipserver.isEmpty() ? path.hostserver : path.ipserver;
    s.port = path.portabanco.isEmpty() ? 5432 : path.portabanco.toInt();
    s.database = path.banco;
    s.user = path.user;
    // The password need not be kept in the clear: without one, the engine's client takes
    // it from PGPASSWORD or its password file. (TALVORA_PW is a staff member's password.)
    s.password = path.pw;
    return Database::openServer(s);
}

}  // namespace store
