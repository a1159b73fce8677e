#include "app/cli/Command.h"

#include "catalogue/fiscal/Buscacest.h"
#include "store/session/Tdm.h"

namespace {

// The CEST of an NCM; several candidates are listed in the refusal, as no one is there to choose.
int cest(cli::Context& c)
{
    if (c.args.size() != 1) {
        c.err << "cest: use cest NCM\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    QStringList several;
    const QString found = catalogue::buscacest(dm.banco(), c.args.first(), [&](const QList<catalogue::CestCandidate>& all) {
        for (const catalogue::CestCandidate& candidate : all)
            several << candidate.cest;
        return std::optional<QString>();
    });
    if (!found.isEmpty()) {
        c.out << found << "\n";
        return cli::Success;
    }
    if (!several.isEmpty())
        c.err << QStringLiteral("Mais de um CEST para o NCM %1: %2\n").arg(c.args.first(), several.join(QStringLiteral(", ")));
    else
        c.err << QStringLiteral("Este NCM não possui nenhum código CEST para vincular !\n");
    return cli::Refused;
}

const cli::Registration registration(QStringLiteral("cest"), QStringLiteral("cest NCM"), cest);

}  // namespace
