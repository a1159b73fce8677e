#pragma once

#include "store/helpers/Decimal.h"

#include <QString>
#include <QVariant>

namespace purchases {

// A stored number as the program shows it: a field with a display rule carries that rule's
// rounding, any other field its whole value (five decimals).
store::Decimal displayedValue(const QString& table, const QString& field, const QVariant& value);

}  // namespace purchases
