#include "store/helpers/Rounding.h"

#include <cmath>

namespace store {

bool roundsUp(bool wholeIsOdd, double fraction)
{
    // The tolerance absorbs the noise a double carries into an exact half.
    if (std::fabs(fraction - 0.5) <= 0.00001)
        return wholeIsOdd;
    return fraction > 0.5;
}

double roundAbnt(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double magnitude = std::fabs(value) * scale;
    const double whole = std::floor(magnitude);
    const double rounded = roundsUp(std::fmod(whole, 2.0) != 0.0, magnitude - whole) ? whole + 1.0 : whole;
    const double result = rounded / scale;
    return value < 0 && result != 0.0 ? -result : result;
}

}  // namespace store
