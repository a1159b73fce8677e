#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace cli {

// What a command receives: its own arguments (without the command name and without
// --workdir), the working folder, and the two output streams.
struct Context {
    QString workdir;
    QStringList args;
    QTextStream& out;  // the result
    QTextStream& err;  // messages

    // Takes "--name VALUE" out of args; empty when absent.
    QString takeOption(const QString& name);
    // Takes "--name" out of args; true when it was there.
    bool takeFlag(const QString& name);
};

// Exit statuses every command uses.
constexpr int Success = 0;
constexpr int Refused = 1;
constexpr int UsageError = 2;

using Handler = std::function<int(Context&)>;

struct Command {
    QString name;
    QString usage;
    Handler run;
};

// Each command file registers itself with one static Registration.
struct Registration {
    Registration(const QString& name, const QString& usage, Handler run);
};

const QList<Command>& commands();

}  // namespace cli
