#pragma once

#include <QString>
#include <QVariant>

namespace purchases {

// A stored number as the program reads it back from its display text: a field with a
// display rule carries that rule's rounding, any other field its whole value.
double valorexibido(const QString& table, const QString& field, const QVariant& value);

}  // namespace purchases
