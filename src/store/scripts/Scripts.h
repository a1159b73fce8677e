#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

namespace store {

class Database;

// A change of several rows is staged as a script of one statement per line in the temp
// folder, then run as one transaction: all of it or nothing.

// Appends the statement as one line to the script, creating the file when missing.
void gravascript(const QString& tempFolder, const QString& statement, const QString& scriptName);

// A script being written by one operation: the file stays open between statements.
class ScriptFile {
public:
    ScriptFile(const QString& tempFolder, const QString& scriptName);
    // gravascript: one statement, one line.
    void add(const QString& statement);
    // Flushes and closes the file, ready for executascript.
    void close();
    const QString& name() const { return name_; }

private:
    QString name_;
    std::unique_ptr<QFile> file_;
};

// Reads and deletes the script, then runs its statements in order in one transaction.
// Any failure rolls everything back and throws StoreError with the engine's message.
void executascript(Database& banco, const QString& tempFolder, const QString& scriptName);

// Script names of the operations that stage their statements.
QString scriptCompra(int numero, const QDateTime& at = QDateTime::currentDateTime());
QString scriptProduto(int codigo, const QDateTime& at = QDateTime::currentDateTime());
QString scriptBaixaCompra(int numero, const QDateTime& at = QDateTime::currentDateTime());

}  // namespace store
