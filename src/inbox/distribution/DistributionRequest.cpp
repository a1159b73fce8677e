#include "inbox/distribution/DistributionRequest.h"

namespace inbox {

namespace {

QString element(const QString& name, const QString& text)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + text.toHtmlEscaped() + QStringLiteral("</") + name + QLatin1Char('>');
}

}  // namespace

QByteArray DistributionRequest::envelope(const QString& consulta) const
{
    const QString documentoTag = documento.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    const QString dist = QStringLiteral("<distDFeInt versao=\"1.01\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">")
        + element(QStringLiteral("tpAmb"), QString::number(tpAmb)) + element(QStringLiteral("cUFAutor"), cUFAutor)
        + element(documentoTag, documento) + consulta + QStringLiteral("</distDFeInt>");
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                           "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                           "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                           "<nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe\">"
                           "<nfeDadosMsg>")
            + dist + QStringLiteral("</nfeDadosMsg></nfeDistDFeInteresse></soap12:Body></soap12:Envelope>"))
        .toUtf8();
}

QByteArray DistributionRequest::byLastNsu(const QString& ultNSU) const
{
    return envelope(QStringLiteral("<distNSU>") + element(QStringLiteral("ultNSU"), ultNSU) + QStringLiteral("</distNSU>"));
}

QByteArray DistributionRequest::byNsuNumber(const QString& nsu) const
{
    return envelope(QStringLiteral("<consNSU>") + element(QStringLiteral("NSU"), nsu) + QStringLiteral("</consNSU>"));
}

QByteArray DistributionRequest::byAccessKey(const QString& chave) const
{
    return envelope(QStringLiteral("<consChNFe>") + element(QStringLiteral("chNFe"), chave) + QStringLiteral("</consChNFe>"));
}

}  // namespace inbox
