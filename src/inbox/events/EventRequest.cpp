#include "inbox/events/EventRequest.h"

namespace inbox {

namespace {

QString element(const QString& name, const QString& text)
{
    return QLatin1Char('<') + name + QLatin1Char('>') + text.toHtmlEscaped() + QStringLiteral("</") + name
        + QLatin1Char('>');
}

// The event's time in the store's offset, as the layout writes it: 2026-12-15T10:20:30-03:00.
QString horaEvento(const QDateTime& quando)
{
    const QDateTime local = quando.toLocalTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

}  // namespace

QString eventCode(EventKind tipo)
{
    switch (tipo) {
    case EventKind::Ciencia:
        return QStringLiteral("210210");
    case EventKind::Confirmacao:
        return QStringLiteral("210200");
    case EventKind::Desconhecimento:
        return QStringLiteral("210220");
    case EventKind::NaoRealizada:
        return QStringLiteral("210240");
    }
    return {};
}

QString eventDescription(EventKind tipo)
{
    switch (tipo) {
    case EventKind::Ciencia:
        return QStringLiteral("Ciencia da Operacao");
    case EventKind::Confirmacao:
        return QStringLiteral("Confirmacao da Operacao");
    case EventKind::Desconhecimento:
        return QStringLiteral("Desconhecimento da Operacao");
    case EventKind::NaoRealizada:
        return QStringLiteral("Operacao nao Realizada");
    }
    return {};
}

QString eventName(EventKind tipo)
{
    switch (tipo) {
    case EventKind::Ciencia:
        return QStringLiteral("Ciência da Operação");
    case EventKind::Confirmacao:
        return QStringLiteral("Confirmação da Operação");
    case EventKind::Desconhecimento:
        return QStringLiteral("Desconhecimento da Operação");
    case EventKind::NaoRealizada:
        return QStringLiteral("Operação não Realizada");
    }
    return {};
}

QString EventRequest::id() const
{
    return QStringLiteral("ID") + eventCode(tipo) + chave + QStringLiteral("%1").arg(nSeqEvento, 2, 10, QLatin1Char('0'));
}

QByteArray EventRequest::envEvento(qint64 idLote) const
{
    QString det = element(QStringLiteral("descEvento"), eventDescription(tipo));
    if (tipo == EventKind::NaoRealizada)
        det += element(QStringLiteral("xJust"), justificativa);
    const QString documento = cnpj.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    const QString xml = QStringLiteral("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">")
        + element(QStringLiteral("idLote"), QString::number(idLote)) + QStringLiteral("<evento versao=\"1.00\">")
        + QStringLiteral("<infEvento Id=\"") + id() + QStringLiteral("\">") + element(QStringLiteral("cOrgao"), QStringLiteral("91"))
        + element(QStringLiteral("tpAmb"), QString::number(tpAmb)) + element(documento, cnpj)
        + element(QStringLiteral("chNFe"), chave) + element(QStringLiteral("dhEvento"), horaEvento(dhEvento))
        + element(QStringLiteral("tpEvento"), eventCode(tipo))
        + element(QStringLiteral("nSeqEvento"), QString::number(nSeqEvento))
        + element(QStringLiteral("verEvento"), QStringLiteral("1.00")) + QStringLiteral("<detEvento versao=\"1.00\">") + det
        + QStringLiteral("</detEvento></infEvento></evento></envEvento>");
    return xml.toUtf8();
}

QByteArray eventReceptionEnvelope(const QByteArray& envEventoAssinado)
{
    // The signed document goes in as it is, without its XML declaration.
    QByteArray corpo = envEventoAssinado;
    if (corpo.startsWith("<?xml")) {
        corpo = corpo.mid(corpo.indexOf("?>") + 2);
        while (!corpo.isEmpty() && (corpo.front() == '\n' || corpo.front() == '\r'))
            corpo.remove(0, 1);
    }
    while (corpo.endsWith('\n'))
        corpo.chop(1);
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                      "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                      "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\">")
        + corpo + QByteArray("</nfeDadosMsg></soap12:Body></soap12:Envelope>");
}

QByteArray tipoRecepcaoEvento()
{
    return "application/soap+xml; charset=utf-8; "
           "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4/nfeRecepcaoEvento\"";
}

QUrl eventReceptionAddress(bool producao, const QString& substituto)
{
    if (!substituto.trimmed().isEmpty())
        return QUrl(substituto.trimmed());
    return QUrl(producao ? QStringLiteral("https://www.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx")
                         : QStringLiteral("https://hom1.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"));
}

}  // namespace inbox
