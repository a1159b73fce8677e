/*
 * Implements reverse. Once the answer and session options are taken, it requires one purchase
 * number and opens the session. It checks that the purchase's status is "B", then calls estornar
 * with an operation log, the prompts and a permission check through the session. An Unchanged
 * outcome exits Refused.
 */
#include "app/cli/CliSignIn.h"

#include "purchases/common/OperationLog.h"
#include "purchases/lookups/SituacaoCompra.h"
#include "store/session/Tdm.h"
#include "purchases/reversal/Estornar.h"

namespace {

int reverse(cli::Context& c)
{
    const auto answer = cli::takeAnswer(c);
    cli::Session session(c);
    const auto numero = c.args.size() == 1 ? cli::numberArgument(c.args.first()) : std::nullopt;
    if (!numero) {
        c.err << "reverse: use reverse NUMERO [--yes|--no] [--user NOME]\n";
        return cli::UsageError;
    }
    if (!session.abre())
        return cli::Refused;
    // Only status "B" is reversed. Any other status and a missing purchase both get the same
    // message.
    if (purchases::purchaseStatus(session.dm().banco(), *numero) != QStringLiteral("B")) {
        c.err << QStringLiteral("Compra %1 não encontrada entre as compras baixadas.\n").arg(*numero);
        return cli::Refused;
    }
    cli::CliPrompts prompts(c.err, answer);
    const auto r = purchases::estornar(session.dm().workspace(), purchases::OperationLog(session.dm()), prompts,
                                       [&](int acesso) { return session.temacesso(acesso); }, *numero);
    // Any outcome other than Unchanged counts as success.
    return r == purchases::ReversalOutcome::Unchanged ? cli::Refused : cli::Success;
}

const cli::Registration registration(QStringLiteral("reverse"),
                                     QStringLiteral("reverse NUMERO [--yes|--no] [--user NOME]"), reverse);

}  // namespace
