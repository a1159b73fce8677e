#include "store/helpers/Formatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace store {

namespace {

QString rightAligned(const QString& text, int width)
{
    // Keeping the last characters would cut the leading digits of a large value.
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

// The value's digits with `decimals` places and a point, without its sign; `negative`
// says whether a minus goes before them (never for a value that shows as zero).
QString plainDigits(double value, int decimals, bool& negative)
{
    const double scale = std::pow(10.0, decimals);
    const double units = std::round(std::fabs(value) * scale);
    const double rounded = units / scale;
    negative = value < 0 && rounded != 0.0;
    // Below 10^15 units the count is exact and the double nearest the value prints back
    // as the same digits: they are the count's, a point put in. Every number of every
    // staged statement comes through here.
    if (!(units < 1e15) || decimals > 9)
        return QString::number(rounded, 'f', decimals);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, qint64(units)).ptr;
    const int length = int(end - buffer);
    const int integerDigits = std::max(1, length - decimals);
    QString digits(integerDigits + (decimals > 0 ? 1 + decimals : 0), QLatin1Char('0'));
    QChar* out = digits.data() + digits.size();
    for (int i = length - 1, placed = 0; i >= 0; --i, ++placed) {
        if (decimals > 0 && placed == decimals)
            *--out = QLatin1Char('.');
        *--out = QLatin1Char(buffer[i]);
    }
    if (decimals > 0)
        digits[integerDigits] = QLatin1Char('.');
    return digits;
}

}  // namespace

QString brazilianNumber(double value, int decimals)
{
    bool negative = false;
    const QString digits = plainDigits(value, decimals, negative);
    QString integerPart = decimals > 0 ? digits.section(QLatin1Char('.'), 0, 0) : digits;
    const QString decimalPart = decimals > 0 ? digits.section(QLatin1Char('.'), 1, 1) : QString();
    for (qsizetype at = integerPart.size() - 3; at > 0; at -= 3)
        integerPart.insert(at, QLatin1Char('.'));
    QString text = negative ? QStringLiteral("-") + integerPart : integerPart;
    if (decimals > 0)
        text += QLatin1Char(',') + decimalPart;
    return text;
}

QString formatavalor(double value)
{
    return rightAligned(brazilianNumber(roundAbnt(value, 2), 2), 14);
}

QString formataqtde(double value)
{
    return rightAligned(brazilianNumber(value, 3), 14);
}

QString formatavalor5(double value)
{
    return rightAligned(brazilianNumber(roundAbnt(value, 5), 5), 17);
}

QString valorsql(double value)
{
    // formatavalor5's digits with a point and no thousands marks, built directly: every
    // number of every statement the program stages comes through here.
    bool negative = false;
    const QString digits = plainDigits(roundAbnt(value, 5), 5, negative);
    return negative ? QLatin1Char('-') + digits : digits;
}

std::optional<QString> plainNumberText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0");
    QString kept;
    for (QChar c : text)
        if (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('-'))
            kept += c;
    if (!std::any_of(kept.cbegin(), kept.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    if (kept.lastIndexOf(QLatin1Char('-')) > 0 || kept.count(QLatin1Char(',')) > 1)
        return std::nullopt;
    return kept.replace(QLatin1Char(','), QLatin1Char('.'));
}

std::optional<double> textovalor(const QString& text)
{
    const auto plain = plainNumberText(text);
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const double value = plain->toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

}  // namespace store
