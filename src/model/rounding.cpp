#include "model/rounding.h"

#include <cmath>

namespace karvento {

int roundHalfEven(double value)
{
    // std::nearbyint follows the current rounding mode, which is to-nearest-even
    // by default; std::round would send halves away from zero.
    return static_cast<int>(std::nearbyint(value));
}

QString plainNumber(long long value)
{
    return QString::number(value);
}

} // namespace karvento
