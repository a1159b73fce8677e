// Acre, Amazonas, Amapá, Pará, Rondônia, Roraima and Tocantins.
#include "store/documents/CheckDigits.h"
#include "store/documents/DocumentText.h"
#include "store/documents/StateRules.h"

namespace store::documents::rules {

// 01 + 9 digits + 2 check digits.
std::optional<QString> ac(const QString& ie)
{
    static constexpr int first[] = {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 13) || !ie.startsWith(QLatin1String("01")))
        return {};
    if (digitAt(ie, 11) != modulo11(weightedSum(ie, first))
        || digitAt(ie, 12) != modulo11(weightedSum(ie, second)))
        return {};
    return applyMask(ie, "99.999.999/999-99");
}

// 8 digits + check digit; a sum under 11 gives 11 minus the sum.
std::optional<QString> am(const QString& ie)
{
    static constexpr int weights[] = {9, 8, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 9))
        return {};
    const int sum = weightedSum(ie, weights);
    const int check = sum < 11 ? 11 - sum : modulo11(sum);
    if (digitAt(ie, 8) != check)
        return {};
    return applyMask(ie, "99.999.999-9");
}

// 03 + 6 digits + check digit. The range of the number sets a constant p added to the
// sum and the digit d used when the result is 11.
std::optional<QString> ap(const QString& ie)
{
    static constexpr int weights[] = {9, 8, 7, 6, 5, 4, 3, 2};
    if (!hasDigits(ie, 9) || !ie.startsWith(QLatin1String("03")))
        return {};
    const int number = QStringView(ie).left(8).toInt();
    int p = 0;
    int d = 0;
    if (number >= 3000001 && number <= 3017000) {
        p = 5;
    } else if (number >= 3017001 && number <= 3019022) {
        p = 9;
        d = 1;
    } else if (number < 3019023) {
        return {};  // 03000000 was never issued
    }
    int check = 11 - (p + weightedSum(ie, weights)) % 11;
    if (check == 10)
        check = 0;
    else if (check == 11)
        check = d;
    if (digitAt(ie, 8) != check)
        return {};
    return ie;
}

// 15 + 6 digits + check digit.
std::optional<QString> pa(const QString& ie)
{
    return nineDigitsModulo11(ie, "15", "99-999999-9");
}

// Since August 2000: 13 digits + check digit (older registrations were brought over by
// dropping the town code and padding with zeros, keeping their check digit).
// Before: 3-digit town code + 5 digits + check digit over those 5 digits only.
std::optional<QString> ro(const QString& ie)
{
    if (hasDigits(ie, 14)) {
        static constexpr int weights[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        if (digitAt(ie, 13) != modulo11Wrapped(weightedSum(ie, weights)))
            return {};
        return applyMask(ie, "9999999999999-9");
    }
    if (hasDigits(ie, 9)) {
        static constexpr int weights[] = {6, 5, 4, 3, 2};
        if (digitAt(ie, 8) != modulo11Wrapped(weightedSum(QStringView(ie).mid(3), weights)))
            return {};
        return applyMask(ie, "999.99999-9");
    }
    return {};
}

// 24 + 6 digits + check digit: weights 1 to 8, modulo 9.
std::optional<QString> rr(const QString& ie)
{
    static constexpr int weights[] = {1, 2, 3, 4, 5, 6, 7, 8};
    if (!hasDigits(ie, 9) || !ie.startsWith(QLatin1String("24")))
        return {};
    if (digitAt(ie, 8) != weightedSum(ie, weights) % 9)
        return {};
    return applyMask(ie, "99999999-9");
}

// 9 digits, or the older 11 whose third and fourth digits are the category
// (01 rural producer, 02 industry and trade, 03 rudimentary firm, 99 old register),
// left out of the check digit.
std::optional<QString> to(const QString& ie)
{
    if (hasDigits(ie, 11)) {
        const QStringView category = QStringView(ie).mid(2, 2);
        if (category != u"01" && category != u"02" && category != u"03" && category != u"99")
            return {};
        const QString nine = ie.left(2) + ie.mid(4);
        if (!nineDigitsModulo11(nine, "", ""))
            return {};
        return applyMask(ie, "99.99.999999-9");
    }
    return nineDigitsModulo11(ie, "", "99.999.999-9");
}

}  // namespace store::documents::rules
