/*
 * Implements label, which outputs one product's label with a model in one of three ways: a PNG
 * picture, the printer's raw bytes written to a file, or the bytes sent to a print queue. All
 * options are taken first. One combined check then rejects: non-numeric arguments, both --output
 * and --printer, a --dpmm other than 8 or 12, --output, --printer or --copies together with --png,
 * and --dpmm without --png. The request defaults to one copy. A missing queue name falls back to
 * the workstation's label settings, and an unknown queue is refused with a hint.
 */
#include "app/cli/Command.h"

#include "labels/Imprimeetiqueta.h"
#include "labels/LabelSettings.h"
#include "labels/RawPrint.h"
#include "labels/preview/LabelPreview.h"
#include "store/session/Tdm.h"
#include "store/sql/StoreError.h"

#include <QSaveFile>

namespace {

const QString usage = QStringLiteral(
    "label MODELO PRODUTO [--copies N] [--output ARQUIVO | --printer FILA] | label MODELO PRODUTO --png ARQUIVO "
    "[--dpmm 8|12]");

// toInt's ok flag tells "0" apart from text that is not a number: "12" gives 12, while "abc" or an
// empty string gives nullopt.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile replaces the path only on commit, so a failed or short write throws and leaves any
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw store::StoreError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
}

// The label's picture as the printer will print it, at the model's resolution or at 8 or 12
// dots per millimetre (203 or 300 dpi).
void writePng(store::Database& banco, const labels::LabelRequest& pedido, const QString& path, std::optional<int> dpi)
{
    const QImage image = labels::labelPreview(labels::requestLayout(banco, pedido, dpi));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw store::StoreError(QStringLiteral("Não foi possível gravar %1: %2").arg(path, file.errorString()));
}

// Prints one product's label with a model: into a file (the spool's bytes) or to a queue,
// by default the workstation's label printer.
int label(cli::Context& c)
{
    const QString copies = c.takeOption(QStringLiteral("--copies"));
    const QString output = c.takeOption(QStringLiteral("--output"));
    const QString printer = c.takeOption(QStringLiteral("--printer"));
    const QString png = c.takeOption(QStringLiteral("--png"));
    const QString dpmm = c.takeOption(QStringLiteral("--dpmm"));
    // The two numbers are read only when exactly two arguments remain; any other count leaves them
    // nullopt and leads to the usage message.
    const auto modelo = c.args.size() == 2 ? number(c.args.at(0)) : std::nullopt;
    const auto produto = c.args.size() == 2 ? number(c.args.at(1)) : std::nullopt;
    // A missing --copies means 1. A non-numeric one gives nullopt and a usage error. Zero and
    // negative numbers are not checked here.
    const auto copias = copies.isEmpty() ? std::optional<int>(1) : number(copies);
    const bool picture = !png.isEmpty();
    const bool resolution = dpmm.isEmpty() || dpmm == QLatin1String("8") || dpmm == QLatin1String("12");
    if (!modelo || !produto || !copias || (!output.isEmpty() && !printer.isEmpty()) || !resolution
        || (picture && (!output.isEmpty() || !printer.isEmpty() || !copies.isEmpty()))
        || (!picture && !dpmm.isEmpty())) {
        c.err << "label: use " << usage << "\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    const labels::LabelRequest pedido{*modelo, *produto, *copias, std::nullopt};
    if (picture) {
        // "8" becomes 0 and "12" becomes 1, and requestLayout receives that value. When --dpmm is
        // absent, nullopt is passed.
        const auto dpi = dpmm.isEmpty() ? std::nullopt : std::optional<int>(dpmm == QLatin1String("8") ? 0 : 1);
        writePng(dm.banco(), pedido, png, dpi);
        return cli::Success;
    }
    if (!output.isEmpty()) {
        writeFile(output, labels::labelBytes(dm.banco(), pedido));
        return cli::Success;
    }
    // With no --printer, the queue is impressoraPorta from the working folder's label settings.
    const QString fila = printer.isEmpty() ? labels::readLabelSettings(c.workdir).impressoraPorta : printer;
    try {
        labels::imprimeetiqueta(dm.banco(), pedido, fila);
    } catch (const labels::PrinterNotFound& e) {
        c.err << e.message() << "\nInforme a fila com --printer FILA; \"talvora-cli printers\" lista as instaladas.\n";
        return cli::Refused;
    }
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("label"), usage, label);

}  // namespace
