#include "store/scripts/Scripts.h"

#include "store/helpers/Text.h"
#include "store/scripts/LiftedStatement.h"
#include "store/sql/Database.h"
#include "store/sql/StoreError.h"
#include "store/sql/Transaction.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <unordered_map>

namespace store {

namespace {

QString scriptPath(const QString& tempFolder, const QString& scriptName)
{
    return QDir(tempFolder).filePath(scriptName);
}

}  // namespace

ScriptFile::ScriptFile(const QString& tempFolder, const QString& scriptName)
    : name_(scriptName), file_(std::make_unique<QFile>(scriptPath(tempFolder, scriptName)))
{
    QDir().mkpath(tempFolder);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Append))
        throw StoreError(
            QStringLiteral("Não foi possível gravar o script %1: %2").arg(file_->fileName(), file_->errorString()));
}

void ScriptFile::add(const QString& statement)
{
    QString line = statement;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    line += QLatin1Char('\n');
    if (file_->write(line.toUtf8()) < 0)
        throw StoreError(
            QStringLiteral("Não foi possível gravar o script %1: %2").arg(file_->fileName(), file_->errorString()));
}

void ScriptFile::close()
{
    file_->close();
}

void gravascript(const QString& tempFolder, const QString& statement, const QString& scriptName)
{
    ScriptFile script(tempFolder, scriptName);
    script.add(statement);
}

QStringList readScript(const QString& tempFolder, const QString& scriptName)
{
    QFile f(scriptPath(tempFolder, scriptName));
    if (!f.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Não foi possível ler o script %1: %2").arg(f.fileName(), f.errorString()));
    const QString text = QString::fromUtf8(f.readAll());
    f.close();
    f.remove();
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

namespace {

// Runs script statements; on SQLite, statements that differ only in their values are
// compiled once (a large invoice's items would otherwise each be parsed anew, with the
// triggers of their table).
class StatementRunner {
public:
    explicit StatementRunner(Database& banco) : banco_(banco) {}

    void run(const QString& statement)
    {
        if (banco_.engine() != Engine::SQLite) {
            banco_.exec(statement);
            return;
        }
        const auto lifted = liftLiterals(statement);
        PreparedQuery* query = lifted ? prepared(lifted->sql) : nullptr;
        if (query)
            query->run(lifted->values);
        else
            banco_.exec(statement);
    }

private:
    PreparedQuery* prepared(const QString& sql)
    {
        auto found = cache_.find(sql);
        if (found == cache_.end()) {
            std::unique_ptr<PreparedQuery> query;
            try {
                query = std::make_unique<PreparedQuery>(banco_.connection(), sql);
            } catch (const StoreError&) {
                // Not every literal may become a parameter: such a statement runs as it stands.
            }
            found = cache_.emplace(sql, std::move(query)).first;
        }
        return found->second.get();
    }

    Database& banco_;
    std::unordered_map<QString, std::unique_ptr<PreparedQuery>> cache_;
};

}  // namespace

void runStatements(Database& banco, const QStringList& statements, const QString& guard)
{
    Transaction transaction(banco);
    if (!guard.isEmpty() && banco.exec(guard).numRowsAffected() != 1)
        throw StateChanged();
    StatementRunner runner(banco);
    for (const QString& s : statements)
        if (!s.trimmed().isEmpty())
            runner.run(s);
    transaction.commit();
}

void executascript(Database& banco, const QString& tempFolder, const QString& scriptName)
{
    runStatements(banco, readScript(tempFolder, scriptName));
}

QString scriptCompra(int numero, const QDateTime& at)
{
    return QStringLiteral("compra_%1_%2.txt").arg(zeros(numero, 9), at.toString(QStringLiteral("yyyyMMddHHmmsszzz")));
}

QString scriptProduto(int codigo, const QDateTime& at)
{
    return QStringLiteral("prod_%1_%2.txt").arg(zeros(codigo, 9), at.toString(QStringLiteral("yyyyMMddHHmmsszzz")));
}

QString scriptBaixaCompra(int numero, const QDateTime& at)
{
    return QStringLiteral("baixa_compra_%1_%2.txt")
        .arg(QString::number(numero), at.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss-zzz")));
}

}  // namespace store
