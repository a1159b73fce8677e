#include "support/StatusServer.h"

#include "parties/queries/ConfNf.h"
#include "store/local/SettingsFile.h"

#include <QRegularExpression>

namespace testsupport {

namespace {

QByteArray envelope(const QByteArray& cStat, const QByteArray& xMotivo, const QString& chave, const QByteArray& rest)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4\">"
           "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
           "<verAplic>SP_NFE_PL009</verAplic><cStat>" + cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF>"
           "<dhRecbto>2026-12-14T10:00:00-03:00</dhRecbto><chNFe>" + chave.toLatin1() + "</chNFe>" + rest
           + "</retConsSitNFe></nfeResultMsg></soap:Body></soap:Envelope>";
}

QByteArray protNFe(const QString& chave, const QByteArray& cStat, const QByteArray& nProt)
{
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009</verAplic><chNFe>"
           + chave.toLatin1() + "</chNFe><dhRecbto>2026-12-01T09:00:00-03:00</dhRecbto><nProt>" + nProt
           + "</nProt><digVal>AAAA</digVal><cStat>" + cStat + "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
             "</infProt></protNFe>";
}

QByteArray eventoCancelamento(const QString& chave, const QByteArray& nProt)
{
    return "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111" + chave.toLatin1()
           + "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + chave.toLatin1()
           + "</chNFe><dhEvento>2026-12-02T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1"
             "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento>"
             "<nProt>135000000000001</nProt><xJust>Erro na emissao da nota</xJust></detEvento></infEvento></evento>"
             "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao>"
             "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" + chave.toLatin1()
           + "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><nProt>" + nProt
           + "</nProt></infEvento></retEvento></procEventoNFe>";
}

}  // namespace

StatusServer::StatusServer(const TestCertificates& pki) : http_(pki.serverConfiguration())
{
    http_.respond([this](const HttpTestServer::Request& r) {
        static const QRegularExpression chNFe(QStringLiteral("<chNFe>([0-9A-Z]+)</chNFe>"));
        const QString chave = chNFe.match(QString::fromUtf8(r.body)).captured(1);
        queries_[chave] += 1;
        const QByteArray corpo = answers_.contains(chave) ? answers_.value(chave) : desconhecida(chave);
        return HttpTestServer::response(200, "application/soap+xml; charset=utf-8", corpo);
    });
}

QString StatusServer::url() const
{
    return QStringLiteral("https://%1/ws/nfeconsultaprotocolo4.asmx").arg(http_.address());
}

void StatusServer::configure(const QString& workdir, const TestCertificates& pki, const QString& url) const
{
    store::SettingsRecord r = parties::queries::defaultConfNf();
    r.insert(QStringLiteral("Certificado"), pki.storeCertificate());
    r.insert(QStringLiteral("CertificadosCA"), pki.authority());
    r.insert(QStringLiteral("URLConsultaProtocolo"), url.isEmpty() ? this->url() : url);
    r.insert(QStringLiteral("Tentativas"), QStringLiteral("1"));
    r.insert(QStringLiteral("TimeOut"), QStringLiteral("3000"));
    store::SettingsFile(parties::queries::nfeSettingsFile(workdir), {}).write(r);
}

QByteArray StatusServer::autorizada(const QString& chave, const QByteArray& nProt)
{
    return envelope("100", "Autorizado o uso da NF-e", chave, protNFe(chave, "100", nProt));
}

QByteArray StatusServer::cancelada(const QString& chave, const QByteArray& nProtNota, const QByteArray& nProtEvento,
                                   bool pelaNota)
{
    return pelaNota ? envelope("101", "Cancelamento de NF-e homologado", chave,
                               protNFe(chave, "100", nProtNota) + eventoCancelamento(chave, nProtEvento))
                    : envelope("100", "Autorizado o uso da NF-e", chave,
                               protNFe(chave, "100", nProtNota) + eventoCancelamento(chave, nProtEvento));
}

QByteArray StatusServer::denegada(const QString& chave, int cStat, const QByteArray& nProt)
{
    return envelope(QByteArray::number(cStat), "Uso Denegado", chave, protNFe(chave, QByteArray::number(cStat), nProt));
}

QByteArray StatusServer::desconhecida(const QString& chave)
{
    return envelope("217", "Rejeição: NF-e não consta na base de dados da SEFAZ", chave, {});
}

}  // namespace testsupport
