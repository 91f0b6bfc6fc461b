#include "indicators/arithmetic.h"

#include "indicators/safedivide.h"

#include <algorithm>
#include <cmath>

arithmeticInstance bandArithmetic;
arithmeticInstance indicatorArithmetic;

namespace {

// State of the routines that exist once; restarted by their reset flags.
struct chaikinState {
    double accumulation = 0.0;
    double longAverage = 0.0;
    double shortAverage = 0.0;
} chaikin;

struct percentOscillatorState {
    double firstAverage = 0.0;
    double secondAverage = 0.0;
} oscillator;

double triggerAverage = 0.0;
double absoluteChangeSum = 0.0; // verticalHorizontalFilter
double easeSum = 0.0;           // easeOfMovement

// The bars first to last, both included.
priceSeries window(priceSeries series, int first, int last)
{
    return series.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
}

double highest(priceSeries series, int first, int last)
{
    const priceSeries w = window(series, first, last);
    return *rangeMax(w.begin(), w.end());
}

double lowest(priceSeries series, int first, int last)
{
    const priceSeries w = window(series, first, last);
    return *rangeMin(w.begin(), w.end());
}

} // namespace

double emaStep(double previous, double value, int period)
{
    const double weight = safeDivide(2.0, static_cast<double>(period) + 1.0);
    return weight * value + (1.0 - weight) * previous;
}

double accumulationDistributionStep(double previous, double high, double low, double close, double volume)
{
    if (low == high)
        return previous;
    return previous + (2.0 * close - low - high) / (high - low) * volume;
}

double onBalanceVolumeStep(double previous, double change, double volume)
{
    if (change > 0)
        return previous + volume;
    if (change < 0)
        return previous - volume;
    return previous;
}

double chaikinOscillatorStep(double high, double low, double close, int longPeriod, int shortPeriod,
                             double volume, bool reset)
{
    if (reset)
        chaikin = chaikinState{};
    chaikin.accumulation = accumulationDistributionStep(chaikin.accumulation, high, low, close, volume);
    chaikin.longAverage = emaStep(chaikin.longAverage, chaikin.accumulation, longPeriod);
    chaikin.shortAverage = emaStep(chaikin.shortAverage, chaikin.accumulation, shortPeriod);
    return chaikin.shortAverage - chaikin.longAverage;
}

double stochasticK(int bar, priceSeries close, priceSeries high, priceSeries low, int periods, int slowing)
{
    // Without a window of at least one bar there is no range to measure.
    if (periods < 1 || slowing < 1 || bar - periods < slowing)
        return 0.0;
    double numerator = 0.0;
    double denominator = 0.0;
    for (int k = 0; k < slowing; ++k) {
        const int last = bar - k;
        const int first = last - periods + 1;
        const double highestHigh = highest(high, first, last);
        const double lowestLow = lowest(low, first, last);
        numerator += close[static_cast<std::size_t>(last)] - lowestLow;
        denominator += highestHigh - lowestLow;
    }
    return safeDivide(numerator, denominator) * 100.0;
}

double percentOscillator(double value, int firstPeriod, int secondPeriod, bool reset)
{
    if (reset)
        oscillator = percentOscillatorState{};
    oscillator.firstAverage = emaStep(oscillator.firstAverage, value, firstPeriod);
    oscillator.secondAverage = emaStep(oscillator.secondAverage, value, secondPeriod);
    return safeDivide(oscillator.secondAverage - oscillator.firstAverage, oscillator.secondAverage) * 100.0;
}

double triggerEma(double value, int period, bool reset)
{
    if (reset)
        triggerAverage = 0.0;
    triggerAverage = emaStep(triggerAverage, value, period);
    return triggerAverage;
}

