#include "catalogue/history/HistoryStatistics.h"

#include "store/helpers/Rounding.h"

#include <algorithm>

namespace catalogue {

HistoryStatistics estatisticas(const QList<HistoryRow>& rows, const QDate& inicio, double estoque, const QDate& hoje)
{
    QList<const HistoryRow*> period;
    for (const HistoryRow& r : rows)
        if (r.data.isValid() && r.data >= inicio)
            period << &r;
    std::stable_sort(period.begin(), period.end(), [](const HistoryRow* a, const HistoryRow* b) { return a->data < b->data; });

    HistoryStatistics s;
    QDate first = hoje;
    QDate last = hoje;
    if (!period.isEmpty())
        first = last = period.first()->data;
    for (const HistoryRow* r : period) {
        s.qtdeVendida += r->qtde_venda;
        s.qtdeCompra += r->qtde_compra;
        first = std::min(first, r->data);
        last = estoque > 0 ? hoje : std::max(last, r->data);
    }
    s.dias = int(first.daysTo(last));
    s.mediaDiaria = s.dias > 0 ? store::roundAbnt(s.qtdeVendida / s.dias, 2) : 0;
    s.autonomia = s.mediaDiaria > 0 ? estoque / s.mediaDiaria : 0;
    s.mediaMensal = s.mediaDiaria * 30;
    return s;
}

}  // namespace catalogue
