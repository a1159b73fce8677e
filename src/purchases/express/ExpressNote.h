#pragma once

#include "store/files/DataFiles.h"

#include <QString>

namespace purchases::express {

// "ESC - Voltar": the memo becomes the note of purchase `numero`. An empty memo writes
// nothing (it never replaces a note the purchase has), nor does a window without a purchase.
bool guardaObs(const store::files::FileAccess& acesso, int numero, const QString& texto);

}  // namespace purchases::express
