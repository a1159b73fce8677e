#include "app/cli/CliPrompts.h"
#include "app/cli/Command.h"
#include "app/cli/WorkstationChecks.h"

namespace {

int doctor(cli::Context& c)
{
    if (!c.args.isEmpty()) {
        c.err << "doctor: use doctor\n";
        return cli::UsageError;
    }
    cli::doctor::Options options;
    options.workdir = c.workdir;
    options.senhaCertificado = cli::certificatePasswordOf;
    bool all = true;
    for (const cli::doctor::Check& check : cli::doctor::checkWorkstation(options)) {
        c.out << (check.ok ? "ok    " : "falha ") << check.nome << ": " << check.texto << "\n";
        all = all && check.ok;
    }
    return all ? cli::Success : cli::Refused;
}

const cli::Registration registration(QStringLiteral("doctor"), QStringLiteral("doctor"), doctor);

}  // namespace
