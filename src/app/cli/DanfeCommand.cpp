#include "app/cli/Command.h"

#include "reports/danfe/Imprimedanfe.h"
#include "reports/danfe/XmlCompra.h"
#include "reports/engine/PdfOutput.h"
#include "store/session/Tdm.h"

#include <QFile>

namespace {

const QString danfeUsage = QStringLiteral("danfe NUMERO --pdf ARQUIVO | danfe --xml ARQUIVO.xml --pdf ARQUIVO");
const QString saveUsage = QStringLiteral("save-xml NUMERO ARQUIVO");

std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int refused(cli::Context& c, const QString& why)
{
    c.err << why << "\n";
    return cli::Refused;
}

reports::danfe::Danfe fromFile(const QString& xml)
{
    QFile file(xml);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, reports::danfe::semXml};
    return reports::danfe::danfeDoXml(file.readAll());
}

// A purchase's DANFE, or any invoice file's, as a PDF file.
int danfe(cli::Context& c)
{
    const QString pdf = c.takeOption(QStringLiteral("--pdf"));
    const QString xml = c.takeOption(QStringLiteral("--xml"));
    const auto numero = c.args.size() == 1 ? number(c.args.first()) : std::nullopt;
    if (pdf.isEmpty() || (xml.isEmpty() == !numero) || (!xml.isEmpty() && !c.args.isEmpty()))
        return (c.err << "danfe: use " << danfeUsage << "\n", cli::UsageError);
    reports::danfe::Danfe d;
    if (xml.isEmpty()) {
        store::Tdm dm(c.workdir);
        d = reports::danfe::danfeDaCompra(dm, *numero);
    } else {
        d = fromFile(xml);
    }
    if (!d.danfe)
        return refused(c, d.recusa);
    reports::writePdf(d.danfe->report, d.danfe->rows, pdf);
    return cli::Success;
}

// The purchase's kept NF-e, byte for byte.
int saveXml(cli::Context& c)
{
    const auto numero = c.args.size() == 2 ? number(c.args.first()) : std::nullopt;
    if (!numero)
        return (c.err << "save-xml: use " << saveUsage << "\n", cli::UsageError);
    store::Tdm dm(c.workdir);
    const QString falha = reports::danfe::salvaxml(dm, *numero, c.args.at(1));
    return falha.isEmpty() ? cli::Success : refused(c, falha);
}

const cli::Registration danfeRegistration(QStringLiteral("danfe"), danfeUsage, danfe);
const cli::Registration saveRegistration(QStringLiteral("save-xml"), saveUsage, saveXml);

}  // namespace
