#pragma once

#include <QString>

class QLabel;
class QLineEdit;

namespace ui::common {

// A bold caption over a group of fields.
QLabel* heading(const QString& text);
// A field that only shows a value: the Enter moves and the mouse pass it by.
QLineEdit* displayOnly();

}  // namespace ui::common
