#pragma once

#include <functional>

class QWidget;

namespace ui::common {

// Runs `left` whenever the user leaves `field` (keys, mouse, a button that takes the
// focus) — not when its whole window loses the focus to an alert or another program, nor
// while the window is hidden.
void onLeave(QWidget* field, std::function<void()> left);

}  // namespace ui::common
