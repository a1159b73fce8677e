#include "inbox/distribution/DistributionAnswer.h"

#include "inbox/distribution/DocZip.h"

#include <QXmlStreamReader>

namespace inbox {

namespace {

void fail(const QString& message)
{
    throw DistributionAnswerError(message.toStdString());
}

ReceivedDocument readDocZip(QXmlStreamReader& xml)
{
    ReceivedDocument d;
    d.nsu = xml.attributes().value(QLatin1String("NSU")).toString();
    d.schema = xml.attributes().value(QLatin1String("schema")).toString();
    const QByteArray packed = xml.readElementText().toLatin1();
    try {
        d.xml = descompactaDocZip(packed);
    } catch (const DocZipError& e) {
        fail(QStringLiteral("Documento de NSU %1: %2").arg(d.nsu, QString::fromUtf8(e.what())));
    }
    return d;
}

}  // namespace

DistributionAnswer readDistributionAnswer(const QByteArray& answer)
{
    DistributionAnswer r;
    QXmlStreamReader xml(answer);
    bool found = false;
    bool hasStatus = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("retDistDFeInt"))
            found = true;
        else if (!found)
            continue;
        else if (name == QLatin1String("cStat")) {
            bool ok = false;
            r.cStat = xml.readElementText().trimmed().toInt(&ok);
            hasStatus = ok;
        } else if (name == QLatin1String("xMotivo"))
            r.xMotivo = xml.readElementText();
        else if (name == QLatin1String("dhResp"))
            r.dhResp = QDateTime::fromString(xml.readElementText().trimmed(), Qt::ISODate);
        else if (name == QLatin1String("ultNSU"))
            r.ultNSU = xml.readElementText().trimmed();
        else if (name == QLatin1String("maxNSU"))
            r.maxNSU = xml.readElementText().trimmed();
        else if (name == QLatin1String("docZip"))
            r.documentos << readDocZip(xml);
    }
    if (xml.hasError())
        fail(QStringLiteral("A resposta do serviço de distribuição não é um XML válido: %1").arg(xml.errorString()));
    if (!found || !hasStatus)
        fail(QStringLiteral("A resposta do serviço de distribuição não traz o retorno esperado (retDistDFeInt)."));
    return r;
}

QString nsuText(qint64 nsu)
{
    return QStringLiteral("%1").arg(nsu, 15, 10, QLatin1Char('0'));
}

}  // namespace inbox
