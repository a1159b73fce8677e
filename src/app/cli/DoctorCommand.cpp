#include "app/cli/Command.h"
#include "app/cli/WorkstationChecks.h"

#include <QProcessEnvironment>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// TALVORA_CERT_PW, or asked on the terminal without echo; empty when neither.
QString certificatePassword()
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

int doctor(cli::Context& c)
{
    if (!c.args.isEmpty()) {
        c.err << "doctor: use doctor\n";
        return cli::UsageError;
    }
    cli::doctor::Options options;
    options.workdir = c.workdir;
    options.senhaCertificado = certificatePassword;
    bool all = true;
    for (const cli::doctor::Check& check : cli::doctor::checkWorkstation(options)) {
        c.out << (check.ok ? "ok    " : "falha ") << check.nome << ": " << check.texto << "\n";
        all = all && check.ok;
    }
    return all ? cli::Success : cli::Refused;
}

const cli::Registration registration(QStringLiteral("doctor"), QStringLiteral("doctor"), doctor);

}  // namespace
