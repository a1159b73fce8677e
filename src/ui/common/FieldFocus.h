#pragma once

class QWidget;

namespace ui::common {

// The program's own move to `field` (after a look-up, a choice, an entry): it takes the focus
// with its text selected, so that what the user types next replaces the value shown instead
// of being added to it. The same as arriving there with Tab or Enter.
void moveFocus(QWidget* field);

// After an alert closed over the window: the field that has the focus again gets its text
// selected, as if it had been reached by the program's move.
void reselectFocused(QWidget* window);

}  // namespace ui::common
