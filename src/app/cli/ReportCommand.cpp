#include "app/cli/Command.h"

#include "purchases/lists/PostedPurchases.h"
#include "reports/engine/PdfOutput.h"
#include "reports/purchases/Tqrlistanf.h"
#include "reports/purchases/Tqroc.h"
#include "store/session/Tdm.h"

#include <QDir>

namespace {

const QString usage = QStringLiteral(
    "report order NUMERO --pdf ARQUIVO | report list --from DD/MM/YYYY --to DD/MM/YYYY [--supplier CODIGO] "
    "--pdf ARQUIVO");

std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QDate date(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

int usageError(cli::Context& c)
{
    c.err << "report: use " << usage << "\n";
    return cli::UsageError;
}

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
    purchases::lists::FiltroCompras filtro;
    filtro.de = date(c.takeOption(QStringLiteral("--from")));
    filtro.ate = date(c.takeOption(QStringLiteral("--to")));
    if (!supplier.isEmpty())
        filtro.fornecedor = number(supplier);
    if (!c.args.isEmpty() || !filtro.de.isValid() || !filtro.ate.isValid() || (!supplier.isEmpty() && !filtro.fornecedor))
        return usageError(c);
    store::Tdm dm(c.workdir);
    const auto r = reports::Tqrlistanf(dm.banco(),
                                       {filtro.de, filtro.ate, purchases::lists::condicaoCompras(filtro),
                                        purchases::lists::ordemCompras()},
                                       dm.workingFolder());
    reports::writePdf(r.report, r.rows, pdf);
    return cli::Success;
}

// The purchase reports as PDF files.
int report(cli::Context& c)
{
    const QString pdf = c.takeOption(QStringLiteral("--pdf"));
    if (pdf.isEmpty() || c.args.isEmpty())
        return usageError(c);
    const QString kind = c.args.takeFirst();
    if (kind == QLatin1String("order"))
        return order(c, pdf);
    if (kind == QLatin1String("list"))
        return list(c, pdf);
    return usageError(c);
}

const cli::Registration registration(QStringLiteral("report"), usage, report);

}  // namespace
