#pragma once

#include "store/helpers/Rounding.h"

#include <QString>

#include <optional>

// Brazilian number texts: "," decimal separator, "." thousands separator.
namespace store {

// "###,###,##0.00" after ABNT rounding, right-aligned in 14 characters. Values too wide
// for the field are shown whole rather than losing their leading digits.
QString formatavalor(double value);
// "##,###,##0.000", right-aligned in 14 characters.
QString formataqtde(double value);
// "###,###,##0.00000" after ABNT rounding, right-aligned in 17 characters.
QString formatavalor5(double value);
// An SQL literal with exactly five decimals and "." as decimal point.
QString valorsql(double value);

// Reads a Brazilian number text, ignoring everything but digits, "," and "-".
// Empty (or blank) text reads 0; a text with no digit, or a malformed one, is no number.
std::optional<double> textovalor(const QString& text);
// The same reading as a plain number text ("-1234.56"): "0" for blank text.
std::optional<QString> plainNumberText(const QString& text);

// A number with thousands separators and a fixed count of decimals, not padded.
QString brazilianNumber(double value, int decimals);

}  // namespace store
