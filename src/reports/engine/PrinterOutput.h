#pragma once

#include "reports/engine/Renderer.h"

class QPrinter;

namespace reports {

// Prints the report on `printer` (by default the system's default printer), its paper set
// to the report's page. Throws store::StoreError when the printer takes nothing.
int printReport(const Report& report, const Rows& rows, QPrinter& printer, const Progress& progress = {});

}  // namespace reports
