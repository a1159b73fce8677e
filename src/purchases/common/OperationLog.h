#pragma once

#include <QString>

namespace store {
class Tdm;
}

namespace purchases {

// The one-line logs left in the data folder's "logs" folder, through the file relay when
// the data is remote. False when the file could not be written.
bool logDeletion(const store::Tdm& dm, const QString& chave, int numero);
bool logReversal(const store::Tdm& dm, const QString& chave, int numero);

}  // namespace purchases
