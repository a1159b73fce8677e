#pragma once

#include "reports/engine/Layout.h"

namespace reports {

// The most sheets one print of labels may take: past it a typing slip (a quantity or a
// first label of 999999999) would run for hours and fill the memory.
constexpr int maxFolhasEtiquetas = 3000;

// Label places on one sheet of `folha` (counted up to 100: a bound, not a layout).
int labelsPerSheet(const Report& folha);

// Refuses (store::StoreError, in the user's words) printing `etiquetas` labels on `folha`
// after its skipped places when that takes more than maxFolhasEtiquetas sheets.
void checkSheetCount(const Report& folha, qint64 etiquetas);

}  // namespace reports
