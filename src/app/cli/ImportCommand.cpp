#include "app/cli/CliPrompts.h"
#include "app/cli/Command.h"

#include "store/session/Tdm.h"
#include "intake/import/ImportSettings.h"
#include "intake/import/ImportaNfe.h"
#include "intake/import/ProgramImportServices.h"
#include "intake/registration/CadastraProduto.h"

#include <QFileInfo>

namespace {

cli::CliPrompts::Answer answerFrom(cli::Context& c)
{
    if (c.takeFlag(QStringLiteral("--yes")))
        return cli::CliPrompts::Answer::Yes;
    if (c.takeFlag(QStringLiteral("--no")))
        return cli::CliPrompts::Answer::No;
    return cli::CliPrompts::Answer::Ask;
}

int import(cli::Context& c)
{
    const auto answer = answerFrom(c);
    if (c.args.size() != 1) {
        c.err << "import: use import ARQUIVO [--yes|--no]\n";
        return cli::UsageError;
    }
    const QString arquivo = QFileInfo(c.args.first()).absoluteFilePath();
    store::Tdm dm(c.workdir);
    cli::CliPrompts prompts(c.err, answer);
    const intake::ImportResult result =
        intake::importanfe(dm.workspace(), prompts, intake::programImportServices(dm), arquivo, 0, 0, 0);
    if (!result.ok)
        return cli::Refused;
    if (intake::ImportSettings::read(dm.banco()).cadastrarAutomatico)
        intake::cadastraItensSemProduto(dm.workspace(), result.numero);
    c.out << result.numero << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("import"), QStringLiteral("import ARQUIVO [--yes|--no]"), import);

}  // namespace
