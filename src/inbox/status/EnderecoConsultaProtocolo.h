#pragma once

#include <QUrl>

#include <optional>

namespace inbox {

// Where the invoice status query (NFeConsultaProtocolo4) of the issuer's state is answered:
// the state's own authority, or the virtual one it hands its invoices to. `cUF` is the IBGE
// code the access key starts with; `substituto` (URLConsultaProtocolo), when set, takes the
// place of the table's address. Nothing for a code that names no state.
std::optional<QUrl> protocolQueryAddress(const QString& cUF, bool producao, const QString& substituto = {});

}  // namespace inbox
