#include "ui/common/FieldLeave.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace ui::common {

namespace {

class LeaveWatch : public QObject {
public:
    LeaveWatch(QWidget* field, std::function<void()> left) : QObject(field), field_(field), left_(std::move(left))
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && field_->window()->isVisible())
                left_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* field_;
    std::function<void()> left_;
};

}  // namespace

void onLeave(QWidget* field, std::function<void()> left)
{
    new LeaveWatch(field, std::move(left));
}

}  // namespace ui::common
