#include "store/documents/DocumentText.h"

namespace store::documents {

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
}  // namespace

QString stripPunctuation(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text.trimmed())
        if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-'))
            out.append(c);
    return out;
}

bool isAllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

bool hasDigits(QStringView text, qsizetype length)
{
    return text.size() == length && isAllDigits(text);
}

int digitAt(QStringView text, qsizetype index)
{
    return text.at(index).unicode() - '0';
}

QString applyMask(QStringView characters, const char* mask)
{
    QString out;
    qsizetype next = 0;
    for (const char* m = mask; *m; ++m) {
        if (*m == '9') {
            if (next < characters.size())
                out.append(characters.at(next++));
        } else
            out.append(QLatin1Char(*m));
    }
    return out;
}

QString bareDocument(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (isAsciiDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            out.append(c);
    return out;
}

}  // namespace store::documents
