#pragma once

#include "reports/engine/Layout.h"
#include "reports/engine/Rows.h"

#include <QFont>

#include <functional>

class QPagedPaintDevice;

namespace reports {

// The Qt font a report's font is drawn with.
QFont qtFont(const Font& font);

// Told of each page as it is started, with the number of pages.
using Progress = std::function<void(int page, int pages)>;

// Draws the report with its rows on a paged device (a PDF writer, a printer, a preview),
// whose page size and margins the caller has already set to the report's page with no margins.
// Returns the number of pages.
int render(const Report& report, const Rows& rows, QPagedPaintDevice& device, const Progress& progress = {});

}  // namespace reports
