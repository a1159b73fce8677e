#pragma once

// ABNT NBR 5891, the one rounding of the program: every rounded amount or quantity, from
// a double or an exact value, goes through `roundsUp`.
namespace store {

// Whether a magnitude of `whole` units plus `fraction` (0 ≤ fraction < 1) of a unit rounds
// to the next unit: a fraction within 0.00001 of a half is a half and goes to the even
// neighbour; any other goes to the nearer unit.
bool roundsUp(bool wholeIsOdd, double fraction);

// `value` rounded to `decimals` places; the sign stays (no "-0").
double roundAbnt(double value, int decimals);

}  // namespace store
