#include "ui/common/ReadOnlyLook.h"

#include "ui/common/Colours.h"

#include <QEvent>
#include <QLineEdit>

namespace ui::common {

namespace {

void paint(QLineEdit* field)
{
    QPalette p = field->palette();
    p.setColor(QPalette::Base, field->isReadOnly() ? colours::somenteLeitura : colours::janela);
    field->setPalette(p);
}

class ReadOnlyPainter : public QObject {
public:
    explicit ReadOnlyPainter(QLineEdit* field) : QObject(field) { paint(field); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ReadOnlyChange)
            paint(static_cast<QLineEdit*>(watched));
        return false;
    }
};

}  // namespace

void readOnlyLook(QLineEdit* field)
{
    field->installEventFilter(new ReadOnlyPainter(field));
}

}  // namespace ui::common
