// inbox event CHAVE ciencia|confirmacao|desconhecimento|nao-realizada [--reason TEXTO]: one
// recipient event sent to the national service; the answer printed.
#include "app/cli/Command.h"

#include "inbox/events/EnviaEvento.h"
#include "store/session/Tdm.h"

#include <map>

namespace {

const char* const usage = "inbox event CHAVE ciencia|confirmacao|desconhecimento|nao-realizada [--reason TEXTO]";

const std::map<QString, inbox::EventKind>& tipos()
{
    // Built once on the first call. The keys are the exact, case-sensitive spellings accepted on
    // the command line.
    static const std::map<QString, inbox::EventKind> t{
        {QStringLiteral("ciencia"), inbox::EventKind::Ciencia},
        {QStringLiteral("confirmacao"), inbox::EventKind::Confirmacao},
        {QStringLiteral("desconhecimento"), inbox::EventKind::Desconhecimento},
        {QStringLiteral("nao-realizada"), inbox::EventKind::NaoRealizada},
    };
    return t;
}

int runEvent(cli::Context& c)
{
    // --reason is taken out first, so exactly CHAVE and the event name must remain. An event name
    // that is not in the map gives the usage message.
    const QString justificativa = c.takeOption(QStringLiteral("--reason"));
    if (c.args.size() != 2 || !tipos().count(c.args.at(1))) {
        c.err << "usage: talvora-cli " << usage << "\n";
        return cli::UsageError;
    }
    const inbox::EventKind tipo = tipos().at(c.args.at(1));
    // A reason given with any other event is a usage error. nao-realizada with no reason passes
    // this check.
    if (!justificativa.isEmpty() && tipo != inbox::EventKind::NaoRealizada) {
        c.err << "--reason só vale para nao-realizada\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    const inbox::EventAnswer r = inbox::sendRecipientEvent(dm.banco(), c.args.at(0), tipo, justificativa);
    // cstat and motivo go to standard output whether or not the event was registered; protocolo is
    // printed only when registrado is set.
    c.out << "cstat=" << r.cStat << "\n";
    c.out << "motivo=" << r.motivo << "\n";
    if (!r.registrado) {
        c.err << "Evento não registrado: " << r.cStat << " - " << r.motivo << "\n";
        return cli::Refused;
    }
    c.out << "protocolo=" << r.protocolo << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("inbox event"), QString::fromUtf8(usage), runEvent);

}  // namespace
