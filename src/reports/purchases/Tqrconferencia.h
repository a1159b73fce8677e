#pragma once

#include "reports/purchases/ConferenciaItens.h"
#include "reports/purchases/Tqroc.h"

namespace reports {

// The receiving slip on A4: the store's heading, the purchase and its supplier, then one row
// an item with its reference, description, unit, quantity and barcode (EAN when it is a
// GTIN-8 or 13, Code 128 otherwise) and a box to tick it off. The logo is read from `folder`.
ReportAndRows Tqrconferencia(store::Database& banco, const ReceivingSlip& conferencia, const QString& folder);

}  // namespace reports
