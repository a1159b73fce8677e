#pragma once

#include "reports/engine/Layout.h"
#include "reports/engine/Renderer.h"
#include "reports/engine/Rows.h"

#include <QString>

class QPagedPaintDevice;

namespace reports {

// Gives the device the report's paper, edge to edge.
void setPaper(QPagedPaintDevice& device, const Page& page);

// Writes the report as a PDF file, whole or not at all; throws store::StoreError when the
// file cannot be written. Returns the number of pages.
int writePdf(const Report& report, const Rows& rows, const QString& path, const Progress& progress = {});

}  // namespace reports
