#pragma once

#include <QString>

namespace store {

// The digits of the text, in order.
QString somentenumeros(const QString& text);
// True when every character is a digit (true for an empty text).
bool somentedigitos(const QString& text);
// Accented letters to plain ones, "&" to "E", and % + ' " ´ ` to spaces.
QString tiraacentos(const QString& text);
// True when the text, upper-cased, is "TRUE".
bool textobool(const QString& text);
// `width` zeros then the number, keeping the last `width` characters.
QString zeros(qint64 value, int width);
QString espacos(int count);
// Code page 1252 round trip: what it cannot hold becomes "?".
QString toAnsi(const QString& text);
// The text a product is found by: code page 1252, with / \ , " and line breaks as blanks.
QString searchText(const QString& text);
// Control characters (C0 and C1, DEL: terminal escapes, bells) are never kept: `withoutControls`
// drops them, keeping tab and line breaks only when asked.
bool hasControl(const QString& text, bool lineBreaksAllowed = false);
QString withoutControls(const QString& text, bool keepLineBreaks = false);

}  // namespace store
