// Rounding of real numbers as the whole program does it.
#pragma once

#include <QString>

namespace karvento {

// Nearest integer, halves to the even neighbour (22.5 -> 22, 7.5 -> 8).
int roundHalfEven(double value);

// Decimal text of an integer, never with group or decimal separators,
// whatever the locale.
QString plainNumber(long long value);

} // namespace karvento
