#pragma once

#include "parties/services/DataFiles.h"

#include <QString>

// A product's notes: "obsprod_<codigo>.txt" in the data folder's "documentos" folder.
namespace catalogue {

QString lerObsProduto(const parties::services::FileAccess& acesso, int codigo);
bool gravarObsProduto(const parties::services::FileAccess& acesso, int codigo, const QString& texto);

}  // namespace catalogue
