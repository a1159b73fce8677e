#include "store/sql/Database.h"

#include "store/sql/SqliteFunctions.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

#include <algorithm>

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

// The alert shows one or two lines: the engine's several lines about a connection that
// failed say what matters in the first.
QString firstLine(const QString& message)
{
    return message.section(QLatin1Char('\n'), 0, 0).simplified();
}

// Why the server did not take the connection, in our words first; the engine's own line
// follows for whoever sets the server up. The server's texts may come translated: its
// English and Portuguese forms are both looked for.
QString connectionRefusal(const ServerSettings& s, const QString& engine)
{
    const QString where = s.host + QLatin1Char(':') + QString::number(s.port);
    const QString detail = QStringLiteral(" Mensagem do servidor: ") + firstLine(engine);
    const QString lower = engine.toLower();
    const auto any = [&lower](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&lower](const char* w) { return lower.contains(QLatin1String(w)); });
    };
    if (any({"password", "authentication", "senha", "autentica", "role \"", "papel \""}))
        return QStringLiteral("O servidor de banco de dados %1 recusou o usuário \"%2\" ou a senha da conexão. "
                              "Confira o usuário e a senha da conexão desta estação.")
                   .arg(where, s.user)
            + detail;
    if (any({"database \"", "banco de dados \""}))
        return QStringLiteral("O banco de dados \"%1\" não existe no servidor %2.").arg(s.database, where) + detail;
    return Database::msgServidorInacessivel.arg(where + QLatin1Char('.')) + detail;
}

// After next() said there are no more rows: were they all there? Qt tells the end of the
// rows and a result the engine broke off alike, except in lastError.
void checkReadToEnd(const QSqlQuery& q)
{
    if (q.lastError().isValid())
        throw StoreError(engineMessage(q.lastError()));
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
        throw StoreError(QStringLiteral("Não foi possível abrir o banco de dados %1. Mensagem do banco: %2")
                             .arg(file, firstLine(engineMessage(d->db_.lastError()))));
    // A file that is not a database only shows itself on the first read.
    try {
        d->exec(QStringLiteral("pragma schema_version"));
    } catch (const StoreError& e) {
        throw StoreError(QStringLiteral("O arquivo %1 não é um banco de dados que o programa possa abrir. "
                                        "Mensagem do banco: %2")
                             .arg(file, firstLine(e.message())));
    }
    // Write-ahead log: a commit appends to the log instead of rewriting pages and a rollback
    // journal, so the counters' short transactions cost little; readers never block the
    // writer. NORMAL syncs at checkpoints: a crash of the program loses nothing committed.
    d->exec(QStringLiteral("pragma journal_mode=wal"));
    d->exec(QStringLiteral("pragma synchronous=normal"));
    // Reads through the file mapped in memory: a large catalogue's search jumps through the
    // word index page by page, and each read call would cost more than the look itself.
    d->exec(QStringLiteral("pragma mmap_size=1073741824"));
    // Statement journals in memory: a statement that may be undone alone inside a larger
    // transaction (a table with a trigger or a unique index) keeps the pages it changes, and
    // past 64 KB SQLite would write them to a temporary file, one write call a page, for the
    // rest of the transaction: an import or posting of a thousand rows spent most of its time there.
    d->exec(QStringLiteral("pragma temp_store=memory"));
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
        throw StoreError(connectionRefusal(s, engineMessage(d->db_.lastError())));
    d->openSession();
    return d;
}

const QString Database::msgConexaoPerdida = QStringLiteral(
    "A conexão com o servidor de banco de dados caiu durante a operação, que foi desfeita. Tente novamente.");
const QString Database::msgServidorInacessivel =
    QStringLiteral("O servidor de banco de dados não pode ser alcançado: %1");

void Database::openSession()
{
    // Not through exec(): a connection that drops again here is not chased in a loop.
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("set client_min_messages to warning")))
        throw StoreError(msgServidorInacessivel.arg(firstLine(engineMessage(q.lastError()))));
}

