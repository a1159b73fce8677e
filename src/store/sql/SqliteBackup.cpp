#include "store/sql/SqliteBackup.h"

#include "store/sql/Database.h"
#include "store/sql/SqliteFunctions.h"
#include "store/sql/StoreError.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>
#include <QUrl>

#include <sqlite3.h>

namespace store {

namespace {

// As long as a statement of the program waits for another workstation's lock.
constexpr int esperaMaxima = 15000;

class File {
public:
    File(const QString& path, int flags)
    {
        if (sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK)
            throw StoreError(QStringLiteral("Não foi possível abrir %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db_))));
    }
    ~File() { sqlite3_close(db_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// Copies every page of `from` into `to`, waiting while another connection holds a lock.
void backup(sqlite3* to, sqlite3* from, const QString& failure)
{
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        throw StoreError(failure.arg(QString::fromUtf8(sqlite3_errmsg(to))));
    QElapsedTimer waited;
    waited.start();
    int rc = sqlite3_backup_step(b, -1);
    while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited.elapsed() < esperaMaxima) {
        sqlite3_sleep(100);
        rc = sqlite3_backup_step(b, -1);
    }
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE)
        throw StoreError(failure.arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

}  // namespace

void copySqlite(Database& db, const QString& file)
{
    if (QFileInfo::exists(file))
        throw StoreError(QStringLiteral("O arquivo %1 já existe").arg(file));
    const File out(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    backup(out.db(), sqliteHandle(db.connection()), QStringLiteral("Não foi possível copiar o banco de dados: %1"));
}

void checkSqliteFile(const QString& file)
{
    const QString damaged = QStringLiteral("O banco de dados %1 está danificado e não pode ser restaurado (%2)");
    // Immutable: no lock, journal or log file is looked for or made beside the copy.
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const auto closer = qScopeGuard([&] { sqlite3_close(db); });
    if (opened != SQLITE_OK)
        throw StoreError(damaged.arg(file, QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(20)", -1, &check, nullptr) != SQLITE_OK)
        throw StoreError(damaged.arg(file, QString::fromUtf8(sqlite3_errmsg(db))));
    const auto finalizer = qScopeGuard([&] { sqlite3_finalize(check); });
    QStringList problems;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW)
        problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    if (rc != SQLITE_DONE)
        throw StoreError(damaged.arg(file, QString::fromUtf8(sqlite3_errmsg(db))));
    if (problems != QStringList{QStringLiteral("ok")})
        throw StoreError(damaged.arg(file, problems.join(QStringLiteral("; "))));
}

void restoreSqlite(Database& db, const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw StoreError(QStringLiteral("Arquivo de banco de dados não encontrado: %1").arg(file));
    const File in(file, SQLITE_OPEN_READONLY);
    backup(sqliteHandle(db.connection()), in.db(), QStringLiteral("Não foi possível restaurar o banco de dados: %1"));
}

}  // namespace store
