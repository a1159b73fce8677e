#include "store/net/Tags.h"

#include <optional>

namespace store::net {

QString trimBlanks(const QString& s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && s.at(to - 1).unicode() <= 0x20)
        --to;
    return s.mid(from, to - from);
}

namespace {

std::optional<char32_t> numericReference(QStringView body)
{
    bool ok = false;
    uint value = 0;
    if (body.startsWith(QLatin1Char('x')) || body.startsWith(QLatin1Char('X')))
        value = body.mid(1).toUInt(&ok, 16);
    else
        value = body.toUInt(&ok, 10);
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return char32_t(value);
}
}  // namespace

QString lertag(const QString& tag, const QString& texto)
{
    const QString name = trimBlanks(tag);
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    const qsizetype start = texto.indexOf(open);
    const qsizetype end = texto.indexOf(close);
    if (start < 0 || end < 0)
        return {};
    const qsizetype valueStart = start + open.size();
    if (end <= valueStart)
        return {};
    return texto.mid(valueStart, end - valueStart);
}

QString escapeXml(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

QString xmlElement(const char* name, const QString& value)
{
    const QString tag = QLatin1String(name);
    return QLatin1Char('<') + tag + QLatin1Char('>') + escapeXml(value) + QStringLiteral("</") + tag + QLatin1Char('>');
}

QString unescapeXml(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        const qsizetype semi = c == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i + 1) : -1;
        // References are short; a far ";" belongs to something else.
        if (semi < 0 || semi - i > 10) {
            out += c;
            ++i;
            continue;
        }
        const QStringView body = QStringView(text).mid(i + 1, semi - i - 1);
        QString decoded;
        if (body == QLatin1String("amp"))
            decoded = QStringLiteral("&");
        else if (body == QLatin1String("lt"))
            decoded = QStringLiteral("<");
        else if (body == QLatin1String("gt"))
            decoded = QStringLiteral(">");
        else if (body == QLatin1String("quot"))
            decoded = QStringLiteral("\"");
        else if (body == QLatin1String("apos"))
            decoded = QStringLiteral("'");
        else if (body.startsWith(QLatin1Char('#'))) {
            if (const auto cp = numericReference(body.mid(1)))
                decoded = QString::fromUcs4(&*cp, 1);
        }
        if (decoded.isEmpty()) {
            out += c;
            ++i;
            continue;
        }
        out += decoded;
        i = semi + 1;
    }
    return out;
}

QString falha()
{
    return QStringLiteral("<tvx><resp><status>FALHA</status></resp></tvx>");
}

bool answerOk(const QString& resposta)
{
    return lertag(QStringLiteral("status"), resposta) == QLatin1String("OK");
}

}  // namespace store::net
