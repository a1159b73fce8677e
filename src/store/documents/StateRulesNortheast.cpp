// Alagoas, Bahia, Ceará, Maranhão, Paraíba, Pernambuco, Piauí, Rio Grande do Norte and Sergipe.
#include "store/documents/CheckDigits.h"
#include "store/documents/DocumentText.h"
#include "store/documents/StateRules.h"

namespace store::documents::rules {

namespace {

// Alagoas and Rio Grande do Norte: the sum times 10, modulo 11, with 10 read as 0.
int timesTenModulo11(int sum)
{
    const int remainder = sum * 10 % 11;
    return remainder == 10 ? 0 : remainder;
}

// Bahia: two check digits, the second worked out first and counted into the first.
// The digit that picks the modulus is the first of an 8-digit registration and the
// second of a 9-digit one: 0-5 and 8 use modulo 10, 6, 7 and 9 modulo 11.
int bahiaCheck(int sum, bool modulo10)
{
    if (modulo10)
        return (10 - sum % 10) % 10;
    return modulo11(sum);
}

}  // namespace

// 24 + company type (0 normal, 3 rural producer, 5 substitute, 7 itinerant micro-firm,
// 8 micro-firm) + 5 digits + check digit.
std::optional<QString> al(const QString& ie)
{
    static constexpr int weights[] = {9, 8, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 9) || !ie.startsWith(QLatin1String("24")))
        return {};
    if (!QStringView(u"03578").contains(ie.at(2)))
        return {};
    if (digitAt(ie, 8) != timesTenModulo11(weightedSum(ie, weights)))
        return {};
    return ie;
}

std::optional<QString> ba(const QString& ie)
{
    const qsizetype length = ie.size();
    if (!hasDigits(ie, 8) && !hasDigits(ie, 9))
        return {};
    const qsizetype body = length - 2;
    const int selector = digitAt(ie, length == 8 ? 0 : 1);
    const bool modulo10 = selector <= 5 || selector == 8;

    // Weights run from body+1 (second digit) or body+2 (first digit) down to 2.
    int sum = 0;
    for (qsizetype i = 0; i < body; ++i)
        sum += digitAt(ie, i) * static_cast<int>(body + 1 - i);
    const int second = bahiaCheck(sum, modulo10);
    if (digitAt(ie, length - 1) != second)
        return {};
    sum = 0;
    for (qsizetype i = 0; i < body; ++i)
        sum += digitAt(ie, i) * static_cast<int>(body + 2 - i);
    sum += second * 2;
    if (digitAt(ie, length - 2) != bahiaCheck(sum, modulo10))
        return {};
    return applyMask(ie, length == 8 ? "999999-99" : "9999999-99");
}

std::optional<QString> ce(const QString& ie)
{
    return nineDigitsModulo11(ie, "", "99999999-9");
}

// 12 + 6 digits + check digit.
std::optional<QString> ma(const QString& ie)
{
    return nineDigitsModulo11(ie, "12", "999999999");
}

std::optional<QString> pb(const QString& ie)
{
    return nineDigitsModulo11(ie, "", "99999999-9");
}

// eFisco: 7 digits + 2 check digits. Older CACEPE: 13 digits + 1 check digit.
std::optional<QString> pe(const QString& ie)
{
    if (hasDigits(ie, 9)) {
        static constexpr int first[] = {8, 7, 6, 5, 4, 3, 2};
        static constexpr int second[] = {9, 8, 7, 6, 5, 4, 3, 2};
        if (digitAt(ie, 7) != modulo11(weightedSum(ie, first))
            || digitAt(ie, 8) != modulo11(weightedSum(ie, second)))
            return {};
        return applyMask(ie, "9999999-99");
    }
    if (hasDigits(ie, 14)) {
        static constexpr int weights[] = {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2};
        if (digitAt(ie, 13) != modulo11Wrapped(weightedSum(ie, weights)))
            return {};
        return applyMask(ie, "99.9.999.9999999-9");
    }
    return {};
}

std::optional<QString> pi(const QString& ie)
{
    return nineDigitsModulo11(ie, "", "999999999");
}

// 20 + 6 digits + check digit, or 20 + 7 digits + check digit.
std::optional<QString> rn(const QString& ie)
{
    if (!ie.startsWith(QLatin1String("20")))
        return {};
    if (hasDigits(ie, 9)) {
        static constexpr int weights[] = {9, 8, 7, 6, 5, 4, 3, 2};
        if (digitAt(ie, 8) != timesTenModulo11(weightedSum(ie, weights)))
            return {};
        return applyMask(ie, "99.999.999-9");
    }
    if (hasDigits(ie, 10)) {
        static constexpr int weights[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
        if (digitAt(ie, 9) != timesTenModulo11(weightedSum(ie, weights)))
            return {};
        return applyMask(ie, "99.9.999.999-9");
    }
    return {};
}

std::optional<QString> se(const QString& ie)
{
    return nineDigitsModulo11(ie, "", "99999999-9");
}

}  // namespace store::documents::rules