double verticalHorizontalFilter(int bar, priceSeries close, int period, bool reset)
{
    if (reset) {
        absoluteChangeSum = 0.0;
        return 0.0;
    }
    // Bar 0 has no change, and a window needs at least one bar.
    if (bar < 1 || period < 1)
        return 0.0;
    const auto at = [&](int i) { return close[static_cast<std::size_t>(i)]; };
    absoluteChangeSum += std::fabs(at(bar) - at(bar - 1));
    if (bar <= period)
        return 0.0;
    absoluteChangeSum -= std::fabs(at(bar - period) - at(bar - period - 1));
    const int first = bar - period + 1;
    return safeDivide(highest(close, first, bar) - lowest(close, first, bar), absoluteChangeSum);
}

namespace {

double easeTerm(int t, priceSeries high, priceSeries low, priceSeries volume, int span)
{
    const auto at = [](priceSeries s, int i) { return s[static_cast<std::size_t>(i)]; };
    const double move = (at(high, t) - at(high, t - span)) * 0.5 + (at(low, t) - at(low, t - span)) * 0.5;
    const int first = t - span + 1;
    const priceSeries volumes = window(volume, first, t);
    const double range = highest(high, first, t) - lowest(low, first, t);
    const double box = safeDivide(rangeSum(volumes.begin(), volumes.end(), 0.0), range) * 0.01;
    return safeDivide(move, box);
}

} // namespace

double easeOfMovement(int bar, priceSeries high, priceSeries low, priceSeries volume, int span, int averaging,
                      bool reset)
{
    // A term needs a span of at least one bar; the average needs at least one term.
    if (reset || bar <= span || span < 1 || averaging < 1) {
        easeSum = 0.0;
        return 0.0;
    }
    easeSum += easeTerm(bar, high, low, volume, span);
    if (bar - averaging > span)
        easeSum -= easeTerm(bar - averaging, high, low, volume, span);
    return safeDivide(easeSum, averaging);
}

double computeMoneyFlowIndex(int bar, priceSeries high, priceSeries low, priceSeries close, priceSeries volume,
                             int period)
{
    if (bar <= period)
        return 0.0;
    const auto typical = [&](int t) {
        const auto i = static_cast<std::size_t>(t);
        return (high[i] + low[i] + close[i]) * (1.0 / 3.0);
    };
    double positiveFlow = 0.0;
    double negativeFlow = 0.0;
    for (int k = 0; k <= period; ++k) {
        const int t = bar - k;
        const double price = typical(t);
        if (price > typical(t - 1))
            positiveFlow += price * volume[static_cast<std::size_t>(t)];
        else
            negativeFlow += price * volume[static_cast<std::size_t>(t)];
    }
    const double ratio = negativeFlow == 0.0 ? 10000.0 : positiveFlow / negativeFlow;
    return 100.0 - safeDivide(100.0, ratio + 1.0);
}

double ratioPercent(double a, double b)
{
    return safeDivide(a, b) * 100.0;
}

double movingStdDevRoutine::operator()(double entering, double leaving, int count, bool reset)
{
    if (reset) {
        sum_ = 0.0;
        sumOfSquares_ = 0.0;
    }
    sumOfSquares_ = sumOfSquares_ + entering * entering - leaving * leaving;
    sum_ = sum_ + entering - leaving;
    if (count < 2)
        return 0.0;
    // Rounding can take the variance of equal values marginally below 0.
    const double variance = (sumOfSquares_ - sum_ * sum_ / count) / (count - 1);
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

double trueRangeWilderRoutine::operator()(int bar, int period, priceSeries high, priceSeries low,
                                          priceSeries close)
{
    const auto i = static_cast<std::size_t>(bar);
    if (bar == 0) {
        sum_ = high[0] - low[0];
        return sum_;
    }
    const double previousClose = close[i - 1];
    const double trueRange =
        std::max({high[i] - low[i], std::fabs(low[i] - previousClose), std::fabs(high[i] - previousClose)});
    if (bar < period)
        sum_ = sum_ + trueRange;
    else
        sum_ = sum_ - safeDivide(sum_, period) + trueRange;
    return sum_;
}
