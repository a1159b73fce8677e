#include "app/cli/Command.h"

#include "catalogue/history/Analisahistorico.h"
#include "store/helpers/Formatting.h"
#include "store/session/Tdm.h"

#include <algorithm>

namespace {

std::optional<QDate> dateOption(cli::Context& c, const QString& name, const QDate& fallback)
{
    const QString text = c.takeOption(name);
    if (text.isEmpty())
        return fallback;
    const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<catalogue::HistoryKind> kindOption(cli::Context& c)
{
    const QString text = c.takeOption(QStringLiteral("--kind"));
    if (text.isEmpty() || text == QLatin1String("product"))
        return catalogue::HistoryKind::Individual;
    if (text == QLatin1String("composition"))
        return catalogue::HistoryKind::Composicao;
    if (text == QLatin1String("similar"))
        return catalogue::HistoryKind::Similares;
    return std::nullopt;
}

QString n(double value)
{
    return store::brazilianNumber(value, 2);
}

QString rowLine(const catalogue::HistoryRow& h)
{
    return QStringList{catalogue::operationDescription(h.tipo_operacao), h.data.toString(QStringLiteral("dd/MM/yyyy")),
                       h.hora.toString(QStringLiteral("HH:mm:ss")), QString::number(h.cliente), h.nome_cliente,
                       n(h.qtde_compra), n(h.qtde_venda), n(h.qtde_devolucao), n(h.qtde_perdas), n(h.qtde_inventario),
                       n(h.custo), n(h.venda), n(h.desconto), n(h.liquido), n(h.total_bruto), n(h.total_liquido),
                       h.documento}
        .join(QLatin1Char('\t'));
}

// A product's movements over a period, one a line (tab-separated, as the history grid's
// first columns), then the stock analysis as campo=valor lines.
int history(cli::Context& c)
{
    const auto kind = kindOption(c);
    const auto to = dateOption(c, QStringLiteral("--to"), QDate::currentDate());
    const auto from = to ? dateOption(c, QStringLiteral("--from"), to->addDays(-180)) : std::nullopt;
    bool ok = false;
    const int codigo = c.args.size() == 1 ? c.args.first().toInt(&ok) : 0;
    if (!kind || !from || !to || !ok) {
        c.err << "history: use history CODIGO [--from DD/MM/YYYY] [--to DD/MM/YYYY] "
                 "[--kind product|composition|similar]\n";
        return cli::UsageError;
    }
    store::Tdm dm(c.workdir);
    const auto analysis = catalogue::analisahistorico(dm.banco(), codigo, *kind, *from);
    if (!analysis) {
        c.err << QStringLiteral("Produto não encontrado: %1\n").arg(codigo);
        return cli::Refused;
    }
    QList<catalogue::HistoryRow> rows;
    for (const catalogue::HistoryRow& h : analysis->rows)
        if (h.data.isValid() && h.data >= *from && h.data <= *to)
            rows << h;
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.data < b.data; });
    for (const catalogue::HistoryRow& h : rows)
        c.out << rowLine(h) << "\n";
    const catalogue::HistoryStatistics s = catalogue::estatisticas(rows, *from, analysis->estoque, *to);
    c.out << "estoque=" << n(analysis->estoque) << "\ncusto=" << n(analysis->custo) << "\nvenda=" << n(analysis->venda)
          << "\nqtde_compra=" << n(s.qtdeCompra) << "\nqtde_vendida=" << n(s.qtdeVendida) << "\ndias=" << s.dias
          << "\nmedia_diaria=" << n(s.mediaDiaria) << "\nmedia_mensal=" << n(s.mediaMensal)
          << "\nautonomia=" << n(s.autonomia) << "\n";
    return cli::Success;
}

const cli::Registration registration(
    QStringLiteral("history"),
    QStringLiteral("history CODIGO [--from DD/MM/YYYY] [--to DD/MM/YYYY] [--kind product|composition|similar]"), history);

}  // namespace
