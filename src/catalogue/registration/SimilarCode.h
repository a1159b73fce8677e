#pragma once

#include <QString>

namespace catalogue {

// A similar code of digits is kept in six digits, never cut when the number is longer;
// any other code stays as it is.
QString similarPadded(const QString& similar);

}  // namespace catalogue
