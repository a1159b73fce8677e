#pragma once

#include <QLatin1String>

namespace ui::common {

// The widget, named as the window's field that holds it: tests and saved layouts find it
// by that name.
template <class T>
T* withName(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace ui::common
