#pragma once

#include "store/sql/Condition.h"

#include <QString>
#include <QVariant>

namespace store {
class Database;
}

namespace parties::search {

// The row at which `id` stands in `table` under `filtro`, ordered by `chave` (an SQL
// expression that is never null) and then by `idColumn`; -1 when the filter leaves it
// out. One count, however long the list. Throws StoreError.
int rowOf(store::Database& banco, const QString& table, const store::sql::Condition& filtro, const QString& chave,
          const QString& idColumn, const QVariant& id);

}  // namespace parties::search
