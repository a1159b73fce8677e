#include "store/helpers/Gtin.h"

namespace store {

int gs1CheckDigit(const QString& digits)
{
    int sum = 0;
    bool triple = true;  // the digit nearest the check digit weighs 3
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int d = digits.at(i).isDigit() ? digits.at(i).digitValue() : 0;
        sum += triple ? 3 * d : d;
        triple = !triple;
    }
    return (10 - sum % 10) % 10;
}

QString digitoean(const QString& twelveDigits)
{
    QString first = twelveDigits.left(12);
    first = first.rightJustified(12, QLatin1Char('0'));
    return QString::number(gs1CheckDigit(first));
}

bool validagtin(const QString& text)
{
    const qsizetype n = text.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return gs1CheckDigit(text.left(n - 1)) == text.at(n - 1).digitValue();
}

}  // namespace store
