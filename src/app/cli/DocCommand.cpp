// doc TYPE VALUE [UF]: checks one document with the validator.
#include "app/cli/Command.h"

#include "store/documents/DocumentValidator.h"

#include <optional>

namespace {

using store::documents::DocType;

const char* const usage = "doc TYPE VALUE [UF]   TYPE: cnpj, cpf, ie (needs UF), cep, gtin";

std::optional<DocType> typeNamed(const QString& name)
{
    const QString key = name.toLower();
    if (key == QLatin1String("cnpj"))
        return store::documents::docCNPJ;
    if (key == QLatin1String("cpf"))
        return store::documents::docCPF;
    if (key == QLatin1String("ie"))
        return store::documents::docInscEst;
    if (key == QLatin1String("cep"))
        return store::documents::docCEP;
    if (key == QLatin1String("gtin"))
        return store::documents::docGTIN;
    return std::nullopt;
}

int runDoc(cli::Context& ctx)
{
    const QStringList& args = ctx.args;
    const std::optional<DocType> type = args.isEmpty() ? std::nullopt : typeNamed(args.first());
    const qsizetype wanted = type == store::documents::docInscEst ? 3 : 2;
    if (!type || args.size() != wanted) {
        ctx.err << "usage: talvora-cli " << usage << "\n";
        return cli::UsageError;
    }

    const store::documents::DocumentCheck check =
        store::documents::validadocumento(*type, args.at(1), wanted == 3 ? args.at(2) : QString());
    if (!check.valid) {
        ctx.out << "invalid\n";
        ctx.err << check.message << "\n";
        return cli::Refused;
    }
    ctx.out << "valid\n" << check.formatted << "\n";
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("doc"), QString::fromLatin1(usage), runDoc);

}  // namespace
