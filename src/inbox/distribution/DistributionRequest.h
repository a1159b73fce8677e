#pragma once

#include <QByteArray>
#include <QString>

namespace inbox {

// distDFeInt: what the store asks the distribution service, as the SOAP 1.2 envelope of
// nfeDistDFeInteresse. `tpAmb` 1 production, 2 test; `cUFAutor` the store's state code;
// `documento` its CNPJ (or CPF, 11 digits).
struct DistributionRequest {
    int tpAmb = 1;
    QString cUFAutor;
    QString documento;

    // The documents after `ultNSU` (a batch of up to 50).
    QByteArray byLastNsu(const QString& ultNSU) const;
    // The one document of `nsu`.
    QByteArray byNsuNumber(const QString& nsu) const;
    // The invoice of `chave`.
    QByteArray byAccessKey(const QString& chave) const;

private:
    QByteArray envelope(const QString& consulta) const;
};

}  // namespace inbox
