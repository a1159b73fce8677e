#pragma once

#include <QColor>

class QWidget;

namespace ui::common {

// The field's (or grid's) background takes `focused` while it has the focus and `left`
// otherwise.
void focusColours(QWidget* widget, const QColor& focused, const QColor& left);

}  // namespace ui::common
