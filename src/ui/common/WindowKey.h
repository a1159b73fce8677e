#pragma once

#include <QKeySequence>
#include <QObject>

#include <functional>

class QWidget;

namespace ui::common {

// A key of the window that works wherever the focus is inside it, even where the focused
// field has a use of its own for the key (Ctrl+A selects all in a line edit): the window's
// meaning wins. Lives as long as the window.
class WindowKey : public QObject {
    Q_OBJECT
public:
    WindowKey(QWidget* window, const QKeySequence& key, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOurs(QObject* watched, QEvent* event) const;

    QWidget* window_;
    QKeyCombination key_;
    std::function<void()> action_;
};

}  // namespace ui::common
