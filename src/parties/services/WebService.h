#pragma once

#include "parties/services/Records.h"
#include "store/services/ServiceSettings.h"

#include <QString>

namespace parties::services {

// Where the maker's web service is and the text its keys are made with. Without either,
// the service is off: every call behaves as if the service had answered "FALHA".
struct WebService {
    QString host;  // host_tvx_ws
    quint16 port = 19007;
    QString textochave;  // the five letters shared with the service

    bool ativo() const { return !host.isEmpty() && !textochave.isEmpty(); }
};

// The service at `host_tvx_ws` with the workstation's key text.
WebService webService(const QString& host_tvx_ws, const store::services::ServiceSettings& settings);

// Party data for a CNPJ/CPF given as digits; filled only when the service answers "OK".
TCadastro_cliente consultapart(const WebService& ws, const QString& cnpj);
// Sends a saved party; the service's code for it, or "99999" (also when it has no CNPJ,
// in which case nothing is sent).
QString cadastrapart(const WebService& ws, const TCadastro_cliente& cliente);
// Product data for a barcode.
TCadastro_prod consultaprod(const WebService& ws, const QString& barra);
// Address for a postal code; nothing is sent for an empty one.
TEndereco consultacep(const WebService& ws, const QString& cep, const QString& uf);

}  // namespace parties::services
