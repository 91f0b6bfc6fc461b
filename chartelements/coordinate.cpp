/*
 * Turns a double into an int coordinate by checking NaN and both int limits before the cast, so
 * 2.9 gives 2 and -2.9 gives -2.
 */
#include "chartelements/coordinate.h"

#include <cmath>
#include <limits>

int toCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
