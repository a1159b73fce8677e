#pragma once

#include <QString>

namespace store {

// Fills the new working folder's store with a believable demo: catalogue, suppliers,
// payment forms and plans, staff, label models, and invoices to import in DIR/notas.
void fillDemoStore(const QString& workdir);

}  // namespace store
