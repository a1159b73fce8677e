#pragma once

#include "reports/engine/Layout.h"
#include "reports/engine/Rows.h"

namespace store {
class Database;
}

namespace reports {

struct ReportAndRows {
    Report report;
    Rows rows;
};

// The purchase sheet of purchase `numero`: its block, supplier and items. Throws
// store::StoreError when there is no such purchase ("Não há documento de compra p/imprimir !").
// The logo is read from `folder`.
ReportAndRows Tqroc(store::Database& banco, int numero, const QString& folder);

}  // namespace reports
