#pragma once
// The numeric routines shared by the built-in indicators and the band overlays.
//
// Routines with state keep it program-wide (one instance each, not per
// indicator): a caller computes its series bar by bar, oldest first, restarts
// the state at bar 0 (through the reset flag, or for trueRangeWilder through the
// bar number) and then calls once per bar in increasing order. movingStdDev and
// trueRangeWilder exist twice with separate state, because one bar loop advances
// a band overlay and an indicator together: bandArithmetic serves the band
// overlays, indicatorArithmetic the indicators.
//
// Series are indexed by bar, oldest first. Every quotient whose divisor real
// quotes can make zero goes through safeDivide.

#include "indicators/branchfree.h"
#include "indicators/safedivide.h"

#include <algorithm>
#include <cmath>
#include <span>

using priceSeries = std::span<const double>;

// The one-line steps below are defined here so that the per-bar loops of the
// indicators inline them.

// The weight 2 / (period + 1) of an exponential average.
inline double emaWeight(int period)
{
    return safeDivide(2.0, static_cast<double>(period) + 1.0);
}

// Exponential average step. Callers start their averages at 0, so the first
// average is the weight times the value.
inline double emaStepWeighted(double previous, double value, double weight)
{
    return weight * value + (1.0 - weight) * previous;
}

inline double emaStep(double previous, double value, int period)
{
    return emaStepWeighted(previous, value, emaWeight(period));
}

// The weight of an average whose period is the same on every bar of a run,
// worked out again only when the period changes: its division would
// otherwise be the most costly part of an average's step.
class emaWeightOf {
public:
    double operator()(int period)
    {
        if (period != period_) {
            period_ = period;
            weight_ = emaWeight(period);
        }
        return weight_;
    }

private:
    int period_ = 0;
    double weight_ = emaWeight(0);
};

// Accumulation/distribution total; unchanged when high equals low. Bars
// without a range come rarely or in runs, so a branch on them predicts well
// and costs less than a pick.
inline double accumulationDistributionStep(double previous, double high, double low, double close, double volume)
{
    if (low == high)
        return previous;
    return previous + (2.0 * close - low - high) / (high - low) * volume;
}

// On-balance volume total: adds the volume on a rise, subtracts it on a fall.
inline double onBalanceVolumeStep(double previous, double change, double volume)
{
    // previous - volume is previous + (-volume) exactly.
    return previous + pickWithoutBranch(change > 0, volume, pickWithoutBranch(change < 0, -volume, addsNothing));
}

// The running averages of the averaged oscillators, advanced one value a
// step with weights worked out once; the indicators that run a block of bars
// at a time keep a copy in registers through the block.
struct chaikinAverages {
    double accumulation = 0.0;
    double longAverage = 0.0;
    double shortAverage = 0.0;

    // Short minus long exponential average of the accumulation/distribution total.
    double next(double high, double low, double close, double volume, double longWeight, double shortWeight)
    {
        accumulation = accumulationDistributionStep(accumulation, high, low, close, volume);
        longAverage = emaStepWeighted(longAverage, accumulation, longWeight);
        shortAverage = emaStepWeighted(shortAverage, accumulation, shortWeight);
        return shortAverage - longAverage;
    }
};

struct percentAverages {
    double firstAverage = 0.0;
    double secondAverage = 0.0;

    // (second - first) / second x 100 of the two exponential averages of the value.
    double next(double value, double firstWeight, double secondWeight)
    {
        firstAverage = emaStepWeighted(firstAverage, value, firstWeight);
        secondAverage = emaStepWeighted(secondAverage, value, secondWeight);
        return safeDivide(secondAverage - firstAverage, secondAverage) * 100.0;
    }
};

// The state of the averaged oscillators' steps, which exist once (one
// computation runs at a time); here so that the steps inline into the
// indicators' per-bar calls.
namespace averagedOscillators {
struct chaikinState {
    chaikinAverages averages;
    emaWeightOf longWeight;
    emaWeightOf shortWeight;
};
struct percentState {
    percentAverages averages;
    emaWeightOf firstWeight;
    emaWeightOf secondWeight;
};
struct triggerState {
    double average = 0.0;
    emaWeightOf weight;
};
extern chaikinState chaikin;
extern percentState percent;
extern triggerState trigger;
} // namespace averagedOscillators

// Short minus long exponential average of the accumulation/distribution total.
inline double chaikinOscillatorStep(double high, double low, double close, int longPeriod, int shortPeriod,
                                    double volume, bool reset)
{
    averagedOscillators::chaikinState& s = averagedOscillators::chaikin;
    if (reset)
        s = {};
    return s.averages.next(high, low, close, volume, s.longWeight(longPeriod), s.shortWeight(shortPeriod));
}

// The highest high and lowest low of bars first to last (both included), by
// one plain scan: over the short windows of the oscillators it costs less
// than a sliding window's queue, whose pops follow the prices and mispredict.
struct highLow {
    double highest;
    double lowest;
};
inline highLow windowHighLow(priceSeries high, priceSeries low, int first, int last)
{
    auto i = static_cast<std::size_t>(first);
    highLow range{high[i], low[i]};
    for (++i; i <= static_cast<std::size_t>(last); ++i) {
        range.highest = high[i] > range.highest ? high[i] : range.highest;
        range.lowest = low[i] < range.lowest ? low[i] : range.lowest;
    }
    return range;
}

// (second - first) / second x 100 of two exponential averages of the value.
inline double percentOscillator(double value, int firstPeriod, int secondPeriod, bool reset)
{
    averagedOscillators::percentState& s = averagedOscillators::percent;
    if (reset)
        s = {};
    return s.averages.next(value, s.firstWeight(firstPeriod), s.secondWeight(secondPeriod));
}

