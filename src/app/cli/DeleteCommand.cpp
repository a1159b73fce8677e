#include "app/cli/CliSignIn.h"

#include "purchases/common/OperationLog.h"
#include "purchases/reversal/ApagaCompra.h"
#include "store/session/Tdm.h"

namespace {

int remove(cli::Context& c)
{
    const auto answer = cli::takeAnswer(c);
    cli::Session session(c);
    const auto numero = c.args.size() == 1 ? cli::numberArgument(c.args.first()) : std::nullopt;
    if (!numero) {
        c.err << "delete: use delete NUMERO [--yes|--no] [--user NOME]\n";
        return cli::UsageError;
    }
    if (!session.abre())
        return cli::Refused;
    cli::CliPrompts prompts(c.err, answer);
    store::Tdm& dm = session.dm();
    return purchases::apagacompra(dm.workspace(), purchases::OperationLog(dm), prompts, *numero) ? cli::Success
                                                                                                 : cli::Refused;
}

const cli::Registration registration(QStringLiteral("delete"),
                                     QStringLiteral("delete NUMERO [--yes|--no] [--user NOME]"), remove);

}  // namespace
