#pragma once

#include "catalogue/history/HistoryRow.h"

#include <QDate>
#include <QList>

namespace catalogue {

// Day by day over a period, what the history chart draws.
struct HistorySeries {
    QList<QDate> dias;
    QList<double> compras;
    QList<double> vendas;
    QList<double> estoque;  // at the end of each day
};

// From `inicio` to `hoje`. The stock is walked back from today's: purchases and returns
// brought it up, sales and losses took it down; a count is not taken as a movement.
HistorySeries historySeries(const QList<HistoryRow>& rows, const QDate& inicio, const QDate& hoje, double estoque);

}  // namespace catalogue
