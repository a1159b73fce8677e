// verify ARQUIVO: whether an invoice's signature matches its content, and who signed it.
#include "app/cli/Command.h"

#include "inbox/signature/VerificaAssinatura.h"

#include <QFile>

namespace {

const char* const usage = "verify ARQUIVO";

int runVerify(cli::Context& ctx)
{
    if (ctx.args.size() != 1) {
        ctx.err << "usage: talvora-cli " << usage << "\n";
        return cli::UsageError;
    }
    QFile file(ctx.args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        ctx.err << "Não foi possível ler o arquivo " << ctx.args.first() << ": " << file.errorString() << "\n";
        return cli::Refused;
    }
    const inbox::SignatureCheck v = inbox::verifySignature(file.readAll());
    ctx.out << "assinatura=" << inbox::signatureName(v.estado) << "\n";
    if (!v.titular.isEmpty()) {
        ctx.out << "cnpj=" << v.cnpj << "\n";
        ctx.out << "titular=" << v.titular << "\n";
        ctx.out << "valido_de=" << v.validoDe.toString(QStringLiteral("dd/MM/yyyy")) << "\n";
        ctx.out << "valido_ate=" << v.validoAte.toString(QStringLiteral("dd/MM/yyyy")) << "\n";
    }
    if (v.estado == inbox::Assinatura::NaoConfere)
        ctx.out << "motivo=" << v.motivo << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("verify"), QString::fromUtf8(usage), runVerify);

}  // namespace
