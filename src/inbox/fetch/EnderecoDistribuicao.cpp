#include "inbox/fetch/EnderecoDistribuicao.h"

namespace inbox {

QUrl distributionAddress(bool producao, const QString& substituto)
{
    if (!substituto.trimmed().isEmpty())
        return QUrl(substituto.trimmed());
    return QUrl(producao ? QStringLiteral("https://www1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx")
                         : QStringLiteral("https://hom1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx"));
}

QByteArray tipoDistribuicao()
{
    return "application/soap+xml; charset=utf-8; "
           "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe/nfeDistDFeInteresse\"";
}

}  // namespace inbox
