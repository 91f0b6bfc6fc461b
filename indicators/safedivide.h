#pragma once
// The one division for every quotient whose divisor real quotes can make zero
// (a flat range, a zero volume, a zero close, an average of zeros). Such a
// quotient is 0: an infinity or NaN would otherwise travel on into integer chart
// coordinates and into the keys of the sorts.

#include <cmath>

inline double safeDivide(double numerator, double denominator)
{
    if (denominator == 0.0)
        return 0.0;
    const double quotient = numerator / denominator;
    return std::isfinite(quotient) ? quotient : 0.0;
}
