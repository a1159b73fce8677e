// status CHAVE: the invoice's standing as its issuer state's authority tells it (cached a
// few minutes), with the protocol that gave it.
#include "app/cli/CliPrompts.h"
#include "app/cli/Command.h"

#include "inbox/status/ConsultaSituacao.h"
#include "parties/queries/A1Certificate.h"
#include "parties/queries/QueryError.h"
#include "store/session/Tdm.h"

namespace {

const char* const usage = "status CHAVE";

int status(cli::Context& c)
{
    if (c.args.size() != 1) {
        c.err << "status: use " << usage << "\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    cli::CliPrompts prompts(c.err, cli::CliPrompts::Answer::No);
    parties::queries::NfeSettings nfe;
    parties::queries::configuranfe(dm.banco(), c.workdir, nfe);
    parties::queries::A1Certificate certificado;
    try {
        const inbox::StatusAnswer r =
            inbox::queryStatus(dm.banco(), nfe, certificado, prompts, c.args.first().trimmed());
        c.out << inbox::statusName(r.situacao);
        if (!r.protocolo.isEmpty())
            c.out << ' ' << r.protocolo;
        c.out << "\n";
        return cli::Success;
    } catch (const parties::queries::QueryError& e) {
        c.err << e.texto() << "\n";
        return cli::Refused;
    }
}

const cli::Registration registration(QStringLiteral("status"), QString::fromUtf8(usage), status);

}  // namespace
