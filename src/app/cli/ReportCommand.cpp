/*
 * Implements report, which has three kinds: order (one purchase as a PDF), list (posted purchases
 * for a period as a PDF) and conferencia (the receiving slip as a PDF or as label bytes). report
 * takes --pdf first and then dispatches on the first argument; only conferencia can run without
 * --pdf. Each kind checks its own arguments before opening the store, builds the report from the
 * database and the working folder, and writes it with writePdf. Label bytes go to a file or to a
 * queue, which falls back to the configured label printer.
 */
#include "app/cli/Command.h"

#include "labels/Imprimeetiqueta.h"
#include "labels/LabelModel.h"
#include "labels/LabelSettings.h"
#include "labels/RawPrint.h"
#include "purchases/lists/PostedPurchases.h"
#include "reports/engine/PdfOutput.h"
#include "reports/purchases/ConferenciaEtiquetas.h"
#include "reports/purchases/Tqrconferencia.h"
#include "reports/purchases/Tqrlistanf.h"
#include "reports/purchases/Tqroc.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"

#include <QDir>
#include <QSaveFile>

namespace {

const QString usage = QStringLiteral(
    "report order NUMERO --pdf ARQUIVO | report list --from DD/MM/YYYY --to DD/MM/YYYY [--supplier CODIGO] "
    "--pdf ARQUIVO | report conferencia NUMERO --pdf ARQUIVO | report conferencia NUMERO --etiqueta MODELO "
    "[--output ARQUIVO | --printer FILA]");

// Returns nullopt when the text is not a whole number, so "0" is still kept as a number.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The format is strict: a day or month written without its leading zero fails and gives an invalid
// date.
QDate date(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

int usageError(cli::Context& c)
{
    c.err << "report: use " << usage << "\n";
    return cli::UsageError;
}

// Exactly one numeric argument is required. Tqroc returns the report and its rows, which writePdf
// turns into the file.
int order(cli::Context& c, const QString& pdf)
{
    const auto numero = c.args.size() == 1 ? number(c.args.first()) : std::nullopt;
    if (!numero)
        return usageError(c);
    store::Tdm dm(c.workdir);
    const auto r = reports::Tqroc(dm.banco(), *numero, dm.workingFolder());
    reports::writePdf(r.report, r.rows, pdf);
    return cli::Success;
}

// The posted purchases browser's selection of the period (and supplier), as its window
// prints it.
int list(cli::Context& c, const QString& pdf)
{
    const QString supplier = c.takeOption(QStringLiteral("--supplier"));
    purchases::lists::PurchasesFilter filtro;
    filtro.de = date(c.takeOption(QStringLiteral("--from")));
    filtro.ate = date(c.takeOption(QStringLiteral("--to")));
    // A non-numeric supplier leaves fornecedor as nullopt, and the check below refuses it.
    if (!supplier.isEmpty())
        filtro.fornecedor = number(supplier);
    if (!c.args.isEmpty() || !filtro.de.isValid() || !filtro.ate.isValid() || (!supplier.isEmpty() && !filtro.fornecedor))
        return usageError(c);
    store::Tdm dm(c.workdir);
    // The dates are passed together with the condition and ordering built by the purchase list
    // helpers for the same filter.
    const auto r = reports::Tqrlistanf(dm.banco(),
                                       {filtro.de, filtro.ate, purchases::lists::purchasesCondition(filtro),
                                        purchases::lists::purchasesOrder()},
                                       dm.workingFolder());
    reports::writePdf(r.report, r.rows, pdf);
    return cli::Success;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw store::StoreError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
}

// The receiving slip: a PDF, or the label printer's bytes with a label model into a file or
// to a queue, by default the workstation's label printer.
int conferencia(cli::Context& c, const QString& pdf)
{
    const QString etiqueta = c.takeOption(QStringLiteral("--etiqueta"));
    const QString output = c.takeOption(QStringLiteral("--output"));
    const QString printer = c.takeOption(QStringLiteral("--printer"));
    const auto numero = c.args.size() == 1 ? number(c.args.first()) : std::nullopt;
    const auto modelo = etiqueta.isEmpty() ? std::nullopt : number(etiqueta);
    const bool toLabels = !etiqueta.isEmpty();
    // pdf.isEmpty() == !toLabels demands exactly one of --pdf and --etiqueta; giving both or
    // neither is a usage error. The model must also be numeric, --output and --printer cannot be
    // combined, and neither is allowed for the PDF.
    if (!numero || pdf.isEmpty() == !toLabels || (toLabels && !modelo) || (!output.isEmpty() && !printer.isEmpty())
        || (!toLabels && (!output.isEmpty() || !printer.isEmpty())))
        return usageError(c);
    store::Tdm dm(c.workdir);
    // The slip is built once and serves either output.
    const reports::ReceivingSlip slip = reports::conferencia(dm.banco(), *numero);
    if (!toLabels) {
        const auto r = reports::Tqrconferencia(dm.banco(), slip, dm.workingFolder());
        reports::writePdf(r.report, r.rows, pdf);
        return cli::Success;
    }
    // The label model is read by its number, and slipLabels turns the slip into the printer's
    // bytes.
    const QByteArray bytes = reports::slipLabels(slip, labels::readModel(dm.banco(), *modelo));
    if (!output.isEmpty()) {
        writeFile(output, bytes);
        return cli::Success;
    }
    const QString fila = printer.isEmpty() ? labels::readLabelSettings(c.workdir).impressoraPorta : printer;
    try {
        // Only PrinterNotFound becomes a Refused exit; any other failure propagates.
        labels::printBytes(bytes, fila);
    } catch (const labels::PrinterNotFound& e) {
        c.err << e.message() << "\nInforme a fila com --printer FILA; \"talvora-cli printers\" lista as instaladas.\n";
        return cli::Refused;
    }
    return cli::Success;
}

// The purchase reports as PDF files; the receiving slip also on the label printer.
int report(cli::Context& c)
{
    // --pdf is taken before the kind is removed, so it can appear anywhere on the line.
    const QString pdf = c.takeOption(QStringLiteral("--pdf"));
    if (c.args.isEmpty())
        return usageError(c);
    const QString kind = c.args.takeFirst();
    if (kind == QLatin1String("conferencia"))
        return conferencia(c, pdf);
    if (pdf.isEmpty())
        return usageError(c);
    if (kind == QLatin1String("order"))
        return order(c, pdf);
    if (kind == QLatin1String("list"))
        return list(c, pdf);
    return usageError(c);
}

const cli::Registration registration(QStringLiteral("report"), usage, report);

}  // namespace
