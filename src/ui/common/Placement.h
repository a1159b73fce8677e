#pragma once

class QWidget;

namespace ui::common {

// Moves a window to the middle of its screen.
void centreOnScreen(QWidget* window);

}  // namespace ui::common
