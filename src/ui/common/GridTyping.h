#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QLineEdit;
class QWidget;

namespace ui::common {

// Keys typed into grids build a search text kept in a field that cannot be focused: every
// character from the blank upwards (the double quote excepted) goes on in capitals,
// Backspace takes the last one off. The character 9 (Ctrl+I, also the Tab key) runs
// `tab`.
class GridTyping : public QObject {
    Q_OBJECT
public:
    GridTyping(QLineEdit* texto, const QList<QWidget*>& grids, std::function<void()> tab = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* texto_;
    std::function<void()> tab_;
};

}  // namespace ui::common
