#pragma once

#include <QString>

class QSplitter;

namespace ui::common {

// Where a splitter divides its widgets, kept in a file beside the grids' layouts and only
// put back on a splitter over the same widgets (by object name).
bool saveSplitter(const QSplitter& splitter, const QString& file);
// Leaves the division as it is when the file is missing or does not fit.
bool restoreSplitter(QSplitter& splitter, const QString& file);

}  // namespace ui::common
