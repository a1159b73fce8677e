#pragma once

#include <functional>

class QWidget;

namespace ui::common {

// Runs a window's handler; a database or service failure shows the engine's own message
// instead of ending the program.
void guarded(QWidget* window, const std::function<void()>& handler);

}  // namespace ui::common
