// The chart's day-by-day figures, the stock walked back from today's.
#include "catalogue/history/HistorySeries.h"

#include <QTest>

using catalogue::HistoryRow;
using catalogue::Operacao;

namespace {

HistoryRow row(Operacao tipo, int daysAgo, double qtde)
{
    const QDate today = QDate::currentDate();
    HistoryRow r;
    r.tipo_operacao = tipo;
    r.data = today.addDays(-daysAgo);
    (tipo == Operacao::Venda ? r.qtde_venda : tipo == Operacao::Compra ? r.qtde_compra
                                          : tipo == Operacao::Perda    ? r.qtde_perdas
                                          : tipo == Operacao::Devolucao ? r.qtde_devolucao
                                                                        : r.qtde_inventario) = qtde;
    return r;
}

}  // namespace

class HistorySeriesTest : public QObject {
    Q_OBJECT
private slots:
    void stockWalkedBack()
    {
        const QDate today = QDate::currentDate();
        const QList<HistoryRow> rows{row(Operacao::Venda, 5, 30), row(Operacao::Compra, 10, 12),
                                     row(Operacao::Perda, 2, 1), row(Operacao::Devolucao, 2, 3),
                                     row(Operacao::Inventario, 1, 99), row(Operacao::Compra, 40, 100)};
        const auto s = catalogue::historySeries(rows, today.addDays(-20), today, 20);
        QCOMPARE(s.dias.size(), 21);
        QCOMPARE(s.dias.first(), today.addDays(-20));
        QCOMPARE(s.estoque.last(), 20.0);
        QCOMPARE(s.estoque[20 - 2], 20.0);   // the loss and the return of that day
        QCOMPARE(s.estoque[20 - 3], 18.0);
        QCOMPARE(s.estoque[20 - 6], 48.0);   // before the sale
        QCOMPARE(s.estoque[20 - 11], 36.0);  // before the purchase
        QCOMPARE(s.estoque.first(), 36.0);   // the purchase before the period is not walked over
        QCOMPARE(s.vendas[20 - 5], 30.0);
        QCOMPARE(s.compras[20 - 10], 12.0);
    }

    void emptyPeriod()
    {
        const QDate today = QDate::currentDate();
        QVERIFY(catalogue::historySeries({}, today.addDays(1), today, 5).dias.isEmpty());
        QCOMPARE(catalogue::historySeries({}, today, today, 5).estoque, QList<double>{5});
    }
};

QTEST_MAIN(HistorySeriesTest)
#include "test_history_series.moc"
