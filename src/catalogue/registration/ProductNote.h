#pragma once

#include "store/files/DataFiles.h"

#include <QString>

// A product's notes: "obsprod_<codigo>.txt" in the data folder's "documentos" folder.
namespace catalogue {

QString readProductNote(const store::files::FileAccess& acesso, int codigo);
bool writeProductNote(const store::files::FileAccess& acesso, int codigo, const QString& texto);

}  // namespace catalogue
