#pragma once

#include <QString>

namespace store {

// The word pattern of a typed search text: blanks and "*" dropped, every word followed by
// "*" ("PARAF SEXT" → "PARAF* SEXT*"), so each word matches the beginning of a word.
QString searchPattern(const QString& texto);

// The smallest text above every text that begins with `texto` (not empty), in code-point
// order: with it a "begins with" look-up stays a range on an index.
QString upperBound(const QString& texto);

}  // namespace store
