#include "inbox/events/EventReturn.h"

#include "parties/queries/QueryError.h"

#include <QXmlStreamReader>

namespace inbox {

namespace {

int numero(QXmlStreamReader& xml)
{
    return xml.readElementText().trimmed().toInt();
}

}  // namespace

EventReturn readEventAnswer(const QByteArray& resposta)
{
    using parties::queries::QueryError;
    EventReturn r;
    QXmlStreamReader xml(resposta);
    bool achou = false;
    bool noEvento = false;
    QString falha;
    bool emFalha = false;
    bool ignorando = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("retEvento"))
            noEvento = ignorando = false;
        if (token != QXmlStreamReader::StartElement || ignorando)
            continue;
        const QStringView nome = xml.name();
        if (nome == QLatin1String("Fault"))
            emFalha = true;
        else if (emFalha && nome == QLatin1String("Text") && falha.isEmpty())
            falha = xml.readElementText().trimmed();
        else if (nome == QLatin1String("retEnvEvento"))
            achou = true;
        else if (!achou)
            continue;
        else if (nome == QLatin1String("retEvento")) {
            // Only the first event's answer: one event goes in each batch.
            ignorando = r.temEvento;
            noEvento = r.temEvento = true;
        } else if (nome == QLatin1String("cStat"))
            (noEvento ? r.cStat : r.cStatLote) = numero(xml);
        else if (nome == QLatin1String("xMotivo"))
            (noEvento ? r.xMotivo : r.xMotivoLote) = xml.readElementText().trimmed();
        else if (noEvento && nome == QLatin1String("nProt"))
            r.nProt = xml.readElementText().trimmed();
        else if (noEvento && nome == QLatin1String("dhRegEvento"))
            r.dhRegEvento = xml.readElementText().trimmed();
    }
    if (emFalha)
        throw QueryError(QStringLiteral("A SEFAZ recusou o evento: %1")
                             .arg(falha.isEmpty() ? QStringLiteral("falha sem descrição") : falha));
    if (xml.hasError() || !achou)
        throw QueryError(QStringLiteral("A resposta da SEFAZ ao evento não pôde ser lida."));
    return r;
}

}  // namespace inbox
