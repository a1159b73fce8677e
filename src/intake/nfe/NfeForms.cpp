/*
 * Checks that a number or date from an invoice has the layout's exact written form before
 * converting it, and shortens long texts for refusal messages. decimalInForm splits the text at
 * its first point, checks the digit counts against the DecimalForm, and only then converts it with
 * Decimal::fromSqlText. dateInForm accepts ten characters "yyyy-mm-dd", alone or followed by "T",
 * and then lets QDate reject days that do not exist.
 */
#include "intake/nfe/NfeForms.h"


namespace intake {

namespace {

// Only ASCII digits count, so digits of other scripts are refused.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// True for an empty view, so each caller checks emptiness itself.
bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (!isDigit(c))
            return false;
    return true;
}

}  // namespace

std::optional<store::Decimal> decimalInForm(QStringView text, DecimalForm form)
{
    // Only the first point splits: in "1.2.3" the fraction "2.3" fails allDigits.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // With formaValor, "12" passes, while ".5" (no whole part), "-1" and "1,5" fail.
    if (whole.isEmpty() || whole.size() > form.integerDigits || !allDigits(whole))
        return std::nullopt;
    // A trailing point, as in "5.", leaves an empty fraction and is refused.
    if (point >= 0 && (fraction.isEmpty() || fraction.size() > form.decimalDigits || !allDigits(fraction)))
        return std::nullopt;
    return store::Decimal::fromSqlText(text.toString());
}

std::optional<QDate> dateInForm(QStringView text)
{
    if (text.size() > 10 && text.at(10) != QLatin1Char('T'))
        return std::nullopt;
    const QStringView day = text.left(10);
    if (day.size() != 10 || day.at(4) != QLatin1Char('-') || day.at(7) != QLatin1Char('-'))
        return std::nullopt;
    if (!allDigits(day.left(4)) || !allDigits(day.mid(5, 2)) || !allDigits(day.mid(8, 2)))
        return std::nullopt;
    // Digit checks alone let month 13 or day 30 of month 02 through; isValid refuses them.
    const QDate date(day.left(4).toInt(), day.mid(5, 2).toInt(), day.mid(8, 2).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString shownValue(const QString& text)
{
    constexpr qsizetype longest = 100;
    // A text of exactly 100 characters is kept whole.
    return text.size() > longest ? text.left(longest) + QStringLiteral("…") : text;
}

}  // namespace intake
