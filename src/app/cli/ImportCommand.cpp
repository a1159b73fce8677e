#include "app/cli/CliPrompts.h"
#include "app/cli/CliSignIn.h"
#include "app/cli/Command.h"
#include "app/cli/ImportOutcome.h"

#include "store/session/Tdm.h"
#include "intake/import/ImportaNfe.h"
#include "intake/import/ProgramImportServices.h"

#include <QFileInfo>

namespace {

int import(cli::Context& c)
{
    const auto answer = cli::takeAnswer(c);
    if (c.args.size() != 1) {
        c.err << "import: use import ARQUIVO [--yes|--no]\n";
        return cli::UsageError;
    }
    const QString arquivo = QFileInfo(c.args.first()).absoluteFilePath();
    store::Tdm dm(c.workdir);
    cli::CliPrompts prompts(c.err, answer);
    const intake::ImportResult result =
        intake::importanfe(dm.workspace(), prompts, intake::programImportServices(dm), arquivo, 0, 0, 0);
    return cli::importOutcome(c, dm, result);
}

const cli::Registration registration(QStringLiteral("import"), QStringLiteral("import ARQUIVO [--yes|--no]"), import);

}  // namespace
