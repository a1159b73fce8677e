#pragma once

#include "parties/services/Records.h"

#include <QString>

// The request texts of the web service. Values go between their tags XML-escaped.
namespace parties::services::requests {

QString part(const QString& chave, const QString& cnpj);
QString cadpart(const QString& chave, const TCadastro_cliente& cliente);
QString prod(const QString& chave, const QString& barra);
// The "uf" element only when `uf` is a state abbreviation.
QString cep(const QString& chave, const QString& cep, const QString& uf);

}  // namespace parties::services::requests
