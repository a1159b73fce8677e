#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace ui::common {

// A button whose caption names the key that presses it ("F6 - Baixar compra", "&Salvar").
// It never takes the focus away from the grid or field the key was typed in.
// A caption that names no key ("Histórico", "...") makes a button that Tab reaches and
// Enter or Space presses; a click still leaves the focus where it was, and the Enter moves
// between fields pass it by.
QPushButton* keyButton(const QString& caption, QWidget* parent = nullptr);

// The caption names the key that presses the button.
bool captionNamesKey(const QString& caption);

// A button made by keyButton that Tab reaches (the Enter moves between fields skip it).
bool isTabButton(const QWidget* widget);

}  // namespace ui::common
