#pragma once

#include "reports/engine/Layout.h"
#include "reports/engine/Rows.h"

class QWidget;

namespace reports {

// The report in the print preview, from which the user prints it.
void previewReport(const Report& report, const Rows& rows, QWidget* parent);

// Previewed when the workstation's `path.preview` is on, otherwise straight to the default
// printer. A long drawing shows its progress.
void printOrPreviewReport(const Report& report, const Rows& rows, bool previsualizar, QWidget* parent);

}  // namespace reports
