#pragma once

#include <QVariant>

namespace store {

// A Boolean column as either engine returns it, or as the suite's other programs may have
// left it: a bool, 1/0, or the text true/false. Null reads false.
bool asBool(const QVariant& value);

}  // namespace store
