#include "ui/common/FieldFocus.h"

#include <QLineEdit>
#include <QWidget>

namespace ui::common {

void moveFocus(QWidget* field)
{
    field->setFocus(Qt::TabFocusReason);
    // Already focused, the field gets no focus-in to select itself.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

void reselectFocused(QWidget* window)
{
    if (auto* edit = qobject_cast<QLineEdit*>(window->focusWidget()))
        edit->selectAll();
}

}  // namespace ui::common
