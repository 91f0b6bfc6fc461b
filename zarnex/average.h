#pragma once
// The exponential moving average that zarnex computes: a running value that
// starts at 0 and moves towards each new input by the smoothing factor alpha.

namespace zarnex {

// alpha = 2 / (period + 1), in extended precision. The caller rejects the one
// period (-1) for which this has no value.
double smoothingFactor(long period);

class ExponentialAverage {
public:
    explicit ExponentialAverage(double alpha) : alpha_(alpha) {}

    // Takes the next input and returns the average after it.
    double add(double x);

private:
    double alpha_;
    double average_ = 0.0;
};

} // namespace zarnex
