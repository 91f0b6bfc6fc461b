/*
 * Two line fits over integer samples indexed by position: the slope through two chosen samples,
 * and a least-squares line over an index range.
 */
#include "chartelements/linefit.h"

#include <utility>

void trendSlope(const std::vector<int>& v, int& a, int& b, double& slope)
{
    if (a == b)
        return;
    if (a > b)
        std::swap(a, b);
    // E.g. v[2] = 10 and v[5] = 4 give (10 - 4) / (2 - 5) = -2; the caller's a and b stay ordered.
    slope = (static_cast<double>(v[a]) - v[b]) / (a - b);
}

void leastSquares(const std::vector<int>& v, int lo, int hi, double& slope, double& intercept)
{
    if (lo > hi)
        std::swap(lo, hi);
    const double n = hi - lo + 1;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (int i = lo; i <= hi; ++i) {
        sx += i;
        sy += v[i];
        sxy += static_cast<double>(i) * v[i];
        sxx += static_cast<double>(i) * i;
    }
    const double denominator = n * sxx - sx * sx;
    slope = denominator != 0 ? (n * sxy - sx * sy) / denominator : 0.0;
    intercept = (sy - slope * sx) / n;
}
