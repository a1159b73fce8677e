#pragma once

#include <QString>

class QLabel;
class QLineEdit;

namespace ui::common {

// A bold caption over a group of fields.
QLabel* heading(const QString& text);
// A field that only shows a value, and looks it: the Enter moves and the mouse pass it by.
QLineEdit* displayOnly();
// A date typed over the mask "99/99/9999".
QLineEdit* dateField();
// The field is as wide as `sample` in its font, with its frame and margins.
void widthFor(QLineEdit* field, const QString& sample);

}  // namespace ui::common
