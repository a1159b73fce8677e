#include "app/cli/Command.h"

#include "labels/LabelSettings.h"
#include "labels/RawPrint.h"
#include "reports/danfe/DanfeEtiqueta.h"
#include "reports/danfe/DanfeSimplificado.h"
#include "reports/danfe/Imprimedanfe.h"
#include "reports/danfe/PurchaseXml.h"
#include "reports/engine/PdfOutput.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>

namespace {

const QString danfeUsage = QStringLiteral(
    "danfe NUMERO|--xml ARQUIVO.xml --pdf ARQUIVO | "
    "danfe NUMERO|--xml ARQUIVO.xml --simplificado --pdf ARQUIVO [--largura MM] | "
    "danfe NUMERO|--xml ARQUIVO.xml --simplificado --etiqueta MODELO [--output ARQUIVO | --printer FILA]");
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

std::optional<double> millimetres(const QString& text)
{
    bool ok = false;
    const double mm = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok ? std::optional<double>(mm) : std::nullopt;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw store::StoreError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
}

// The simplified DANFE's labels in the language of label model `modelo`: into a file, or
// to a queue as one raw job, by default the workstation's label printer.
int thermal(cli::Context& c, store::Tdm& dm, const reports::danfe::DanfeScene& cena, int modelo, const QString& output,
            const QString& printer)
{
    if (!output.isEmpty()) {
        writeFile(output, reports::danfe::danfeLabelBytes(cena, labels::readModel(dm.banco(), modelo)));
        return cli::Success;
    }
    const QString fila = printer.isEmpty() ? labels::readLabelSettings(c.workdir).impressoraPorta : printer;
    try {
        reports::danfe::printDanfeLabel(dm.banco(), cena, modelo, fila);
    } catch (const labels::PrinterNotFound& e) {
        c.err << e.message() << "\nInforme a fila com --printer FILA; \"talvora-cli printers\" lista as instaladas.\n";
        return cli::Refused;
    }
    return cli::Success;
}

// A purchase's DANFE, or any invoice file's: the A4 sheets as a PDF file, or the simplified
// DANFE's labels as a PDF file or in a label printer's language.
int danfe(cli::Context& c)
{
    const QString pdf = c.takeOption(QStringLiteral("--pdf"));
    const QString xml = c.takeOption(QStringLiteral("--xml"));
    const bool simplificado = c.takeFlag(QStringLiteral("--simplificado"));
    const QString largura = c.takeOption(QStringLiteral("--largura"));
    const QString etiqueta = c.takeOption(QStringLiteral("--etiqueta"));
    const QString output = c.takeOption(QStringLiteral("--output"));
    const QString printer = c.takeOption(QStringLiteral("--printer"));
    const auto numero = c.args.size() == 1 ? number(c.args.first()) : std::nullopt;
    const auto mm = largura.isEmpty() ? std::optional<double>(reports::danfe::larguraPadraoSimplificado)
                                      : millimetres(largura);
    const auto modelo = etiqueta.isEmpty() ? std::nullopt : number(etiqueta);
    const bool paraEtiquetadora = !etiqueta.isEmpty();
    const bool usage = (pdf.isEmpty() == !paraEtiquetadora) || (xml.isEmpty() == !numero)
                       || (!xml.isEmpty() && !c.args.isEmpty()) || !mm || (!largura.isEmpty() && !simplificado)
                       || (paraEtiquetadora && (!simplificado || !modelo || !largura.isEmpty()))
                       || (!paraEtiquetadora && (!output.isEmpty() || !printer.isEmpty()))
                       || (!output.isEmpty() && !printer.isEmpty());
    if (usage)
        return (c.err << "danfe: use " << danfeUsage << "\n", cli::UsageError);
    if (simplificado && !reports::danfe::refusedWidth(*mm).isEmpty())
        return refused(c, reports::danfe::refusedWidth(*mm));
    // The store: the purchase's invoice, and the label models.
    std::optional<store::Tdm> dm;
    if (numero || paraEtiquetadora)
        dm.emplace(c.workdir);
    const reports::danfe::Danfe d = numero ? reports::danfe::purchaseDanfe(*dm, *numero) : fromFile(xml);
    if (!d.cena)
        return refused(c, d.recusa);
    if (paraEtiquetadora)
        return thermal(c, *dm, *d.cena, *modelo, output, printer);
    const reports::danfe::DanfeReport r =
        simplificado ? reports::danfe::simplifiedDanfe(*d.cena, *mm) : reports::danfe::danfeReport(*d.cena);
    reports::writePdf(r.report, r.rows, pdf);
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
