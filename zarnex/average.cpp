/*
 * Computes the smoothing factor and the running average, each in long double before rounding to
 * double.
 */
#include "zarnex/average.h"

namespace zarnex {

double smoothingFactor(long period)
{
    return static_cast<double>(2.0L / (static_cast<long double>(period) + 1.0L));
}

double ExponentialAverage::add(double x)
{
    const long double alpha = alpha_;
    average_ = static_cast<double>((1.0L - alpha) * average_ + alpha * x);
    return average_;
}

} // namespace zarnex
