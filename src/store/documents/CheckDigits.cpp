#include "store/documents/CheckDigits.h"

namespace store::documents {

int weightedSum(QStringView text, std::span<const int> weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += (text.at(static_cast<qsizetype>(i)).unicode() - '0') * weights[i];
    return sum;
}

int modulo11(int sum)
{
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

int modulo11Wrapped(int sum)
{
    const int digit = 11 - sum % 11;
    return digit >= 10 ? digit - 10 : digit;
}

}  // namespace store::documents
