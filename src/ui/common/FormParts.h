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
// The width the field needs to show `sample` whole: its font, frame and margins.
int widthNeeded(const QLineEdit* field, const QString& sample);
// A sample of what a field holds at most: `length` characters of the kind it takes.
enum class Holds { Digits, Capitals };
QString longestSample(int length, Holds holds);
// The field is never narrower than `length` characters of the kind it holds; it may grow.
void fitLength(QLineEdit* field, int length, Holds holds);

}  // namespace ui::common
