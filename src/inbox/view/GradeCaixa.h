#pragma once

#include "inbox/fetch/ListaCaixa.h"
#include "store/sql/ListQuery.h"

#include <QDateTime>
#include <QString>

namespace store {
class Database;
}

namespace inbox {

// The inbox's list for a grid that reads it a page at a time: the filter's condition, newest
// first.
store::sql::ListQuery inboxGrid(const InboxFilter& filtro);

// When the distribution service may next be asked (the latest wait of the store's CNPJ
// bases); invalid when no wait is on record.
QDateTime nextQuery(store::Database& banco);

}  // namespace inbox
