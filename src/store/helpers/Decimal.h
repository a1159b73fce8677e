#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <concepts>
#include <optional>

namespace store {

// An exact amount or quantity: five decimals, as `valorsql` writes them, held in whole
// hundred-thousandths. Every rounding is NBR 5891 (`roundsUp`); products and quotients
// round once, to five decimals or to the places asked for (0 to 5). A result beyond what
// 64 bits hold throws std::overflow_error.
class Decimal {
public:
    static constexpr int places = 5;

    constexpr Decimal() = default;
    template <std::integral Whole>
        requires(!std::same_as<Whole, bool>)
    constexpr Decimal(Whole whole) : units_(qint64(whole) * unit)
    {
    }
    // A double from the database or a literal: rounded to five decimals as `valorsql` does.
    explicit Decimal(double value);

    static constexpr Decimal fromUnits(qint64 units)
    {
        Decimal d;
        d.units_ = units;
        return d;
    }
    // A column's value: null is 0; a text is read as an SQL number ("-1234.5").
    static Decimal fromSql(const QVariant& value);
    // "-1234.56789", "7", ".5": digits with "." as decimal point, rounded once to `decimals`.
    // No number: anything else, more than 13 whole digits or 18 decimals.
    static std::optional<Decimal> fromSqlText(const QString& text, int decimals = places);
    // A Brazilian number text ("1.234,56", "-0,5", "R$ 10,00") read as `textovalor` reads it.
    static std::optional<Decimal> fromShown(const QString& text, int decimals = places);

    qint64 units() const { return units_; }
    double toDouble() const;
    bool isZero() const { return units_ == 0; }

    Decimal rounded(int decimals) const;
    Decimal times(const Decimal& other, int decimals = places) const;
    // `divisor` must not be zero.
    Decimal dividedBy(const Decimal& divisor, int decimals = places) const;
    // this × numerator / denominator, rounded once; `denominator` must not be zero.
    Decimal timesRatio(const Decimal& numerator, const Decimal& denominator, int decimals = places) const;

    // Rounded to `decimals`, with thousands separators: formatavalor (2) and formatavalor5 (5)
    // without their padding; formataqtde (3) of a value that has no more than three decimals
    // (formataqtde rounds half away from zero).
    QString asShown(int decimals) const;
    // valorsql: five decimals, "." as decimal point, no "-0".
    QString sql() const;

    Decimal operator-() const { return fromUnits(-units_); }
    friend Decimal operator+(const Decimal& a, const Decimal& b) { return fromUnits(a.units_ + b.units_); }
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return fromUnits(a.units_ - b.units_); }
    friend Decimal operator*(const Decimal& a, const Decimal& b) { return a.times(b); }
    friend Decimal operator/(const Decimal& a, const Decimal& b) { return a.dividedBy(b); }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.units_ == b.units_; }
    friend auto operator<=>(const Decimal& a, const Decimal& b) { return a.units_ <=> b.units_; }

private:
    static constexpr qint64 unit = 100000;
    qint64 units_ = 0;
};

// For test failure messages.
char* toString(const Decimal& value);

}  // namespace store
