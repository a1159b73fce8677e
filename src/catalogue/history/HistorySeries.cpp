#include "catalogue/history/HistorySeries.h"

namespace catalogue {

HistorySeries historySeries(const QList<HistoryRow>& rows, const QDate& inicio, const QDate& hoje, double estoque)
{
    HistorySeries s;
    if (!inicio.isValid() || !hoje.isValid() || inicio > hoje)
        return s;
    const int dias = int(inicio.daysTo(hoje)) + 1;
    s.compras.fill(0, dias);
    s.vendas.fill(0, dias);
    QList<double> saldo(dias, 0);  // what each day added to the stock
    for (const HistoryRow& h : rows) {
        if (!h.data.isValid() || h.data < inicio || h.data > hoje)
            continue;
        const int d = int(inicio.daysTo(h.data));
        s.compras[d] += h.qtde_compra;
        s.vendas[d] += h.qtde_venda;
        saldo[d] += h.qtde_compra + h.qtde_devolucao - h.qtde_venda - h.qtde_perdas;
    }
    s.estoque.fill(0, dias);
    double fim = estoque;
    for (int d = dias - 1; d >= 0; --d) {
        s.estoque[d] = fim;
        fim -= saldo[d];
    }
    for (int d = 0; d < dias; ++d)
        s.dias << inicio.addDays(d);
    return s;
}

}  // namespace catalogue
