#pragma once

#include <QString>

namespace labels {

// A number laid out by a Delphi-style number mask, in Brazilian notation: "0" a digit
// always shown, "#" a digit shown when needed, "." where the decimal comma goes, ","
// anywhere before it for thousands separators ("."), text in quotes and other characters
// as they stand; up to three sections "positive;negative;zero". An empty mask gives the
// number's shortest text.
QString numberMask(double value, const QString& mask);

}  // namespace labels
