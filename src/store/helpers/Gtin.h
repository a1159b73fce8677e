#pragma once

#include <QString>

namespace store {

// EAN-13 check digit over the first 12 characters, read as digits.
QString digitoean(const QString& twelveDigits);

// True for a GTIN-8, 12, 13 or 14 of digits only whose last digit is its check digit.
bool validagtin(const QString& text);

// The GS1 check digit of any run of digits (weights 3,1,3,… from the right).
int gs1CheckDigit(const QString& digitsWithoutCheck);

}  // namespace store
