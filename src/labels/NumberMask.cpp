#include "labels/NumberMask.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace labels {

namespace {

// The mask split at ";" outside quotes.
QStringList sections(const QString& mask)
{
    QStringList parts{QString()};
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            quote = c == quote ? QChar() : quote;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            parts << QString();
            continue;
        }
        parts.last() += c;
    }
    return parts;
}

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

// What the placeholders of one section ask for.
struct Layout {
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
    QString prefix;  // literal text before the first placeholder
    QString suffix;  // literal text after the last one
};

Layout layoutOf(const QString& section)
{
    Layout l;
    bool inDecimals = false;
    bool seenPlaceholder = false;
    QString pending;  // literal text since the last placeholder
    QChar quote;
    for (const QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                pending += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (isPlaceholder(c)) {
            if (!seenPlaceholder)
                l.prefix = pending;
            pending.clear();
            seenPlaceholder = true;
            if (inDecimals) {
                ++l.maxDecimals;
                if (c == QLatin1Char('0'))
                    l.minDecimals = l.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++l.minInteger;
            }
        } else if (c == QLatin1Char('.') && !inDecimals) {
            inDecimals = true;
        } else if (c == QLatin1Char(',') && !inDecimals) {
            l.thousands = true;
        } else {
            pending += c;
        }
    }
    if (seenPlaceholder)
        l.suffix = pending;
    else
        l.prefix = pending;
    return l;
}

QString withThousands(const QString& digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

QString laidOut(double magnitude, const Layout& l)
{
    QString fixed = QString::number(magnitude, 'f', l.maxDecimals);
    QString integer = fixed.section(QLatin1Char('.'), 0, 0);
    QString decimals = fixed.section(QLatin1Char('.'), 1);
    while (decimals.size() > l.minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (integer == QLatin1String("0") && l.minInteger == 0)
        integer.clear();
    integer = integer.rightJustified(l.minInteger, QLatin1Char('0'));
    if (l.thousands)
        integer = withThousands(integer);
    QString number = integer;
    if (!decimals.isEmpty())
        number += QLatin1Char(',') + decimals;
    return l.prefix + number + l.suffix;
}

QString shortest(double value)
{
    QString t = QString::number(value, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

}  // namespace

QString numberMask(double value, const QString& mask)
{
    if (mask.trimmed().isEmpty())
        return shortest(value);
    const QStringList parts = sections(mask);
    const Layout positive = layoutOf(parts.at(0));
    const double rounded = std::abs(value);
    const QString magnitude = laidOut(rounded, positive);
    // The sign of the value as shown: a tiny negative shown as zero has none.
    Layout digitsOnly = positive;
    digitsOnly.prefix.clear();
    digitsOnly.suffix.clear();
    const bool shownZero = !laidOut(rounded, digitsOnly).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (value == 0 || shownZero) {
        if (parts.size() > 2 && !parts.at(2).isEmpty())
            return laidOut(0, layoutOf(parts.at(2)));
        return laidOut(0, positive);
    }
    if (value > 0)
        return magnitude;
    if (parts.size() > 1 && !parts.at(1).isEmpty())
        return laidOut(rounded, layoutOf(parts.at(1)));
    return QLatin1Char('-') + magnitude;
}

}  // namespace labels
