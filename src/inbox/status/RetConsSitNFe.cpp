#include "inbox/status/RetConsSitNFe.h"

#include "parties/queries/QueryError.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace inbox {

namespace {

const QString nfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4");

// What one procEventoNFe carries: its type and the answer the authority gave it.
struct Evento {
    QString tipo;
    QString cStat;
    QString protocolo;
};

bool eventoDeCancelamento(const Evento& e)
{
    // 135/155: registered and linked to the invoice (155 outside its time); 136 registered alone.
    static const QStringList registrado{QStringLiteral("135"), QStringLiteral("136"), QStringLiteral("155")};
    return (e.tipo == QLatin1String("110111") || e.tipo == QLatin1String("110112")) && registrado.contains(e.cStat);
}

}  // namespace

QString statusName(NfeStatus situacao)
{
    switch (situacao) {
    case NfeStatus::Autorizada:
        return QStringLiteral("autorizada");
    case NfeStatus::Cancelada:
        return QStringLiteral("cancelada");
    case NfeStatus::Denegada:
        return QStringLiteral("denegada");
    }
    return {};
}

QByteArray envelopeConsSitNFe(const QString& chave, bool producao)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument();
    w.writeNamespace(QStringLiteral("http://www.w3.org/2003/05/soap-envelope"), QStringLiteral("soap12"));
    w.writeStartElement(QStringLiteral("http://www.w3.org/2003/05/soap-envelope"), QStringLiteral("Envelope"));
    w.writeStartElement(QStringLiteral("http://www.w3.org/2003/05/soap-envelope"), QStringLiteral("Body"));
    w.writeDefaultNamespace(wsdl);
    w.writeStartElement(wsdl, QStringLiteral("nfeDadosMsg"));
    w.writeStartElement(QStringLiteral("consSitNFe"));
    w.writeDefaultNamespace(nfe);
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    w.writeTextElement(QStringLiteral("tpAmb"), producao ? QStringLiteral("1") : QStringLiteral("2"));
    w.writeTextElement(QStringLiteral("xServ"), QStringLiteral("CONSULTAR"));
    w.writeTextElement(QStringLiteral("chNFe"), chave);
    w.writeEndDocument();
    return xml;
}

QByteArray tipoConsSitNFe()
{
    return "application/soap+xml; charset=utf-8; "
           "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4/nfeConsultaNF\"";
}

StatusAnswer leRetConsSitNFe(const QByteArray& resposta)
{
    QXmlStreamReader xml(resposta);
    QStringList caminho;
    bool achouRet = false;
    QString cStat;
    QString motivo;
    QString protocoloNota;
    QString protocoloCancelamento;  // retCancNFe, the older files' way
    QList<Evento> eventos;
    QString falha;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            caminho << xml.name().toString();
            if (caminho.last() == QLatin1String("retConsSitNFe"))
                achouRet = true;
            else if (caminho.last() == QLatin1String("procEventoNFe"))
                eventos.append(Evento{});
            break;
        case QXmlStreamReader::EndElement:
            caminho.removeLast();
            break;
        case QXmlStreamReader::Characters: {
            if (caminho.size() < 2 || xml.isWhitespace())
                break;
            const QString& nome = caminho.last();
            const QString& pai = caminho.at(caminho.size() - 2);
            const QString texto = xml.text().toString().trimmed();
            if (caminho.contains(QLatin1String("Fault"))
                && (nome == QLatin1String("Text") || nome == QLatin1String("faultstring")))
                falha += texto;
            else if (pai == QLatin1String("retConsSitNFe") && nome == QLatin1String("cStat"))
                cStat = texto;
            else if (pai == QLatin1String("retConsSitNFe") && nome == QLatin1String("xMotivo"))
                motivo += texto;
            else if (pai == QLatin1String("infProt") && nome == QLatin1String("nProt"))
                protocoloNota = texto;
            else if (pai == QLatin1String("infCanc") && nome == QLatin1String("nProt"))
                protocoloCancelamento = texto;
            else if (!eventos.isEmpty() && caminho.contains(QLatin1String("procEventoNFe"))
                     && pai == QLatin1String("infEvento")) {
                const bool doPedido = caminho.contains(QLatin1String("evento"));
                if (doPedido && nome == QLatin1String("tpEvento"))
                    eventos.last().tipo = texto;
                else if (!doPedido && nome == QLatin1String("cStat"))
                    eventos.last().cStat = texto;
                else if (!doPedido && nome == QLatin1String("nProt"))
                    eventos.last().protocolo = texto;
            }
            break;
        }
        default:
            break;
        }
    }
    if (!falha.isEmpty())
        throw parties::queries::QueryError(QStringLiteral("A SEFAZ recusou a consulta: %1").arg(falha));
    if (xml.hasError() || !achouRet || cStat.isEmpty())
        throw parties::queries::QueryError(QStringLiteral("A resposta da SEFAZ à consulta da nota não pôde ser lida."));

    static const QStringList autorizada{QStringLiteral("100"), QStringLiteral("150")};
    static const QStringList cancelada{QStringLiteral("101"), QStringLiteral("151")};
    static const QStringList denegada{QStringLiteral("110"), QStringLiteral("205"), QStringLiteral("301"),
                                      QStringLiteral("302"), QStringLiteral("303")};
    StatusAnswer r;
    r.cStat = cStat.toInt();
    r.motivo = motivo;
    const auto cancelamento = std::find_if(eventos.cbegin(), eventos.cend(), eventoDeCancelamento);
    if (cancelada.contains(cStat) || (autorizada.contains(cStat) && cancelamento != eventos.cend())) {
        r.situacao = NfeStatus::Cancelada;
        r.protocolo = cancelamento != eventos.cend() ? cancelamento->protocolo
                      : !protocoloCancelamento.isEmpty() ? protocoloCancelamento
                                                          : protocoloNota;
    } else if (autorizada.contains(cStat)) {
        r.situacao = NfeStatus::Autorizada;
        r.protocolo = protocoloNota;
    } else if (denegada.contains(cStat)) {
        r.situacao = NfeStatus::Denegada;
        r.protocolo = protocoloNota;
    } else {
        throw parties::queries::QueryError(QStringLiteral("A SEFAZ respondeu à consulta da nota: %1 - %2").arg(cStat, motivo));
    }
    return r;
}

}  // namespace inbox
