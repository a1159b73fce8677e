#include "ui/common/KeyButton.h"

#include <QPushButton>

namespace ui::common {

QPushButton* keyButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

}  // namespace ui::common
