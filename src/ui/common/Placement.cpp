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

}  // namespace ui::common
