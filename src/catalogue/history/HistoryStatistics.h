#pragma once

#include "catalogue/history/HistoryRow.h"

#include <QDate>
#include <QList>

namespace catalogue {

// The stock analysis beside the history grid.
struct HistoryStatistics {
    double qtdeCompra = 0;
    double qtdeVendida = 0;
    int dias = 0;            // the period, first to last movement
    double mediaDiaria = 0;  // as shown: two decimals
    double mediaMensal = 0;
    double autonomia = 0;    // days the stock lasts at the daily average
};

// Over the rows from `inicio` on: the period runs from the first movement to the last one,
// or to `hoje` while there is stock. The autonomy and monthly average follow the daily
// average as shown, with two decimals.
HistoryStatistics estatisticas(const QList<HistoryRow>& rows, const QDate& inicio, double estoque, const QDate& hoje);

}  // namespace catalogue
