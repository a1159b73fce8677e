// inbox import CHAVE: the inbox's full invoice imported as INS - Novo imports a file; prints
// the purchase number.
#include "app/cli/CliPrompts.h"
#include "app/cli/Command.h"

#include "intake/import/ImportSettings.h"
#include "intake/import/ImportaDaCaixa.h"
#include "intake/import/ProgramImportServices.h"
#include "intake/registration/CadastraProduto.h"
#include "store/files/DataFiles.h"
#include "store/files/DataPaths.h"
#include "store/services/ServiceAccess.h"
#include "store/session/Tdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const usage = "inbox import CHAVE [--yes|--no]";

// The kept copy below the data folder, through the relay when the data is remote.
QByteArray copiaGuardada(store::Tdm& dm, const QString& relativo)
{
    const QFileInfo caminho(relativo);
    if (!store::files::validFileName(caminho.fileName()))
        return {};
    if (dm.isRemote()) {
        // The relay carries text; the invoice went to it as UTF-8.
        const auto acesso =
            store::services::fileAccess(dm, store::services::ServiceSettings::read(dm.workingFolder()));
        return store::files::lertexto(acesso, QDir(acesso.pastadados).filePath(caminho.path()), caminho.fileName())
            .toUtf8();
    }
    const auto arquivo = store::files::insideFolder(dm.pastadados(), relativo);
    QFile file(arquivo.value_or(QString()));
    return arquivo && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int importaDaCaixa(cli::Context& c)
{
    auto answer = cli::CliPrompts::Answer::Ask;
    if (c.takeFlag(QStringLiteral("--yes")))
        answer = cli::CliPrompts::Answer::Yes;
    else if (c.takeFlag(QStringLiteral("--no")))
        answer = cli::CliPrompts::Answer::No;
    if (c.args.size() != 1) {
        c.err << "inbox import: use " << usage << "\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    cli::CliPrompts prompts(c.err, answer);
    const intake::ImportResult result = intake::importaDaCaixa(
        dm.workspace(), prompts, intake::programImportServices(dm),
        [&dm](const QString& relativo) { return copiaGuardada(dm, relativo); }, c.args.first().trimmed());
    if (!result.ok)
        return cli::Refused;
    if (intake::ImportSettings::read(dm.banco()).cadastrarAutomatico)
        intake::cadastraItensSemProduto(dm.workspace(), result.numero);
    c.out << result.numero << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("inbox import"), QString::fromUtf8(usage), importaDaCaixa);

}  // namespace
