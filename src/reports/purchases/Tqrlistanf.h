#pragma once

#include "reports/purchases/Tqroc.h"
#include "store/sql/Condition.h"

#include <QDate>
#include <QMap>

namespace reports {

// Which purchases the list prints: the caller's own selection of `compra` (so the sheet is
// the list its window shows), in its order, and the period its heading names.
struct ListingFilter {
    QDate de;
    QDate ate;
    store::sql::Condition condicao;  // over `compra`, its values bound
    QString ordem;                   // over `compra`
};

// The summary values by caption ("Total R$" …); the others print "0,00".
using ListingTotals = QMap<QString, QString>;

// The totals of the selected purchases, by the summary's captions, in one statement.
ListingTotals listingTotals(store::Database& banco, const ListingFilter& filtro);

// The purchase list: one block per selected purchase, read as it is drawn, and their totals.
ReportAndRows Tqrlistanf(store::Database& banco, const ListingFilter& filtro, const QString& folder);

// "De 01/05/2026 à 31/05/2026    Emitido em:"
QString listingPeriod(const QDate& de, const QDate& ate);

}  // namespace reports
