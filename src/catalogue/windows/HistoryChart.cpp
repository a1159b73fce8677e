#include "catalogue/windows/HistoryChart.h"

#include "catalogue/history/HistorySeries.h"

#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QLegend>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace catalogue {

class HistoryChart::Lines {
public:
    QChart* chart = new QChart;
    QLineSeries* compras = new QLineSeries;
    QLineSeries* vendas = new QLineSeries;
    QLineSeries* estoque = new QLineSeries;
    QDateTimeAxis* eixoDias = new QDateTimeAxis;
    QValueAxis* eixoQtde = new QValueAxis;

    Lines()
    {
        compras->setName(QStringLiteral("Compras"));
        vendas->setName(QStringLiteral("Vendas"));
        estoque->setName(QStringLiteral("Estoque"));
        eixoDias->setFormat(QStringLiteral("dd/MM"));
        chart->addAxis(eixoDias, Qt::AlignBottom);
        chart->addAxis(eixoQtde, Qt::AlignLeft);
        for (QLineSeries* s : {compras, vendas, estoque}) {
            chart->addSeries(s);
            s->attachAxis(eixoDias);
            s->attachAxis(eixoQtde);
        }
        chart->legend()->setAlignment(Qt::AlignBottom);
    }
};

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent), lines_(new Lines)
{
    auto* view = new QChartView(lines_->chart);  // the view owns the chart
    view->setObjectName(QStringLiteral("graficoHistorico"));
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setMinimumWidth(smallestWidth());
    // As many dates as the plot has room for, each with a blank of its width beside it: the
    // chart cuts a date that does not fit its share of the axis.
    connect(lines_->chart, &QChart::plotAreaChanged, this, [this](const QRectF& plot) {
        const int porData = 2 * QFontMetrics(lines_->eixoDias->labelsFont()).horizontalAdvance(QStringLiteral("00/00"));
        const int datas = std::clamp(int(plot.width() / porData) + 1, 2, 12);
        if (datas != lines_->eixoDias->tickCount())
            lines_->eixoDias->setTickCount(datas);
    });
}

// Room for the legend's three entries side by side, and for the quantity axis plus a few
// dates below the plot.
int HistoryChart::smallestWidth() const
{
    const QFontMetrics legenda(lines_->chart->legend()->font());
    int entradas = 0;
    for (const QLineSeries* s : {lines_->compras, lines_->vendas, lines_->estoque})
        entradas += legenda.horizontalAdvance(s->name()) + 2 * legenda.height() + 16;
    const QFontMetrics rotulos(lines_->eixoDias->labelsFont());
    const int datas = minimoDatas * 2 * rotulos.horizontalAdvance(QStringLiteral("00/00"));
    const int margens = 2 * rotulos.horizontalAdvance(QStringLiteral("00000,0")) + 40;
    return std::max(entradas, datas) + margens;
}

HistoryChart::~HistoryChart()
{
    delete lines_;
}

void HistoryChart::mostra(const QList<HistoryRow>& rows, const QDate& inicio, const QDate& hoje, double estoque)
{
    const HistorySeries s = historySeries(rows, inicio, hoje, estoque);
    QList<QPointF> compras, vendas, saldo;
    double maior = 1, menor = 0;
    for (qsizetype d = 0; d < s.dias.size(); ++d) {
        const qreal x = qreal(s.dias[d].startOfDay().toMSecsSinceEpoch());
        compras << QPointF(x, s.compras[d]);
        vendas << QPointF(x, s.vendas[d]);
        saldo << QPointF(x, s.estoque[d]);
        maior = std::max({maior, s.compras[d], s.vendas[d], s.estoque[d]});
        menor = std::min(menor, s.estoque[d]);
    }
    lines_->compras->replace(compras);
    lines_->vendas->replace(vendas);
    lines_->estoque->replace(saldo);
    if (!s.dias.isEmpty())
        lines_->eixoDias->setRange(s.dias.first().startOfDay(), s.dias.last().startOfDay());
    lines_->eixoQtde->setRange(menor, maior);
}

}  // namespace catalogue
