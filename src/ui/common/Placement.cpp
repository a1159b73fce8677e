#include "ui/common/Placement.h"

#include <QScreen>
#include <QWidget>

namespace ui::common {

void centreOnScreen(QWidget* window)
{
    const QScreen* s = window->screen();
    if (!s)
        return;
    QRect r = window->frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    window->move(r.topLeft());
}

void fillScreen(QWidget* window)
{
    // Sized to the screen as well, for window systems that do not maximise a dialog.
    if (const QScreen* s = window->screen())
        window->setGeometry(s->availableGeometry());
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

}  // namespace ui::common
