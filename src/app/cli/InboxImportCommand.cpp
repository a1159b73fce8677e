// inbox import CHAVE: the inbox's full invoice imported as INS - Novo imports a file; prints
// the purchase number.
#include "app/cli/CliPrompts.h"
#include "app/cli/CliSignIn.h"
#include "app/cli/Command.h"
#include "app/cli/ImportOutcome.h"

#include "intake/import/ImportaDaCaixa.h"
#include "intake/import/ProgramImportServices.h"
#include "store/session/Tdm.h"

namespace {

const char* const usage = "inbox import CHAVE [--yes|--no]";

int importaDaCaixa(cli::Context& c)
{
    // The answer option is taken before the argument count is checked, so --yes or --no never
    // counts as the key. It becomes the prompts' default answer.
    const auto answer = cli::takeAnswer(c);
    if (c.args.size() != 1) {
        c.err << "inbox import: use " << usage << "\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    cli::CliPrompts prompts(c.err, answer);
    const intake::ImportResult result = intake::importaDaCaixa(
        dm.workspace(), prompts, intake::programImportServices(dm),
        [&dm](const QString& relativo) { return intake::readKeptCopy(dm, relativo); }, c.args.first().trimmed());
    // importOutcome turns the import result into the printed output and the exit code.
    return cli::importOutcome(c, dm, result);
}

const cli::Registration registration(QStringLiteral("inbox import"), QString::fromUtf8(usage), importaDaCaixa);

}  // namespace
