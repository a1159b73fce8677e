#pragma once

#include "store/sql/Statement.h"
#include "store/sql/StoreError.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace store {

class Database;

// A change of several rows is staged as a script of one statement per line in the temp
// folder, then run as one transaction: all of it or nothing. The file is SQL text, for the
// programs that read it; what runs is the statements themselves, their values bound.

// A script being written by one operation. Its file belongs to this operation alone: it
// is created new, never appended to, and when its name is taken (another process staging
// in the same working folder at the same millisecond, or a left-over) a suffix "_2", "_3"…
// before ".txt" makes it unique. The statements are kept in memory too, so that running
// the script runs exactly what was staged.
class ScriptFile {
public:
    ScriptFile(const QString& tempFolder, const QString& scriptName);
    // A script never run leaves no file behind.
    ~ScriptFile();
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    // gravascript: one statement, one line (its literal text).
    void add(const sql::Statement& statement);
    // Flushes and closes the file, ready to be run.
    void close();
    // The name the file was created under: the one asked for, or it with a suffix.
    const QString& name() const { return name_; }
    // Reads the file back and deletes it; the staged statements, in order. A file that is
    // missing or holds anything but what was written here is refused (StoreError).
    QList<sql::Statement> take();
    // The same reading, but the file stays where it is, as a record of what ran.
    QList<sql::Statement> keep();

private:
    QString path() const;
    QList<sql::Statement> readBack(bool remove);

    QString folder_;
    QString name_;
    std::unique_ptr<QFile> file_;
    QList<sql::Statement> staged_;
    QStringList lines_;  // what the file holds, line by line
    bool taken_ = false;
};

// Reads back and deletes the script, then runs its statements in order in one transaction
// (behind `guard` when given, see runStatements). Any failure rolls everything back and
// throws StoreError with the engine's message.
void executascript(Database& banco, ScriptFile& script, const sql::Statement& guard = {}, int guardRows = 1);
// The same run, leaving the file in the temp folder.
void executascriptMantido(Database& banco, ScriptFile& script);

// Thrown when a guarded run's guard did not change exactly the rows it meant to: the data is no longer
// in the state the operation needs (another workstation got there first). Nothing is kept.
class StateChanged : public StoreError {
public:
    StateChanged() : StoreError(QStringLiteral("Os dados foram alterados por outra estação; nada foi gravado")) {}
};

// Runs the statements in order in one transaction; any failure rolls them all back.
// A `guard` runs first and must change exactly `guardRows` rows, else StateChanged. Row locks
// make a second workstation wait on the guard and then find less to change. A guard never
// commits alone: with no statement to go with it, the run is refused (StoreError).
void runStatements(Database& banco, const QList<sql::Statement>& statements, const sql::Statement& guard = {},
                   int guardRows = 1);

// Script names of the operations that stage their statements.
QString purchaseScript(int numero, const QDateTime& at = QDateTime::currentDateTime());
QString productScript(int codigo, const QDateTime& at = QDateTime::currentDateTime());
QString postingScript(int numero, const QDateTime& at = QDateTime::currentDateTime());
QString billingScript(const QDateTime& at = QDateTime::currentDateTime());

}  // namespace store
