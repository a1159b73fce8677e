#pragma once

#include "purchases/lists/ListQuery.h"
#include "store/sql/Condition.h"

#include <QSqlRecord>

// The payables a billing wrote for an express purchase posted without installments. One
// billing pays several purchases at once and its payables keep no purchase number; each
// carries the billing's note, which names every purchase by document and issue date.
namespace purchases::billing {

// Title as `dup`, due date as `venc`, `valor`; in due-date order.
lists::ListQuery billedInstallments();

// The payables of posted purchase `compra` (its `codigo`, `documento` and `emissao`): its
// supplier's, whose note names it. Values bound.
store::sql::Condition billedInstallmentsCondition(const QSqlRecord& compra);

}  // namespace purchases::billing
