#pragma once
// The one way a computed double becomes an integer coordinate: truncated
// toward zero, clamped to the int range, NaN giving 0. Inline, as a chart's
// layout takes every point of every series through it.

#include <cmath>
#include <limits>

inline int toCoordinate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
