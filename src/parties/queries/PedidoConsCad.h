#pragma once

#include "parties/queries/ConsCadAddress.h"

#include <QByteArray>

namespace parties::queries {

// The SOAP 1.2 envelope of the taxpayer-registry query (consCad, version 2.00) for the
// state `uf` and the CNPJ given bare.
QByteArray envelopeConsCad(const ConsCadAddress& endereco, const QString& uf, const QString& cnpj);
// The Content-Type with the SOAP action of the endpoint's service version.
QByteArray tipoConsCad(const ConsCadAddress& endereco);

}  // namespace parties::queries
