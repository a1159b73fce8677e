#pragma once

#include "store/files/DataFiles.h"

#include <QString>

// A party's free-text notes: "obscli_<codigo>.txt" in the data folder's "documentos".
namespace parties::registry {

QString lerObsCliente(const store::files::FileAccess& acesso, int codigo);
bool gravarObsCliente(const store::files::FileAccess& acesso, int codigo, const QString& texto);

}  // namespace parties::registry
