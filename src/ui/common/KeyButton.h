#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace ui::common {

// A button whose caption names the key that presses it ("F6 - Baixar compra"). It never
// takes the focus away from the grid or field the key was typed in.
QPushButton* keyButton(const QString& caption, QWidget* parent = nullptr);

}  // namespace ui::common
