#include "app/cli/Command.h"

#include "reports/engine/PdfOutput.h"
#include "reports/sheets/LabelSheet.h"
#include "store/session/Tdm.h"

#include <QRegularExpression>

#include <limits>

namespace {

const QString usage = QStringLiteral("sheet MODELO PRODUTO[:QTDE] ... [--start N] --pdf ARQUIVO");

std::optional<int> positive(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? std::optional<int>(n) : std::nullopt;
}

// A count: a positive whole number; one past what an int holds stays the largest int, for
// the sheet's bound to refuse with its reason.
std::optional<int> count(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^0*[1-9][0-9]*$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && n <= std::numeric_limits<int>::max() ? int(n) : std::numeric_limits<int>::max();
}

std::optional<reports::SheetRequest> pedido(const QString& arg)
{
    const QStringList parts = arg.split(QLatin1Char(':'));
    const auto produto = positive(parts.at(0));
    const auto qtde = parts.size() == 2 ? count(parts.at(1)) : std::optional<int>(1);
    if (parts.size() > 2 || !produto || !qtde)
        return std::nullopt;
    return reports::SheetRequest{*produto, *qtde};
}

// A sheet of labels of a model for some products, as a PDF file.
int sheet(cli::Context& c)
{
    const QString pdf = c.takeOption(QStringLiteral("--pdf"));
    const QString start = c.takeOption(QStringLiteral("--start"));
    const auto modelo = c.args.isEmpty() ? std::nullopt : positive(c.args.first());
    const auto inicio = start.isEmpty() ? std::optional<int>(1) : count(start);
    QList<reports::SheetRequest> pedidos;
    bool ok = modelo && inicio && !pdf.isEmpty() && c.args.size() >= 2;
    for (qsizetype i = 1; ok && i < c.args.size(); ++i) {
        const auto p = pedido(c.args.at(i));
        ok = p.has_value();
        if (ok)
            pedidos.append(*p);
    }
    if (!ok) {
        c.err << "sheet: use " << usage << "\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    const auto folha = reports::labelSheet(dm.banco(), *modelo, pedidos, *inicio);
    reports::writePdf(folha.report, folha.rows, pdf);
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("sheet"), usage, sheet);

}  // namespace
