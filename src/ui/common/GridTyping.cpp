#include "ui/common/GridTyping.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace ui::common {

GridTyping::GridTyping(QLineEdit* texto, const QList<QWidget*>& grids, std::function<void()> tab)
    : QObject(texto), texto_(texto), tab_(std::move(tab))
{
    texto_->setFocusPolicy(Qt::NoFocus);
    texto_->setReadOnly(true);
    for (QWidget* grid : grids)
        grid->installEventFilter(this);
}

bool GridTyping::eventFilter(QObject* watched, QEvent* event)
{
    // Tab would move the focus before the grid saw it.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool tab = (key->key() == Qt::Key_Tab && mods == Qt::NoModifier)
                     || (key->key() == Qt::Key_I && mods == Qt::ControlModifier);
    const QString text = key->text();
    const bool typed = mods == Qt::NoModifier && text.size() == 1 && text[0] >= QLatin1Char(' ')
                       && text[0] != QLatin1Char('"') && text[0] != QChar(0x7f);
    const bool backspace = key->key() == Qt::Key_Backspace && mods == Qt::NoModifier;
    if (!tab && !typed && !backspace)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();  // the key comes to the grid as a key press
        return false;
    }
    if (tab) {
        if (tab_)
            tab_();
    } else if (backspace) {
        QString t = texto_->text();
        t.chop(1);
        texto_->setText(t);
    } else {
        texto_->setText(texto_->text() + text.toUpper());
    }
    return true;
}

}  // namespace ui::common
