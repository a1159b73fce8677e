#include "ui/common/Tfrmalerta.h"

namespace ui::common {

Tfrmalerta::Tfrmalerta(QWidget* parent) : AlertWindow(parent, QStringLiteral("ENTER - OK"), 0)
{
}

}  // namespace ui::common
