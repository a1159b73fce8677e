#include "store/helpers/Decimal.h"

#include "store/helpers/Formatting.h"
#include "store/helpers/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace store {

namespace {

// GCC and Clang both have it; __extension__ says we mean it.
__extension__ using Wide = __int128;

Wide powerOfTen(int exponent)
{
    Wide p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// numerator / denominator to whole units, NBR 5891. The remainder is exact: only a true half
// goes to the even neighbour (a double's tolerance would take 0.50001 for one).
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    const bool negative = (numerator < 0) != (denominator < 0);
    const Wide n = numerator < 0 ? -numerator : numerator;
    const Wide d = denominator < 0 ? -denominator : denominator;
    Wide whole = n / d;
    const Wide twice = 2 * (n % d);
    if (twice > d || (twice == d && whole % 2 != 0))
        ++whole;
    return negative ? -whole : whole;
}

qint64 checked(Wide units)
{
    if (units > Wide(std::numeric_limits<qint64>::max()) || units < Wide(std::numeric_limits<qint64>::min()))
        throw std::overflow_error("amount out of range");
    return qint64(units);
}

// Units rounded to `decimals` places, back in units.
qint64 toPlaces(Wide numerator, Wide denominator, int decimals)
{
    const Wide step = powerOfTen(Decimal::places - decimals);
    return checked(roundedQuotient(numerator, denominator * step) * step);
}

QString digits(qint64 units, int decimals)
{
    // Written right to left into a buffer: every number of every staged script line comes here.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    quint64 rest = units < 0 ? -quint64(units) : quint64(units);
    for (int i = 0; i < Decimal::places; ++i, rest /= 10)
        *--at = char('0' + rest % 10);
    const char* const fraction = at;
    do {
        *--at = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    const qsizetype shown = std::clamp(decimals, 0, int(Decimal::places));
    QString text;
    text.reserve((fraction - at) + 1 + shown);
    text += QLatin1StringView(at, fraction - at);
    if (decimals > 0)
        text += QLatin1Char('.') + QLatin1StringView(fraction, shown);
    return text;
}

}  // namespace

Decimal::Decimal(double value)
{
    const double magnitude = std::fabs(value) * double(unit);
    const double whole = std::floor(magnitude);
    const double units = roundsUp(std::fmod(whole, 2.0) != 0.0, magnitude - whole) ? whole + 1.0 : whole;
    if (!(units < 9.2e18))
        throw std::overflow_error("amount out of range");
    units_ = value < 0 ? -qint64(units) : qint64(units);
}

Decimal Decimal::fromSql(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString)
        return fromSqlText(value.toString()).value_or(Decimal());
    return Decimal(value.toDouble());
}

std::optional<Decimal> Decimal::fromSqlText(const QString& text, int decimals)
{
    const QString t = text.trimmed();
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString body = negative ? t.mid(1) : t;
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? body : body.left(point);
    const QString fraction = point < 0 ? QString() : body.mid(point + 1);
    const auto allDigits = [](const QString& s) {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (whole.size() + fraction.size() == 0 || !allDigits(whole) || !allDigits(fraction) || whole.size() > 13
        || fraction.size() > 18)
        return std::nullopt;
    Wide numerator = 0;
    for (QChar c : whole + fraction)
        numerator = numerator * 10 + (c.unicode() - '0');
    const Decimal d = fromUnits(toPlaces(numerator * unit, powerOfTen(int(fraction.size())), decimals));
    return negative ? -d : d;
}

std::optional<Decimal> Decimal::fromShown(const QString& text, int decimals)
{
    const auto plain = plainNumberText(text);
    return plain ? fromSqlText(*plain, decimals) : std::nullopt;
}

double Decimal::toDouble() const
{
    return double(units_) / double(unit);
}

Decimal Decimal::rounded(int decimals) const
{
    return fromUnits(toPlaces(units_, 1, decimals));
}

Decimal Decimal::times(const Decimal& other, int decimals) const
{
    return fromUnits(toPlaces(Wide(units_) * other.units_, unit, decimals));
}

Decimal Decimal::dividedBy(const Decimal& divisor, int decimals) const
{
    return timesRatio(1, divisor, decimals);
}

Decimal Decimal::timesRatio(const Decimal& numerator, const Decimal& denominator, int decimals) const
{
    if (denominator.units_ == 0)
        throw std::domain_error("division by zero");
    return fromUnits(toPlaces(Wide(units_) * numerator.units_, denominator.units_, decimals));
}

QString Decimal::asShown(int decimals) const
{
    const qint64 r = rounded(decimals).units_;
    QString text = digits(r, decimals);
    const qsizetype point = decimals > 0 ? text.indexOf(QLatin1Char('.')) : text.size();
    if (decimals > 0)
        text[point] = QLatin1Char(',');
    for (qsizetype at = point - 3; at > 0; at -= 3)
        text.insert(at, QLatin1Char('.'));
    return r < 0 ? QLatin1Char('-') + text : text;
}

QString Decimal::sql() const
{
    const QString text = digits(units_, places);
    return units_ < 0 ? QLatin1Char('-') + text : text;
}

char* toString(const Decimal& value)
{
    return qstrdup(value.sql().toUtf8().constData());
}

}  // namespace store
