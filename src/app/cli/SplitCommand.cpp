#include "app/cli/CliSignIn.h"

#include "purchases/installments/Desdobrar.h"
#include "store/session/Tdm.h"

namespace {

int split(cli::Context& c)
{
    cli::Session session(c);
    const auto numero = c.args.size() == 2 ? cli::numberArgument(c.args.at(0)) : std::nullopt;
    const auto plano = c.args.size() == 2 ? cli::numberArgument(c.args.at(1)) : std::nullopt;
    if (!numero || !plano) {
        c.err << "split: use split NUMERO PLANO [--user NOME]\n";
        return cli::UsageError;
    }
    if (!session.abre())
        return cli::Refused;
    if (!purchases::desdobrar(session.dm().workspace(), *numero, *plano)) {
        c.err << "Compra ou plano de pagamento não encontrado\n";
        return cli::Refused;
    }
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("split"), QStringLiteral("split NUMERO PLANO [--user NOME]"), split);

}  // namespace
