#pragma once

#include "reports/engine/Layout.h"
#include "reports/sheets/Modetq.h"

namespace reports {

// One report pixel (96 to the inch) in millimetres.
constexpr double pixelMm = 25.4 / 96.0;

// The scaled label: every element a share of the model's width and height.
Report Tqretiqueta(const Modetq& modelo, const QString& fantasia);
// The small fixed label.
Report Tqretiquetapqn(const Modetq& modelo);
// The thermal label window's own sheet.
Report Tqretiquetas();

// The sheet a model prints: the small label for list position 1 or an empty width, the
// scaled label otherwise; the sheet starts at label `inicio` (from 1).
Report ajustaetq(const Modetq& modelo, const QString& fantasia, int inicio = 1);

}  // namespace reports
