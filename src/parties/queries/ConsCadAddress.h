#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace parties::queries {

// Where a state answers the taxpayer-registry query, and in which of the two service
// versions (AM and MG still run the older one, which wants a SOAP header with the state).
struct ConsCadAddress {
    QUrl url;
    QString servico;  // "CadConsultaCadastro4" or "CadConsultaCadastro2"
    QString cUF;      // the state's IBGE code
};

// The state's endpoint in production or test; `substituto` (URLConsultaCadastro), when
// set, takes the place of the table's address. Nothing for a state that does not offer
// the query and no substitute.
// The state's IBGE code ("35" for SP); empty for a text that names no state.
QString codigoUf(const QString& uf);

std::optional<ConsCadAddress> consCadAddress(const QString& uf, bool producao, const QString& substituto = {});

}  // namespace parties::queries
