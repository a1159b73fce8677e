#include "ui/common/FieldKeys.h"

#include <QKeyEvent>
#include <QWidget>

namespace ui::common {

FieldKeys::FieldKeys(QWidget* window, std::function<void()> cancel)
    : QObject(window), window_(window), cancel_(std::move(cancel))
{
}

FieldKeys& FieldKeys::add(QWidget* field, Moves moves)
{
    fields_.insert(field, moves);
    field->installEventFilter(this);
    return *this;
}

FieldKeys& FieldKeys::onEnter(QWidget* field, std::function<void()> action)
{
    if (!fields_.contains(field))
        add(field);
    enter_.insert(field, std::move(action));
    return *this;
}

bool FieldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !fields_.contains(watched))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* field = static_cast<QWidget*>(watched);
    const Moves moves = fields_.value(watched);
    switch (key->key()) {
    case Qt::Key_Escape:
        if (moves != Moves::TextOnly && cancel_)
            cancel_();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (moves == Moves::EscapeOnly || moves == Moves::TextOnly)
            return false;
        if (auto action = enter_.value(watched))
            action();
        else
            move(field, true);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (moves != Moves::All)
            return false;
        move(field, key->key() == Qt::Key_Down);
        return true;
    default: return false;
    }
}

void FieldKeys::move(QWidget* from, bool forward)
{
    QWidget* w = from;
    // The tab order, skipping what cannot take the focus; the moves stay inside the
    // widget the keys were given to (a page of a larger window wraps round).
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w != from && !(w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)
                            && window_->isAncestorOf(w)));
    if (w != from)
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

}  // namespace ui::common
