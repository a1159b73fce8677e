/*
 * Builds the request texts the relay reads. Each wraps a tpreq element and its fields in
 * <tvx><req>…</req></tvx>, built with xmlElement. For ENVIO, the file text is escaped and then
 * turned into pure ASCII with numeric character references.
 */
#include "store/relay/RelayTexts.h"

#include "store/net/Tags.h"

#include <QList>

namespace store::relay::requests {

using store::net::xmlElement;

namespace {
// The body goes out in ASCII: what lies outside it travels as character references, which
// the relay decodes, so a note or an invoice keeps its accents.
QString asciiReferences(const QString& escaped)
{
    QString out;
    out.reserve(escaped.size());
    // Works on UCS-4 code points, so a character beyond the 16-bit range becomes one reference,
    // not two surrogate halves. "ç" (U+00E7) gives "&#231;", and U+1F600 gives "&#128512;".
    for (const char32_t code : escaped.toUcs4()) {
        if (code < 0x80)
            out += QChar(char16_t(code));
        else
            out += QStringLiteral("&#%1;").arg(quint32(code));
    }
    return out;
}

QString relayRequest(const char* tpreq, const QString& fields)
{
    // tpreq always comes first, then the fields in the order each function passes them.
    return QStringLiteral("<tvx><req>") + xmlElement("tpreq", QLatin1String(tpreq)) + fields
        + QStringLiteral("</req></tvx>");
}
}  // namespace

QString ativo()
{
    return relayRequest("ATIVO", {});
}

QString path(const QString& pasta)
{
    return relayRequest("PATH", xmlElement("pasta", pasta));
}

QString rectxt(const QString& pasta, const QString& arquivo)
{
    return relayRequest("RECTXT", xmlElement("pasta", pasta) + xmlElement("arquivo", arquivo));
}

QString envio(const QString& pasta, const QString& arquivo, const QString& texto)
{
    return relayRequest("ENVIO", xmlElement("pasta", pasta) + xmlElement("arquivo", arquivo)
                                     + QStringLiteral("<texto>") + asciiReferences(store::net::escapeXml(texto))
                                     + QStringLiteral("</texto>"));
}

QString apaga(const QString& pasta, const QString& arquivo)
{
    return relayRequest("APAGA", xmlElement("pasta", pasta) + xmlElement("arquivo", arquivo));
}

}  // namespace store::relay::requests
