#pragma once

#include "store/sql/StoreError.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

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

// The statements of a staged script, one per line; the file is deleted once read.
QStringList readScript(const QString& tempFolder, const QString& scriptName);

// Thrown when a guarded run's guard did not change exactly one row: the data is no longer
// in the state the operation needs (another workstation got there first). Nothing is kept.
class StateChanged : public StoreError {
public:
    StateChanged() : StoreError(QStringLiteral("Os dados foram alterados por outra estação; nada foi gravado")) {}
};

// Runs the statements in order in one transaction; any failure rolls them all back.
// A `guard` runs first and must change exactly one row, else StateChanged. Row locks make a
// second workstation wait on the guard and then find nothing to change.
void runStatements(Database& banco, const QStringList& statements, const QString& guard = {});

// Script names of the operations that stage their statements.
QString scriptCompra(int numero, const QDateTime& at = QDateTime::currentDateTime());
QString scriptProduto(int codigo, const QDateTime& at = QDateTime::currentDateTime());
QString scriptBaixaCompra(int numero, const QDateTime& at = QDateTime::currentDateTime());

}  // namespace store
