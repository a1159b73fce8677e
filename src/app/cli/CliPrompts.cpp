#include "app/cli/CliPrompts.h"

#include <cstdio>
#include <unistd.h>

namespace cli {

void CliPrompts::inform(const QString& message)
{
    err_ << message << "\n";
    err_.flush();
}

bool CliPrompts::ask(const QString& question)
{
    if (answer_ != Answer::Ask)
        return answer_ == Answer::Yes;
    if (!isatty(STDIN_FILENO)) {
        err_ << question << " (answered no: use --yes)\n";
        err_.flush();
        return false;
    }
    err_ << question << " [s/N] ";
    err_.flush();
    QTextStream in(stdin);
    const QString reply = in.readLine().trimmed().toLower();
    return reply == QLatin1String("s") || reply == QLatin1String("sim") || reply == QLatin1String("y");
}

}  // namespace cli
