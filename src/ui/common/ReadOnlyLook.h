#pragma once

class QLineEdit;

namespace ui::common {

// A read-only field looks it: the background of the window behind it instead of the
// white of a field that takes typing, following the field as it turns read-only and back.
void readOnlyLook(QLineEdit* field);

}  // namespace ui::common
