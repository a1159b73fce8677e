#include "store/sql/Database.h"

#include "store/sql/SqliteFunctions.h"
#include "store/sql/StoreError.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

namespace store {

namespace {

QString uniqueConnectionName()
{
    return QStringLiteral("talvora-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString engineMessage(const QSqlError& e)
{
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return text.trimmed().isEmpty() ? QStringLiteral("Erro desconhecido do banco de dados") : text.trimmed();
}

}  // namespace

Database::~Database()
{
    if (db_.isValid()) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
}

std::unique_ptr<Database> Database::openSqlite(const QString& file, bool mustExist)
{
    if (mustExist && !QFileInfo::exists(file))
        throw StoreError(QStringLiteral("Arquivo de banco de dados não encontrado: %1").arg(file));
    auto d = std::make_unique<Database>();
    d->engine_ = Engine::SQLite;
    d->name_ = uniqueConnectionName();
    d->db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->name_);
    d->db_.setDatabaseName(file);
    d->db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    if (!d->db_.open())
        throw StoreError(engineMessage(d->db_.lastError()));
    // A file that is not a database only shows itself on the first read.
    d->exec(QStringLiteral("pragma schema_version"));
    // Write-ahead log: a commit appends to the log instead of rewriting pages and a rollback
    // journal, so the counters' short transactions cost little; readers never block the
    // writer. NORMAL syncs at checkpoints: a crash of the program loses nothing committed.
    d->exec(QStringLiteral("pragma journal_mode=wal"));
    d->exec(QStringLiteral("pragma synchronous=normal"));
    registerSqliteFunctions(d->db_);
    return d;
}

std::unique_ptr<Database> Database::openServer(const ServerSettings& s)
{
    auto d = std::make_unique<Database>();
    d->engine_ = Engine::PostgreSQL;
    d->name_ = uniqueConnectionName();
    d->db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d->name_);
    d->db_.setHostName(s.host);
    d->db_.setPort(s.port);
    d->db_.setDatabaseName(s.database);
    d->db_.setUserName(s.user);
    if (!s.password.isEmpty())
        d->db_.setPassword(s.password);
    d->db_.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!d->db_.open())
        throw StoreError(engineMessage(d->db_.lastError()));
    d->exec(QStringLiteral("set client_min_messages to warning"));
    return d;
}

QSqlQuery Database::exec(const QString& sql)
{
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw StoreError(engineMessage(q.lastError()));
    return q;
}

QVariant Database::scalar(const QString& sql)
{
    QSqlQuery q = exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

bool Database::exists(const QString& sql)
{
    QSqlQuery q = exec(sql);
    return q.next();
}

void Database::begin()
{
    exec(engine_ == Engine::SQLite ? QStringLiteral("begin immediate") : QStringLiteral("begin"));
}

void Database::commit()
{
    exec(QStringLiteral("commit"));
}

void Database::rollback()
{
    QSqlQuery q(db_);
    q.exec(QStringLiteral("rollback"));  // nothing more to do when it fails too
}

void Database::transaction(const std::function<void()>& fn)
{
    begin();
    try {
        fn();
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

bool Database::hasTable(const QString& name)
{
    const QString sql = engine_ == Engine::SQLite
        ? QStringLiteral("select 1 from sqlite_master where type='table' and lower(name)=lower('%1')")
        : QStringLiteral("select 1 from information_schema.tables where table_schema=current_schema() "
                         "and table_name=lower('%1')");
    QString safe = name;
    safe.remove(QLatin1Char('\''));
    return exists(sql.arg(safe));
}

}  // namespace store
