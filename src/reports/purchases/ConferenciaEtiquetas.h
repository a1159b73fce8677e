#pragma once

#include "labels/LabelModel.h"
#include "labels/layout/LabelLayout.h"
#include "reports/purchases/ConferenciaItens.h"

#include <QByteArray>
#include <QList>

namespace reports {

// The receiving slip on the label printer, in the language, resolution, size and printer
// settings of the label model: a first label with the purchase and its supplier, then one
// label an item with its description, reference, quantity and unit, and its barcode (EAN-13
// or EAN-8 for a GTIN, Code 128 otherwise). A model without its size takes 60 x 40 mm; a
// script-mode model prints in PPLA. Throws store::StoreError when the model names no language.
QByteArray slipLabels(const ReceivingSlip& conferencia, const labels::LabelModel& modelo);
// Those labels laid out, the purchase's first.
QList<labels::LabelLayout> slipLayouts(const ReceivingSlip& conferencia, const labels::LabelModel& modelo);

}  // namespace reports
