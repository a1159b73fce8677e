#include "store/scripts/Scripts.h"

#include "store/helpers/Text.h"
#include "store/sql/Database.h"
#include "store/sql/SqliteStatement.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace store {

namespace {

// Enough for every workstation of a store staging at the same millisecond.
constexpr int maxSuffix = 1000;

QString withSuffix(const QString& scriptName, int n)
{
    if (n == 1)
        return scriptName;
    const qsizetype dot = scriptName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral("_%1").arg(n);
    return dot < 0 ? scriptName + suffix : scriptName.left(dot) + suffix + scriptName.mid(dot);
}

// The file holds exactly these lines, each ended by a line break. Compared line by line:
// a large script is not built a second time to be compared.
bool holdsExactly(QByteArrayView read, const QStringList& lines)
{
    qsizetype at = 0;
    for (const QString& l : lines) {
        const qsizetype end = read.indexOf('\n', at);
        if (end < 0 || QAnyStringView::compare(QUtf8StringView(read.sliced(at, end - at)), l) != 0)
            return false;
        at = end + 1;
    }
    return at == read.size();
}

}  // namespace

ScriptFile::ScriptFile(const QString& tempFolder, const QString& scriptName) : folder_(tempFolder)
{
    QDir().mkpath(tempFolder);
    const QDir dir(tempFolder);
    for (int n = 1; n <= maxSuffix; ++n) {
        name_ = withSuffix(scriptName, n);
        file_ = std::make_unique<QFile>(dir.filePath(name_));
        // Created here or not at all: a file of that name belongs to someone else.
        if (file_->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        if (!file_->exists())
            break;
    }
    throw StoreError(
        QStringLiteral("Não foi possível criar o script %1: %2").arg(dir.filePath(scriptName), file_->errorString()));
}

ScriptFile::~ScriptFile()
{
    if (!taken_) {
        file_->close();
        file_->remove();
    }
}

QString ScriptFile::path() const
{
    return QDir(folder_).filePath(name_);
}

void ScriptFile::add(const sql::Statement& statement)
{
    QString l = sql::literalText(statement);
    for (QChar& c : l)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    QByteArray bytes = l.toUtf8();
    bytes += '\n';
    if (!file_->isOpen() || file_->write(bytes) < 0)
        throw StoreError(QStringLiteral("Não foi possível gravar o script %1: %2").arg(path(), file_->errorString()));
    staged_.append(statement);
    lines_.append(std::move(l));
}

void ScriptFile::close()
{
    file_->close();
}

QList<sql::Statement> ScriptFile::take()
{
    return readBack(true);
}

QList<sql::Statement> ScriptFile::keep()
{
    return readBack(false);
}

QList<sql::Statement> ScriptFile::readBack(bool remove)
{
    file_->close();
    QFile f(path());
    if (taken_ || !f.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Não foi possível ler o script %1: %2").arg(path(), f.errorString()));
    const QByteArray read = f.readAll();
    f.close();
    // Only what this operation wrote runs; anything else means the file was not ours alone.
    if (!holdsExactly(read, lines_))
        throw StoreError(
            QStringLiteral("O script %1 não contém o que foi gravado por esta operação; nada foi gravado").arg(path()));
    if (remove)
        f.remove();
    taken_ = true;
    return staged_;
}

namespace {

// Runs script statements, each distinct text compiled once: a large invoice repeats one
// insert a thousand times, which would otherwise each be parsed anew with its table's triggers.
class StatementRunner {
public:
    explicit StatementRunner(Database& banco) : banco_(banco) {}

    void run(const sql::Statement& statement)
    {
        if (sql::markCount(statement.sql) != statement.values.size())
            throw sql::wrongCount(statement);
        if (banco_.engine() == Engine::SQLite) {
            auto& query = sqlite_[statement.sql];
            if (!query)
                query = std::make_unique<SqliteStatement>(banco_.connection(), statement.sql);
            query->run(statement.values);
            return;
        }
        if (statement.values.isEmpty()) {
            banco_.exec(statement);
            return;
        }
        auto found = server_.find(statement.sql);
        if (found == server_.end())
            found = server_.emplace(statement.sql, std::make_unique<PreparedQuery>(banco_.prepare(statement.sql))).first;
        found->second->run(statement.values);
    }

private:
    Database& banco_;
    std::unordered_map<QString, std::unique_ptr<SqliteStatement>> sqlite_;
    std::unordered_map<QString, std::unique_ptr<PreparedQuery>> server_;
};

}  // namespace

void runStatements(Database& banco, const QList<sql::Statement>& statements, const sql::Statement& guard, int guardRows)
{
    const auto blank = [](const sql::Statement& s) { return s.sql.trimmed().isEmpty(); };
    const bool nothing = std::all_of(statements.cbegin(), statements.cend(), blank);
    if (!guard.sql.isEmpty() && nothing)
        throw StoreError(QStringLiteral("Script vazio: nada foi gravado"));
    Transaction transaction(banco);
    if (!guard.sql.isEmpty() && banco.exec(guard).numRowsAffected() != guardRows)
        throw StateChanged();
    StatementRunner runner(banco);
    for (const sql::Statement& s : statements)
        if (!blank(s))
            runner.run(s);
    transaction.commit();
}

void executascript(Database& banco, ScriptFile& script, const sql::Statement& guard, int guardRows)
{
    runStatements(banco, script.take(), guard, guardRows);
}

void executascriptMantido(Database& banco, ScriptFile& script)
{
    runStatements(banco, script.keep());
}

QString purchaseScript(int numero, const QDateTime& at)
{
    return QStringLiteral("compra_%1_%2.txt").arg(zeros(numero, 9), at.toString(QStringLiteral("yyyyMMddHHmmsszzz")));
}

QString productScript(int codigo, const QDateTime& at)
{
    return QStringLiteral("prod_%1_%2.txt").arg(zeros(codigo, 9), at.toString(QStringLiteral("yyyyMMddHHmmsszzz")));
}

QString postingScript(int numero, const QDateTime& at)
{
    return QStringLiteral("baixa_compra_%1_%2.txt")
        .arg(QString::number(numero), at.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss-zzz")));
}

QString billingScript(const QDateTime& at)
{
    return QStringLiteral("baixar_compra_%1.txt").arg(at.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss-zzz")));
}

}  // namespace store
