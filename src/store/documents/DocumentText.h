#pragma once

#include <QString>
#include <QStringView>

namespace store::documents {

// The text without surrounding blanks and without ".", "/" and "-", which the
// validator ignores wherever they stand.
QString stripPunctuation(const QString& text);

// True for a non-empty text of ASCII digits only.
bool isAllDigits(QStringView text);

// True when the text is exactly `length` ASCII digits.
bool hasDigits(QStringView text, qsizetype length);

// The value of the digit at `index` (0 to 9).
int digitAt(QStringView text, qsizetype index);

// Lays the characters over a mask in which each '9' takes the next character and
// anything else is written as it stands: ("12345678", "99.999.99-9") -> "12.345.67-8".
QString applyMask(QStringView characters, const char* mask);

// The digits and capital letters of the text, in order: what is kept of a CPF or
// CNPJ, so an alphanumeric CNPJ keeps its letters.
QString bareDocument(const QString& text);

}  // namespace store::documents
