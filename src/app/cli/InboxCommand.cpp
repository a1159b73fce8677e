/*
 * Implements the inbox command. The first argument is taken off and chooses "fetch" or "list";
 * anything else is a usage error. fetch opens the store, builds search options from it, and adds a
 * callback that prints each arriving document as a tab-separated line. It then runs one search
 * with an A1 certificate and prompts that answer No, and prints the round's summary to standard
 * error. list takes its options, checks the state and the dates, then prints the matching inbox
 * rows tab-separated.
 */
#include "app/cli/CliPrompts.h"
#include "app/cli/Command.h"

#include "inbox/fetch/BuscaDocumentos.h"
#include "inbox/fetch/ListaCaixa.h"
#include "intake/import/ProgramImportServices.h"
#include "parties/queries/A1Certificate.h"
#include "store/helpers/Dates.h"
#include "store/session/Tdm.h"

namespace {

// The same text is registered as the command's usage and printed by usageError.
const QString usage =
    QStringLiteral("inbox fetch | inbox list [--state ESTADO] [--from DD/MM/YYYY --to DD/MM/YYYY]");

int usageError(cli::Context& c)
{
    c.err << "inbox: use " << usage << "\n";
    return cli::UsageError;
}

// One allowed round: each document on a line as its batch is stored; whether the round ran,
// waits for the hour or found another workstation querying, on standard error.
int fetch(cli::Context& c)
{
    if (!c.args.isEmpty())
        return usageError(c);
    store::Tdm dm(c.workdir);
    // Prompts default to No, so any question raised during the search is declined without waiting
    // for input.
    cli::CliPrompts prompts(c.err, cli::CliPrompts::Answer::No);
    inbox::SearchOptions opcoes = inbox::storeOptions(dm);
    opcoes.guardaXml = intake::programImportServices(dm).guardaCopia;
    // The callback captures c by reference and flushes after every line, so each document reaches
    // a pipe at once rather than when the search returns.
    opcoes.aoChegar = [&c](const inbox::ArrivedDocument& d) {
        c.out << QStringList{d.chave, d.nsu, d.esquema, d.situacao, d.nomeEmitente}.join(QLatin1Char('\t')) << "\n";
        c.out.flush();
    };
    parties::queries::A1Certificate certificado;
    const inbox::SearchResult resultado = inbox::findDocuments(dm.banco(), opcoes, certificado, prompts);
    c.err << inbox::searchMessage(resultado) << "\n";
    return cli::Success;
}

int list(cli::Context& c)
{
    inbox::InboxFilter filtro;
    // Options are taken before c.args is checked, because takeOption removes them; whatever is
    // left over is a usage error. The state is trimmed and lowercased before it is compared with
    // inboxStatuses.
    filtro.situacao = c.takeOption(QStringLiteral("--state")).trimmed().toLower();
    const QString de = c.takeOption(QStringLiteral("--from"));
    const QString ate = c.takeOption(QStringLiteral("--to"));
    if (!c.args.isEmpty())
        return usageError(c);
    if (!filtro.situacao.isEmpty() && !inbox::inboxStatuses().contains(filtro.situacao)) {
        c.err << "Estado desconhecido: " << filtro.situacao << " (use " << inbox::inboxStatuses().join(QStringLiteral(", "))
              << ").\n";
        return cli::Refused;
    }
    filtro.de = store::dateFromText(de);
    filtro.ate = store::dateFromText(ate);
    // A date that was given but does not parse is refused. A date that was left out stays invalid
    // and is passed on to the filter as such.
    if ((!de.isEmpty() && !filtro.de.isValid()) || (!ate.isEmpty() && !filtro.ate.isValid())) {
        c.err << "Data inválida: use DD/MM/AAAA.\n";
        return cli::Refused;
    }
    // Equal dates are accepted; only a start later than the end is refused, e.g. from the 10th to
    // the 9th of the same month.
    if (filtro.de.isValid() && filtro.ate.isValid() && filtro.de > filtro.ate) {
        c.err << "A data inicial é posterior à final.\n";
        return cli::Refused;
    }
    store::Tdm dm(c.workdir);
    for (const inbox::InboxRow& l : inbox::inboxList(dm.banco(), filtro))
        c.out << QStringList{l.chave, l.nsu, l.situacao, l.cnpjEmitente, l.nomeEmitente, l.emissao, l.valor.asShown(2)}
                     .join(QLatin1Char('\t'))
              << "\n";
    return cli::Success;
}

int inboxCommand(cli::Context& c)
{
    // takeFirst removes the subcommand, so fetch and list see only their own arguments.
    if (c.args.isEmpty())
        return usageError(c);
    const QString sub = c.args.takeFirst();
    if (sub == QLatin1String("fetch"))
        return fetch(c);
    if (sub == QLatin1String("list"))
        return list(c);
    return usageError(c);
}

const cli::Registration registration(QStringLiteral("inbox"), usage, inboxCommand);

}  // namespace