bool Database::run(QSqlQuery& q, const sql::Statement& statement)
{
    q.setForwardOnly(true);
    if (statement.values.isEmpty())
        return q.exec(statement.sql);
    if (!q.prepare(statement.sql))
        return false;
    for (const QVariant& v : statement.values)
        q.addBindValue(sql::boundValue(v));
    return q.exec();
}

QSqlQuery Database::exec(const sql::Statement& statement)
{
    if (sql::markCount(statement.sql) != statement.values.size())
        throw sql::wrongCount(statement);
    QSqlQuery q(db_);
    if (run(q, statement))
        return q;
    const QString message = engineMessage(q.lastError());
    if (!connectionLost())
        throw StoreError(message);
    reconnect();
    QSqlQuery again(db_);
    if (!run(again, statement))
        throw StoreError(engineMessage(again.lastError()));
    return again;
}

PreparedQuery Database::prepare(const QString& sql)
{
    try {
        return PreparedQuery(db_, sql);
    } catch (const StoreError&) {
        if (!connectionLost())
            throw;
    }
    reconnect();
    return PreparedQuery(db_, sql);
}

bool Database::connectionLost()
{
    if (engine_ != Engine::PostgreSQL)
        return false;
    // The engine's messages for a dropped connection vary; a trivial statement tells. Inside
    // a transaction refused by an earlier error the server still answers, with 25P02.
    QSqlQuery probe(db_);
    if (probe.exec(QStringLiteral("select 1")))
        return false;
    return probe.lastError().nativeErrorCode() != QLatin1String("25P02");
}

void Database::reconnect()
{
    if (openTransactions_ > 0)
        throw StoreError(msgConexaoPerdida);
    db_.close();
    if (!db_.open())
        throw StoreError(msgServidorInacessivel.arg(firstLine(engineMessage(db_.lastError()))));
    openSession();
}

bool Database::next(QSqlQuery& q)
{
    if (q.next())
        return true;
    if (!q.lastError().isValid())
        return false;
    const QString message = engineMessage(q.lastError());
    // Cut off mid-result: whatever was read is not all there is, and the work goes no further.
    if (connectionLost())
        throw StoreError(msgConexaoPerdida);
    throw StoreError(message);
}

QVariant Database::scalar(const sql::Statement& statement)
{
    QSqlQuery q = exec(statement);
    return next(q) ? q.value(0) : QVariant();
}

bool Database::exists(const sql::Statement& statement)
{
    QSqlQuery q = exec(statement);
    return next(q);
}

QList<QSqlRecord> Database::rows(const sql::Statement& statement)
{
    QSqlQuery q = exec(statement);
    QList<QSqlRecord> all;
    while (next(q))
        all.append(q.record());
    return all;
}

void Database::transaction(const std::function<void()>& fn)
{
    Transaction guard(*this);
    fn();
    guard.commit();
}

bool Database::hasTable(const QString& name)
{
    const QString sql = engine_ == Engine::SQLite
        ? QStringLiteral("select 1 from sqlite_master where type='table' and lower(name)=lower(?)")
        : QStringLiteral("select 1 from information_schema.tables where table_schema=current_schema() "
                         "and table_name=lower(?)");
    return exists(sql, {name});
}

PreparedQuery::PreparedQuery(QSqlDatabase& db, const QString& sql) : query_(db)
{
    query_.setForwardOnly(true);
    if (!query_.prepare(sql))
        throw StoreError(engineMessage(query_.lastError()));
}

QList<QSqlRecord> PreparedQuery::rows(const QVariantList& params)
{
    run(params);
    QList<QSqlRecord> all;
    while (query_.next())
        all.append(query_.record());
    checkReadToEnd(query_);
    query_.finish();
    return all;
}

void PreparedQuery::each(const QVariantList& params, const std::function<void(const QSqlQuery&)>& row)
{
    run(params);
    while (query_.next())
        row(query_);
    checkReadToEnd(query_);
    query_.finish();
}

void PreparedQuery::run(const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        query_.bindValue(i, sql::boundValue(params.at(i)));
    if (!query_.exec())
        throw StoreError(engineMessage(query_.lastError()));
}

}  // namespace store
