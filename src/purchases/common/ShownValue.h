#pragma once

#include "store/display/DisplayRules.h"
#include "store/helpers/Decimal.h"

#include <QString>
#include <QVariant>

namespace purchases {

// A stored number as the program shows it: a field with a display rule carries that rule's
// rounding, any other field its whole value (five decimals).
store::Decimal displayedValue(const QString& table, const QString& field, const QVariant& value);

// The same for one column, its rule looked up once: for a loop over a purchase's items.
class ShownColumn {
public:
    ShownColumn(const QString& table, const QString& field);
    store::Decimal operator()(const QVariant& value) const;

private:
    store::display::Rule rule_;
};

}  // namespace purchases
