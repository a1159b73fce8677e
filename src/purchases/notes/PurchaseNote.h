#pragma once

#include "store/files/DataFiles.h"

#include <QString>

// The free-text note of a purchase: "compra_obs_<numero>.txt" in the data folder's
// "compras" folder, through the file relay when the data is remote.
namespace purchases {

QString purchaseNoteFile(int numero);

// The note as a memo shows it: "\n" between lines; empty when there is none.
QString readPurchaseNote(const store::files::FileAccess& acesso, int numero);
// Writes the memo's text with Windows line breaks, replacing the file.
bool writePurchaseNote(const store::files::FileAccess& acesso, int numero, const QString& texto);

}  // namespace purchases
