#include "ui/common/FocusColours.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QWidget>

namespace ui::common {

namespace {

void paint(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        area->viewport()->update();
}

// Another window coming up does not move the focus inside this one.
bool switchedWindow(const QFocusEvent* e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

class FocusPainter : public QObject {
public:
    FocusPainter(QWidget* w, QColor focused, QColor left) : QObject(w), focused_(focused), left_(left)
    {
        paint(w, w->hasFocus() ? focused_ : left_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            paint(static_cast<QWidget*>(watched), focused_);
        else if (event->type() == QEvent::FocusOut && !switchedWindow(static_cast<QFocusEvent*>(event)))
            paint(static_cast<QWidget*>(watched), left_);
        return false;
    }

private:
    QColor focused_;
    QColor left_;
};

}  // namespace

void focusColours(QWidget* widget, const QColor& focused, const QColor& left)
{
    widget->installEventFilter(new FocusPainter(widget, focused, left));
}

}  // namespace ui::common
