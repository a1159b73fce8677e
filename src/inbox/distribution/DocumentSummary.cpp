#include "inbox/distribution/DocumentSummary.h"

#include <QHash>
#include <QXmlStreamReader>

namespace inbox {

namespace {

DocumentKind tipoDoSchema(const QString& schema)
{
    if (schema.startsWith(QLatin1String("resNFe")))
        return DocumentKind::Resumo;
    if (schema.startsWith(QLatin1String("procNFe")))
        return DocumentKind::Completa;
    if (schema.startsWith(QLatin1String("resEvento")))
        return DocumentKind::ResumoEvento;
    if (schema.startsWith(QLatin1String("procEventoNFe")))
        return DocumentKind::Evento;
    return DocumentKind::Outro;
}

// The first text of each element name under the parents that matter, "emit/CNPJ" for a
// full invoice and plain names for summaries and events.
QHash<QString, QString> firstTexts(const QByteArray& xml)
{
    QHash<QString, QString> texts;
    QXmlStreamReader reader(xml);
    QStringList path;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            path << reader.name().toString();
        } else if (token == QXmlStreamReader::EndElement) {
            if (!path.isEmpty())
                path.removeLast();
        } else if (token == QXmlStreamReader::Characters && !reader.isWhitespace() && path.size() >= 1) {
            const QString name = path.last();
            const QString parent = path.size() >= 2 ? path.at(path.size() - 2) : QString();
            const QString text = reader.text().toString().trimmed();
            texts.insert(parent + QLatin1Char('/') + name, texts.value(parent + QLatin1Char('/') + name, text));
            if (!texts.contains(name))
                texts.insert(name, text);
        }
    }
    return texts;
}

QDateTime dateTime(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

store::Decimal value(const QString& text)
{
    return store::Decimal::fromSqlText(text).value_or(store::Decimal());
}

}  // namespace

DocumentSummary summariseDocument(const ReceivedDocument& documento)
{
    DocumentSummary r;
    r.tipo = tipoDoSchema(documento.schema);
    const QHash<QString, QString> t = firstTexts(documento.xml);
    switch (r.tipo) {
    case DocumentKind::Resumo:
        r.chave = t.value(QStringLiteral("chNFe"));
        r.cnpjEmitente = t.value(QStringLiteral("CNPJ"), t.value(QStringLiteral("CPF")));
        r.nomeEmitente = t.value(QStringLiteral("xNome"));
        r.emissao = dateTime(t.value(QStringLiteral("dhEmi")));
        r.valor = value(t.value(QStringLiteral("vNF")));
        r.situacao = t.value(QStringLiteral("cSitNFe")).toInt();
        break;
    case DocumentKind::Completa:
        r.chave = t.value(QStringLiteral("infProt/chNFe"));
        r.cnpjEmitente = t.value(QStringLiteral("emit/CNPJ"), t.value(QStringLiteral("emit/CPF")));
        r.nomeEmitente = t.value(QStringLiteral("emit/xNome"));
        r.emissao = dateTime(t.value(QStringLiteral("ide/dhEmi")));
        r.valor = value(t.value(QStringLiteral("ICMSTot/vNF")));
        r.situacao = t.value(QStringLiteral("infProt/cStat")).toInt();
        break;
    case DocumentKind::ResumoEvento:
        r.chave = t.value(QStringLiteral("chNFe"));
        r.cnpjEmitente = t.value(QStringLiteral("CNPJ"), t.value(QStringLiteral("CPF")));
        r.emissao = dateTime(t.value(QStringLiteral("dhEvento")));
        r.tpEvento = t.value(QStringLiteral("tpEvento"));
        break;
    case DocumentKind::Evento:
        r.chave = t.value(QStringLiteral("infEvento/chNFe"));
        r.cnpjEmitente = t.value(QStringLiteral("infEvento/CNPJ"), t.value(QStringLiteral("infEvento/CPF")));
        r.emissao = dateTime(t.value(QStringLiteral("infEvento/dhEvento")));
        r.tpEvento = t.value(QStringLiteral("infEvento/tpEvento"));
        r.cStatEvento = t.value(QStringLiteral("infEvento/cStat")).toInt();
        break;
    case DocumentKind::Outro:
        break;
    }
    return r;
}

}  // namespace inbox
