#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace inbox {

// The national distribution service (NFeDistribuicaoDFe, national environment only) in
// production or homologation; `substituto` (URLDistribuicaoDFe of confnf.xml), when set,
// takes its place.
QUrl distributionAddress(bool producao, const QString& substituto = {});

// The SOAP 1.2 content type of nfeDistDFeInteresse, with its action.
QByteArray tipoDistribuicao();

}  // namespace inbox
