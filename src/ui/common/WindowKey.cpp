#include "ui/common/WindowKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui::common {

WindowKey::WindowKey(QWidget* window, const QKeySequence& key, std::function<void()> action)
    : QObject(window), window_(window), key_(key[0]), action_(std::move(action))
{
    // Watched at the application, so fields added later and inner widgets are covered too.
    qApp->installEventFilter(this);
}

bool WindowKey::isOurs(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_ || !window_->isActiveWindow())
        return false;
    return static_cast<QKeyEvent*>(event)->keyCombination() == key_;
}

bool WindowKey::eventFilter(QObject* watched, QEvent* event)
{
    if (!isOurs(watched, event))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken as a plain key press, which is caught below before the field sees it.
        event->accept();
        return true;
    }
    action_();
    return true;
}

}  // namespace ui::common
