#include "store/net/FormBody.h"
#include "store/net/Tags.h"

#include <QStringDecoder>
#include <QUrl>

namespace store::net {

namespace {
QByteArray asciiOrQuestionMark(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t cp : text.toUcs4())
        out += cp < 0x80 ? char(cp) : '?';
    return out;
}


QString decodeBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}
}  // namespace

QByteArray encodeForm(const QString& texto)
{
    const QByteArray ascii = asciiOrQuestionMark(trimBlanks(texto));
    const qsizetype eq = ascii.indexOf('=');
    if (eq < 0)
        return ascii;
    // Everything but the unreserved characters is encoded, "&", "=" and "+" included, so
    // any form reader gets the value back whole.
    return ascii.left(eq + 1) + QUrl::toPercentEncoding(QString::fromLatin1(ascii.mid(eq + 1)));
}

QString decodeForm(const QByteArray& corpo)
{
    const qsizetype eq = corpo.indexOf('=');
    if (eq < 0)
        return decodeBytes(corpo);
    return decodeBytes(corpo.left(eq + 1) + QByteArray::fromPercentEncoding(corpo.mid(eq + 1)));
}

}  // namespace store::net
