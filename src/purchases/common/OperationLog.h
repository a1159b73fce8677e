#pragma once

#include <QString>

namespace app {
class Tdm;
}

namespace purchases {

// The one-line logs left in the data folder's "logs" folder, through the file relay when
// the data is remote. False when the file could not be written.
bool gravalogapagar(const app::Tdm& dm, const QString& chave, int numero);
bool gravalogestornar(const app::Tdm& dm, const QString& chave, int numero);

}  // namespace purchases
