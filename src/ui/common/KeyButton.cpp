#include "ui/common/KeyButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

namespace ui::common {

namespace {

const char* const tabButtonProperty = "talvoraTabButton";

// Enter presses the focused button as Space does: a clerk who tabbed to it presses Enter.
class TabButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (isEnabled())
                click();
            event->accept();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    // Some styles draw no focus on a button; a clerk who tabbed to it must see where he is.
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

}  // namespace

bool captionNamesKey(const QString& caption)
{
    // "F6 - ...", "ESC - ...", "CTRL+P - ...", "A - ...", "Espaçador - ...", or a mnemonic ("&Salvar").
    static const QRegularExpression named(QStringLiteral(
        "^\\s*(F\\d{1,2}|ESC|ENTER|INS|DEL|CTRL\\+\\S+|ALT\\+\\S+|SHIFT\\+\\S+|Espaçador|[A-Z0-9])\\s+-\\s"));
    static const QRegularExpression mnemonic(QStringLiteral("(^|[^&])&[^&\\s]"));
    return named.match(caption).hasMatch() || mnemonic.match(caption).hasMatch();
}

bool isTabButton(const QWidget* widget)
{
    return widget && widget->property(tabButtonProperty).toBool();
}

QPushButton* keyButton(const QString& caption, QWidget* parent)
{
    if (captionNamesKey(caption)) {
        auto* b = new QPushButton(caption, parent);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        return b;
    }
    auto* b = new TabButton(caption, parent);
    b->setFocusPolicy(Qt::TabFocus);
    b->setAutoDefault(false);
    b->setProperty(tabButtonProperty, true);
    return b;
}

}  // namespace ui::common
