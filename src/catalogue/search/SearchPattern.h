#pragma once

#include <QString>

namespace catalogue {

// The word pattern of a typed search text: blanks and "*" dropped, every word followed by
// "*" ("PARAF SEXT" → "PARAF* SEXT*"), so each word matches the beginning of a word.
QString searchPattern(const QString& texto);

}  // namespace catalogue
