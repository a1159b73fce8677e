#pragma once

#include <QStringView>

#include <span>

namespace store::documents {

// Sum of each character's value times its weight, from the left. A character is
// worth its code minus 48: a digit its own value, a capital letter 17 (A) to 42 (Z),
// as the alphanumeric CNPJ counts them. The text must be at least as long as the weights.
int weightedSum(QStringView text, std::span<const int> weights);

// The usual modulo-11 check digit: 11 minus the remainder, and 0 when that gives 10 or 11
// (that is, when the remainder is 0 or 1).
int modulo11(int sum);

// 11 minus the remainder, with 10 and 11 brought down to 0 and 1 (Rondônia, old Pernambuco).
int modulo11Wrapped(int sum);

}  // namespace store::documents
