// Distrito Federal, Goiás, Mato Grosso, Mato Grosso do Sul, Espírito Santo, Minas Gerais,
// Rio de Janeiro, São Paulo, Paraná, Rio Grande do Sul and Santa Catarina.
#include "store/documents/CheckDigits.h"
#include "store/documents/DocumentText.h"
#include "store/documents/StateRules.h"

namespace store::documents::rules {

// 07 + 9 digits + 2 check digits, weighted as in Acre.
std::optional<QString> df(const QString& ie)
{
    static constexpr int first[] = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 13) || !ie.startsWith(QLatin1String("07")))
        return {};
    if (digitAt(ie, 11) != modulo11(weightedSum(ie, first))
        || digitAt(ie, 12) != modulo11(weightedSum(ie, second)))
        return {};
    return applyMask(ie, "99999999999-99");
}

std::optional<QString> es(const QString& ie)
{
    return nineDigitsModulo11(ie, "", "99999999-9");
}

// 10, 11, 15 or 20-29 + 6 digits + check digit. A remainder of 1 gives 1 instead of 0
// for the numbers 10103105 to 10119997, and 11094402 takes either 0 or 1.
std::optional<QString> go(const QString& ie)
{
    static constexpr int weights[] = {9, 8, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 9))
        return {};
    const int start = QStringView(ie).left(2).toInt();
    if (start != 10 && start != 11 && start != 15 && (start < 20 || start > 29))
        return {};
    const int number = QStringView(ie).left(8).toInt();
    const int given = digitAt(ie, 8);
    if (number == 11094402) {
        if (given > 1)
            return {};
    } else {
        const int remainder = weightedSum(ie, weights) % 11;
        int check = 11 - remainder;
        if (remainder == 0)
            check = 0;
        else if (remainder == 1)
            check = number >= 10103105 && number <= 10119997 ? 1 : 0;
        if (given != check)
            return {};
    }
    return applyMask(ie, "99.999.999-9");
}

// Town (3) + number (6) + establishment (2) + 2 check digits.
std::optional<QString> mg(const QString& ie)
{
    static constexpr int second[] = {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 13))
        return {};
    // First check digit: a 0 goes in after the town code, the digits are weighted 1, 2,
    // 1, 2… and the digits of the products summed; the digit takes the sum up to the
    // next ten.
    const QString widened = ie.left(3) + QLatin1Char('0') + ie.mid(3, 8);
    int sum = 0;
    for (qsizetype i = 0; i < widened.size(); ++i) {
        const int product = digitAt(widened, i) * (i % 2 == 0 ? 1 : 2);
        sum += product / 10 + product % 10;
    }
    if (digitAt(ie, 11) != (10 - sum % 10) % 10)
        return {};
    if (digitAt(ie, 12) != modulo11(weightedSum(ie, second)))
        return {};
    return applyMask(ie, "999.999.999/9999");
}

// 28 + 6 digits + check digit.
std::optional<QString> ms(const QString& ie)
{
    return nineDigitsModulo11(ie, "28", "99999999-9");
}

// 10 digits + check digit. Registrations are often written without their leading
// zeros (13.xxx.xxx-x); the weights line up once they are put back.
std::optional<QString> mt(const QString& ie)
{
    static constexpr int weights[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (!isAllDigits(ie) || ie.size() < 9 || ie.size() > 11)
        return {};
    const QString full = ie.rightJustified(11, QLatin1Char('0'));
    if (digitAt(full, 10) != modulo11(weightedSum(full, weights)))
        return {};
    return applyMask(full, "9999999999-9");
}

// 8 digits + 2 check digits.
std::optional<QString> pr(const QString& ie)
{
    static constexpr int first[] = {3, 2, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {4, 3, 2, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 10))
        return {};
    if (digitAt(ie, 8) != modulo11(weightedSum(ie, first))
        || digitAt(ie, 9) != modulo11(weightedSum(ie, second)))
        return {};
    return applyMask(ie, "999.99999-99");
}

// 7 digits + check digit.
std::optional<QString> rj(const QString& ie)
{
    static constexpr int weights[] = {2, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 8))
        return {};
    if (digitAt(ie, 7) != modulo11(weightedSum(ie, weights)))
        return {};
    return applyMask(ie, "99.999.99-9");
}

// Town (3) + 6 digits + check digit.
std::optional<QString> rs(const QString& ie)
{
    static constexpr int weights[] = {2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 10))
        return {};
    if (digitAt(ie, 9) != modulo11(weightedSum(ie, weights)))
        return {};
    return applyMask(ie, "999/9999999");
}

std::optional<QString> sc(const QString& ie)
{
    return nineDigitsModulo11(ie, "", "999.999.999");
}

// Trade and industry: 8 digits + check digit + 2 digits + check digit.
// Rural producer: P + 8 digits + check digit + 3 digits.
// Both check digits are the remainder modulo 11, keeping only its units.
std::optional<QString> sp(const QString& ie)
{
    static constexpr int first[] = {1, 3, 4, 5, 6, 7, 8, 10};
    static constexpr int second[] = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    if (ie.startsWith(QLatin1Char('P'))) {
        const QStringView digits = QStringView(ie).mid(1);
        if (!hasDigits(digits, 12))
            return {};
        if (digitAt(digits, 8) != weightedSum(digits, first) % 11 % 10)
            return {};
        return applyMask(digits, "P-99999999.9/999");
    }
    if (!hasDigits(ie, 12))
        return {};
    if (digitAt(ie, 8) != weightedSum(ie, first) % 11 % 10
        || digitAt(ie, 11) != weightedSum(ie, second) % 11 % 10)
        return {};
    return applyMask(ie, "999.999.999.999");
}

}  // namespace store::documents::rules
