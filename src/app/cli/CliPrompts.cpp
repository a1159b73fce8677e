#include "app/cli/CliPrompts.h"

#include <QProcessEnvironment>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace cli {

// TALVORA_CERT_PW, or asked on the terminal without echo; empty when neither.
QString certificatePasswordOf()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.contains(QStringLiteral("TALVORA_CERT_PW")))
        return env.value(QStringLiteral("TALVORA_CERT_PW"));
    if (!isatty(STDIN_FILENO))
        return {};
    std::fputs("Senha do certificado A1: ", stderr);
    std::fflush(stderr);
    termios before{};
    tcgetattr(STDIN_FILENO, &before);
    termios silent = before;
    silent.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, stdin) != nullptr;
    tcsetattr(STDIN_FILENO, TCSANOW, &before);
    std::fputs("\n", stderr);
    return read ? QString::fromUtf8(line).chopped(QString::fromUtf8(line).endsWith(QLatin1Char('\n')) ? 1 : 0)
                : QString();
}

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

std::optional<QString> CliPrompts::askSecret(const QString& question)
{
    (void)question;
    const QString senha = certificatePasswordOf();
    if (senha.isEmpty())
        return std::nullopt;
    return senha;
}

}  // namespace cli
