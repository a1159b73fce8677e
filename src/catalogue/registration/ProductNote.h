#pragma once

#include "store/files/DataFiles.h"

#include <QString>

// A product's notes: "obsprod_<codigo>.txt" in the data folder's "documentos" folder.
namespace catalogue {

QString lerObsProduto(const store::files::FileAccess& acesso, int codigo);
bool gravarObsProduto(const store::files::FileAccess& acesso, int codigo, const QString& texto);

}  // namespace catalogue
