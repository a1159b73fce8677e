#pragma once

class QWidget;

namespace ui::common {

// Moves a window to the middle of its screen.
void centreOnScreen(QWidget* window);
// Opens a window over the whole of its screen (print previews: a page is read, not glanced at).
void fillScreen(QWidget* window);

}  // namespace ui::common
