/*
 * Implements purchases, which prints the posted purchases for a period, with optional supplier,
 * express and pending filters. The filter is filled from the options, and the list is queried with
 * the workstation's computer name. Each record becomes one tab-separated line, and the list's sums
 * follow, one caption and value per line. Both dates are required.
 */
#include "app/cli/Command.h"

#include "purchases/lists/PostedPurchases.h"
#include "store/display/DisplayRules.h"
#include "store/helpers/Dates.h"
#include "store/helpers/SystemInfo.h"
#include "store/session/Tdm.h"

namespace {

using purchases::lists::PurchasesFilter;

const QString usage = QStringLiteral(
    "purchases --from DD/MM/YYYY --to DD/MM/YYYY [--supplier CODIGO] [--express] [--pending]");

// Money is shown with two decimal places.
QString money(const store::Decimal& d)
{
    return d.asShown(2);
}

QString line(const QSqlRecord& r)
{
    // Fields are looked up by name. The order of the list below is the order of the output
    // columns: number, issue date, document, invoice total, supplier code, name, kind and
    // financial status.
    const auto v = [&r](const char* field) { return r.value(QLatin1String(field)); };
    return QStringList{v("numero").toString(),
                       v("emissao").toDate().toString(store::shortDateFormat),
                       v("documento").toString(),
                       money(store::Decimal::fromSql(v("ICMS_VlNF"))),
                       v("codigo").toString(),
                       v("nome").toString(),
                       store::display::descTipo(v("tipo")),
                       store::display::descFinanceiro(v("lctofinanceiro"))}
        .join(QLatin1Char('\t'));
}

void sums(QTextStream& out, const purchases::lists::PurchaseSums& s)
{
    // A fixed list keeps the sum lines in this order on every run.
    const QList<std::pair<const char*, store::Decimal>> totals{
        {"Produtos R$", s.produtos}, {"ICMS ST R$", s.icmsst},    {"Frete R$", s.frete},
        {"Seguro R$", s.seguro},     {"IPI R$", s.ipi},           {"Descontos R$", s.desconto},
        {"Total R$", s.total},       {"Valor ICMS R$", s.valoricms}};
    for (const auto& [caption, value] : totals)
        out << QString::fromUtf8(caption) << '\t' << money(value) << '\n';
}

// The posted purchases browser's list, one purchase a line, then its sums.
int purchasesList(cli::Context& c)
{
    PurchasesFilter filtro;
    filtro.de = store::dateFromText(c.takeOption(QStringLiteral("--from")));
    filtro.ate = store::dateFromText(c.takeOption(QStringLiteral("--to")));
    const QString supplier = c.takeOption(QStringLiteral("--supplier"));
    if (c.takeFlag(QStringLiteral("--express")))
        filtro.tipo = purchases::lists::PurchaseKind::Expressa;
    if (c.takeFlag(QStringLiteral("--pending")))
        filtro.financeiro = purchases::lists::Financeiro::Pendentes;
    // ok starts true so that a missing --supplier passes; a non-numeric supplier sets it false and
    // the command stops.
    bool ok = true;
    if (!supplier.isEmpty())
        filtro.fornecedor = supplier.toInt(&ok);
    // A missing or unparsable date is invalid and gives the usage message. The order of the two
    // dates is not checked here.
    if (!c.args.isEmpty() || !filtro.de.isValid() || !filtro.ate.isValid() || !ok) {
        c.err << "purchases: use " << usage << "\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    // The workstation's name from nomecomputador is passed to the list along with the filter.
    const purchases::lists::PostedPurchaseList lista(dm.banco(), filtro, store::nomecomputador());
    for (const QSqlRecord& r : lista.all())
        c.out << line(r) << '\n';
    sums(c.out, lista.somas());
    return cli::Success;
}

const cli::Registration registration(QStringLiteral("purchases"), usage, purchasesList);

}  // namespace
