#pragma once

#include "store/files/DataFiles.h"

#include <QString>

// A party's free-text notes: "obscli_<codigo>.txt" in the data folder's "documentos".
namespace parties::registry {

QString readPartyNote(const store::files::FileAccess& acesso, int codigo);
bool writePartyNote(const store::files::FileAccess& acesso, int codigo, const QString& texto);

}  // namespace parties::registry
