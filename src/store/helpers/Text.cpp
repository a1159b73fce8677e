#include "store/helpers/Text.h"

namespace store {

QString somentenumeros(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

bool somentedigitos(const QString& text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString tiraacentos(const QString& text)
{
    static const QString from = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ&");
    static const QString to = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCUE");
    static const QString blanked = QStringLiteral("%+'\"´`");
    QString out = text;
    for (QChar& c : out) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            continue;
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
        else if (blanked.contains(c))
            c = QLatin1Char(' ');
    }
    return out;
}

bool textobool(const QString& text)
{
    return text.toUpper() == QLatin1String("TRUE");
}

QString zeros(qint64 value, int width)
{
    if (width <= 0)
        return {};
    return (QString(width, QLatin1Char('0')) + QString::number(value)).right(width);
}

QString espacos(int count)
{
    return count > 0 ? QString(count, QLatin1Char(' ')) : QString();
}

QString toAnsi(const QString& text)
{
    static const QString extras = QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() > 0xFF && !extras.contains(c))
            c = QLatin1Char('?');
    return out;
}

QString searchText(const QString& text)
{
    QString out = toAnsi(text);
    for (QChar& c : out)
        if (QStringLiteral("/\\,\"\n\r").contains(c))
            c = QLatin1Char(' ');
    return out;
}

namespace {

bool isControl(QChar c, bool lineBreaksAllowed)
{
    const char16_t u = c.unicode();
    if (lineBreaksAllowed && (u == u'\t' || u == u'\n' || u == u'\r'))
        return false;
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

}  // namespace

bool hasControl(const QString& text, bool lineBreaksAllowed)
{
    for (QChar c : text)
        if (isControl(c, lineBreaksAllowed))
            return true;
    return false;
}

QString withoutControls(const QString& text, bool keepLineBreaks)
{
    if (!hasControl(text, keepLineBreaks))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isControl(c, keepLineBreaks))
            out += c;
    return out;
}

}  // namespace store
