#include "support/EventServer.h"

#include "inbox/signature/VerificaAssinatura.h"

#include <QDateTime>
#include <QRegularExpression>

namespace testsupport {

namespace {

QString campo(const QByteArray& xml, const char* tag)
{
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag)));
    return re.match(QString::fromUtf8(xml)).captured(1);
}

QByteArray retEnvEvento(const EventServer::Evento& e, const QString& motivo, const QString& nProt)
{
    QByteArray infEvento = "<infEvento><tpAmb>" + QByteArray::number(e.tpAmb) + "</tpAmb><verAplic>AN_4.0</verAplic>"
        "<cOrgao>91</cOrgao><cStat>" + QByteArray::number(e.cStat) + "</cStat><xMotivo>" + motivo.toUtf8() + "</xMotivo>"
        "<chNFe>" + e.chave.toUtf8() + "</chNFe><tpEvento>" + e.tpEvento.toUtf8() + "</tpEvento><nSeqEvento>1</nSeqEvento>";
    if (!nProt.isEmpty())
        infEvento += "<dhRegEvento>" + QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate).toUtf8()
            + "</dhRegEvento><nProt>" + nProt.toUtf8() + "</nProt>";
    infEvento += "</infEvento>";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\">"
           "<retEnvEvento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><idLote>1</idLote><tpAmb>"
        + QByteArray::number(e.tpAmb) + "</tpAmb><verAplic>AN_4.0</verAplic><cOrgao>91</cOrgao><cStat>128</cStat>"
           "<xMotivo>Lote de evento processado</xMotivo><retEvento versao=\"1.00\">" + infEvento
        + "</retEvento></retEnvEvento></nfeResultMsg></soap:Body></soap:Envelope>";
}

}  // namespace

EventServer::EventServer(const TestCertificates& pki) : http_(pki.serverConfiguration())
{
    http_.respond([this](const HttpTestServer::Request& r) { return responde(r); });
}

QString EventServer::url() const
{
    return QStringLiteral("https://127.0.0.1:%1/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx").arg(http_.port());
}

QByteArray EventServer::responde(const HttpTestServer::Request& request)
{
    // The event as the service reads it: envEvento taken out of the SOAP body, whole.
    const qsizetype inicio = request.body.indexOf("<envEvento");
    const qsizetype fim = request.body.indexOf("</envEvento>");
    if (inicio < 0 || fim < 0)
        return HttpTestServer::response(400, "text/plain", "sem envEvento");
    const QByteArray env = request.body.mid(inicio, fim + 12 - inicio);
    Evento e;
    e.chave = campo(env, "chNFe");
    e.tpEvento = campo(env, "tpEvento");
    e.cnpj = campo(env, "CNPJ");
    e.xJust = campo(env, "xJust");
    e.tpAmb = campo(env, "tpAmb").toInt();
    e.assinaturaConfere = inbox::verifySignature(env).estado == inbox::Assinatura::Confere
        && env.contains("URI=\"#ID" + e.tpEvento.toUtf8() + e.chave.toUtf8() + "01\"");
    QString motivo;
    QString nProt;
    const QString chaveEvento = e.chave + e.tpEvento;
    if (!e.assinaturaConfere) {
        e.cStat = 297;
        motivo = QStringLiteral("Rejeição: Assinatura difere do calculado");
    } else if (rejeicoes_.contains(e.chave)) {
        e.cStat = rejeicoes_.value(e.chave).first;
        motivo = rejeicoes_.value(e.chave).second;
    } else if (registrados_.contains(chaveEvento)) {
        e.cStat = 573;
        motivo = QStringLiteral("Rejeição: Duplicidade de evento");
    } else {
        e.cStat = 135;
        motivo = QStringLiteral("Evento registrado e vinculado a NF-e");
        nProt = QStringLiteral("8912600000%1").arg(++protocolo_, 5, 10, QLatin1Char('0'));
        registrados_.insert(chaveEvento);
    }
    eventos_ << e;
    if (e.cStat == 135 && aoRegistrar)
        aoRegistrar(e);
    return HttpTestServer::response(200, "application/soap+xml; charset=utf-8", retEnvEvento(e, motivo, nProt));
}

}  // namespace testsupport
