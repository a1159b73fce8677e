/*
 * Implements post. It takes the --yes/--no answer, requires one purchase number, and signs in
 * through the session. It then builds fiscal services with an A1 certificate and the prompts, and
 * calls baixar with a permission check that goes through the session. The resulting movement is
 * printed; an empty result exits Refused.
 */
#include "app/cli/CliSignIn.h"

#include "parties/queries/A1Certificate.h"
#include "purchases/posting/Baixar.h"
#include "store/session/Tdm.h"

namespace {

int post(cli::Context& c)
{
    // The answer and the Session are set up before the argument count is checked, so their options
    // are no longer in c.args when the single number is expected.
    const auto answer = cli::takeAnswer(c);
    cli::Session session(c);
    const auto numero = c.args.size() == 1 ? cli::numberArgument(c.args.first()) : std::nullopt;
    if (!numero) {
        c.err << "post: use post NUMERO [--yes|--no] [--user NOME]\n";
        return cli::UsageError;
    }
    // The number is checked before the session opens, so a usage error never asks for sign-in.
    if (!session.abre())
        return cli::Refused;
    cli::CliPrompts prompts(c.err, answer);
    parties::queries::A1Certificate certificado;
    const purchases::FiscalServices fiscais =
        purchases::storeServices(session.dm().banco(), c.workdir, certificado, prompts);
    const auto movimento = purchases::baixar(session.dm().workspace(), prompts,
                                             [&](int acesso) { return session.temacesso(acesso); }, *numero,
                                             false, fiscais);
    // An empty result from baixar means nothing was posted.
    if (!movimento)
        return cli::Refused;
    c.out << *movimento << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("post"), QStringLiteral("post NUMERO [--yes|--no] [--user NOME]"),
                                     post);

}  // namespace
