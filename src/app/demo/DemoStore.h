#pragma once

#include <QDate>
#include <QString>

namespace demo {

// Fills the new working folder's store with a believable demo: catalogue, suppliers,
// payment forms and plans, staff, label models, and invoices to import in DIR/notas.
// The same date gives the same store; dates in it are counted back from `today`.
// Refuses a store that already holds products or parties.
void fillDemoStore(const QString& workdir);
void fillDemoStore(const QString& workdir, const QDate& today);

}  // namespace demo