// Bars first to first + count - 1 of the percentage oscillator of values, 0
// before bar firstPeriod; first 0 restarts the averages, any other first
// continues them. The averages run in registers through the block.
inline void percentOscillatorBlock(percentAverages& run, const double* values, int first, int count, int firstPeriod,
                                   int secondPeriod, double* line)
{
    if (first == 0)
        run = {};
    const double firstWeight = emaWeight(firstPeriod);
    const double secondWeight = emaWeight(secondPeriod);
    percentAverages averages = run;
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        const double value = averages.next(values[t], firstWeight, secondWeight);
        line[i] = t >= firstPeriod ? value : 0.0;
    }
    run = averages;
}

// The simple average of `values` over `period` bars for bars first + from to
// first + count - 1, into average[from] to average[count - 1], 0 before bar
// `period`. `sum` is the running sum as the bar before left it (values[0] at
// bar 0); the sum as the block's last bar leaves it is returned. The sum runs
// in a register through the block.
inline double simpleAverageBlock(const double* values, int first, int from, int count, int period, double sum,
                                 double* average)
{
    for (int b = from; b < count; ++b) {
        const int t = first + b;
        sum += values[t];
        if (t < period) {
            average[b] = 0.0;
            continue;
        }
        sum -= values[t - period];
        average[b] = sum / period;
    }
    return sum;
}

// Exponential average of the value, for trigger lines.
inline double triggerEma(double value, int period, bool reset)
{
    averagedOscillators::triggerState& s = averagedOscillators::trigger;
    if (reset)
        s.average = 0.0;
    s.average = emaStepWeighted(s.average, value, s.weight(period));
    return s.average;
}

// Close range over the last `period` bars divided by the sum of the last
// `period` absolute close changes; 0 up to bar `period`.
double verticalHorizontalFilter(int bar, priceSeries close, int period, bool reset);
// The same for bars first to first + count - 1 into filters[0] to
// filters[count - 1]; reset restarts at bar first.
void verticalHorizontalFilters(int first, int count, priceSeries close, int period, bool reset, double* filters);

// Ease of movement averaged over `averaging` terms (always divided by
// `averaging`); 0 up to bar `span`.
double easeOfMovement(int bar, priceSeries high, priceSeries low, priceSeries volume, int span, int averaging,
                      bool reset);

// The ease-of-movement terms of bars first to first + count - 1, each after
// bar span, into terms[0] to terms[count - 1], as easeOfMovement works them
// out bar by bar: a block of bars works out four terms side by side.
void easeOfMovementTerms(int first, int count, priceSeries high, priceSeries low, priceSeries volume, int span,
                         double* terms);

// The typical price of a bar, (high + low + close) / 3.
inline double typicalPrice(double high, double low, double close)
{
    return (high + low + close) * (1.0 / 3.0);
}

// Money flow index of the summed flows of the rising and the other bars.
inline double moneyFlowIndexOfFlows(double positiveFlow, double negativeFlow)
{
    const double ratio = negativeFlow == 0.0 ? 10000.0 : positiveFlow / negativeFlow;
    return 100.0 - safeDivide(100.0, ratio + 1.0);
}

// Money flow index, 0 to 100, over period + 1 flows; 0 up to bar `period`.
double computeMoneyFlowIndex(int bar, priceSeries high, priceSeries low, priceSeries close, priceSeries volume,
                             int period);

// a / b x 100.
inline double ratioPercent(double a, double b)
{
    return safeDivide(a, b) * 100.0;
}

// Sample standard deviation of a sliding window, kept as running sums. Pass 0
// as `leaving` while the window fills, then the value that drops out.
class movingStdDevRoutine {
public:
    double operator()(double entering, double leaving, int count, bool reset);

private:
    double sum_ = 0.0;
    double sumOfSquares_ = 0.0;
};

// Wilder's true-range sum: restarts at bar 0 with high - low, adds the true
// range until bar `period`, then smooths (sum - sum / period + true range).
// Callers divide by the period for the average true range.
class trueRangeWilderRoutine {
public:
    double operator()(int bar, int period, priceSeries high, priceSeries low, priceSeries close);

private:
    double sum_ = 0.0;
};

// The two routines' steps run on every bar of their callers in other files:
// defined here so that those inline them.
inline double movingStdDevRoutine::operator()(double entering, double leaving, int count, bool reset)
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

inline double trueRangeWilderRoutine::operator()(int bar, int period, priceSeries high, priceSeries low,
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

struct arithmeticInstance {
    movingStdDevRoutine movingStdDev;
    trueRangeWilderRoutine trueRangeWilder;
};

extern arithmeticInstance bandArithmetic;      // the band overlays' instance
extern arithmeticInstance indicatorArithmetic; // the indicators' instance

// Position of the first largest element of [first, last); first when the range is empty.
template <class It> It rangeMax(It first, It last)
{
    It best = first;
    for (It it = first; it != last; ++it)
        if (*it > *best)
            best = it;
    return best;
}

// Position of the first smallest element of [first, last); first when the range is empty.
template <class It> It rangeMin(It first, It last)
{
    It best = first;
    for (It it = first; it != last; ++it)
        if (*it < *best)
            best = it;
    return best;
}

// start plus the elements of [first, last), added in order.
template <class It> double rangeSum(It first, It last, double start)
{
    for (It it = first; it != last; ++it)
        start += *it;
    return start;
}
