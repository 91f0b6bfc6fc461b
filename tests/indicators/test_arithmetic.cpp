// The indicator arithmetic, each routine against a direct computation of its formula.

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {

using kestrova::test::randomHistory;

// Sample standard deviation computed in two passes.
double sampleDeviation(const std::vector<double>& values, std::size_t first, std::size_t count)
{
    // The mean is taken over [first, first + count). count must be at least 2, since with 1 the
    // divide below is 0 / 0.
    const double mean = std::accumulate(values.begin() + first, values.begin() + first + count, 0.0) / count;
    double squares = 0.0;
    for (std::size_t i = first; i < first + count; ++i)
        squares += (values[i] - mean) * (values[i] - mean);
    return std::sqrt(squares / (count - 1));
}

// last is inclusive, hence the + 1 on the end iterator.
double highestOf(const std::vector<double>& s, int first, int last)
{
    return *std::max_element(s.begin() + first, s.begin() + last + 1);
}

double lowestOf(const std::vector<double>& s, int first, int last)
{
    return *std::min_element(s.begin() + first, s.begin() + last + 1);
}

TEST(SafeDivide, GivesZeroWhereTheQuotientIsNotFinite)
{
    // max / 1e-300 overflows to infinity and -3 / 0 is minus infinity, while 0 / 0 is NaN. All
    // three are expected to come back as 0.
    EXPECT_EQ(safeDivide(3.0, 4.0), 0.75);
    EXPECT_EQ(safeDivide(-3.0, 0.0), 0.0);
    EXPECT_EQ(safeDivide(0.0, 0.0), 0.0);
    EXPECT_EQ(safeDivide(std::numeric_limits<double>::max(), 1e-300), 0.0);
}

TEST(EmaStep, WeightsTheValueByTwoOverPeriodPlusOne)
{
    // The first argument is the previous average. Period 9 weights by 0.2, so 0.2 x 10 + 0.8 x 0 =
    // 2. Period 1 weights by 1 and drops the previous value.
    EXPECT_DOUBLE_EQ(emaStep(0, 10, 9), 2.0);
    EXPECT_DOUBLE_EQ(emaStep(5, 5, 9), 5.0);
    EXPECT_DOUBLE_EQ(emaStep(4, 10, 3), 0.5 * 10 + 0.5 * 4);
    EXPECT_DOUBLE_EQ(emaStep(7, 1, 1), 1.0);
}

TEST(AccumulationDistributionStep, AddsTheCloseLocationTimesVolume)
{
    struct Case {
        double high, low, close, expected;
    };
    // Every case starts from 100 with a volume of 500, so the expected value is 100 plus (2c - l -
    // h) / (h - l) x 500.
    const Case cases[] = {
        {10, 10, 10, 100},   // no range: unchanged
        {12, 10, 12, 600},   // close at the high adds the volume
        {12, 10, 10, -400},  // close at the low subtracts it
        {12, 10, 11, 100},   // close in the middle adds nothing
        {14, 10, 13, 350},   // (26 - 24) / 4 x 500 = 250
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(accumulationDistributionStep(100, c.high, c.low, c.close, 500), c.expected)
            << c.high << " " << c.low << " " << c.close;
}

TEST(OnBalanceVolumeStep, FollowsTheSignOfTheChange)
{
    // Only the sign of the change counts: 0.5 and -0.5 move the total by the whole 300.
    EXPECT_EQ(onBalanceVolumeStep(1000, 0.5, 300), 1300);
    EXPECT_EQ(onBalanceVolumeStep(1000, -0.5, 300), 700);
    EXPECT_EQ(onBalanceVolumeStep(1000, 0.0, 300), 1000);
}

TEST(MovingStdDev, SmallWindows)
{
    movingStdDevRoutine routine;
    // A window of 1 gives 0, since one value has no sample deviation. With 1 then 3 in a window of
    // 2, the mean is 2, the squares sum to 2, and 2 / (2 - 1) gives sqrt 2.
    EXPECT_EQ(routine(5, 0, 1, true), 0.0);
    routine(1, 0, 2, true);
    EXPECT_DOUBLE_EQ(routine(3, 0, 2, false), std::sqrt(2.0));
}

TEST(MovingStdDev, SlidingWindowMatchesTwoPassDeviation)
{
    const std::vector<double> values = randomHistory(60, 7).close;
    const std::size_t n = 10;
    movingStdDevRoutine routine;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The value leaving is the one n bars back, or 0 while the window is still filling.
        // Deviations are compared only once i + 1 reaches n.
        const double leaving = i >= n ? values[i - n] : 0.0;
        const double deviation = routine(values[i], leaving, static_cast<int>(n), i == 0);
        if (i + 1 >= n) {
            EXPECT_NEAR(deviation, sampleDeviation(values, i + 1 - n, n), 1e-9) << "bar " << i;
        }
    }
}

TEST(MovingStdDev, EqualValuesGiveZeroEvenWhenRoundingMakesTheVarianceNegative)
{
    // Three times 0.1 leaves the running variance a little below 0.
    movingStdDevRoutine routine;
    routine(0.1, 0, 3, true);
    routine(0.1, 0, 3, false);
    EXPECT_EQ(routine(0.1, 0, 3, false), 0.0);
}

TEST(MovingStdDev, BandAndIndicatorInstancesKeepSeparateSums)
{
    // The two global instances are interleaved. The band instance still sees only 1 then 3 and
    // gives sqrt 2, which shows that the indicator calls did not touch its sums. The reset flag on
    // each first call restarts whatever earlier tests left.
    bandArithmetic.movingStdDev(1, 0, 2, true);
    indicatorArithmetic.movingStdDev(100, 0, 2, true);
    indicatorArithmetic.movingStdDev(500, 0, 2, false);
    EXPECT_DOUBLE_EQ(bandArithmetic.movingStdDev(3, 0, 2, false), std::sqrt(2.0));
}

TEST(ChaikinOscillatorStep, ShortMinusLongAverageOfTheAccumulation)
{
    const Ticker t = randomHistory(30, 3);
    double accumulation = 0, longAverage = 0, shortAverage = 0;
    for (std::size_t i = 0; i < t.close.size(); ++i) {
        const double h = t.high[i], l = t.low[i], c = t.close[i], v = t.volume[i];
        accumulation += (2 * c - l - h) / (h - l) * v;
        // Periods 10 and 3 give weights 2 / 11 and 2 / 4, both averages starting from 0. The
        // tolerance grows with the accumulation because the sums get large.
        longAverage = 2.0 / 11 * accumulation + (1 - 2.0 / 11) * longAverage;
        shortAverage = 2.0 / 4 * accumulation + (1 - 2.0 / 4) * shortAverage;
        EXPECT_NEAR(chaikinOscillatorStep(h, l, c, 10, 3, v, i == 0), shortAverage - longAverage,
                    1e-6 * std::fabs(accumulation) + 1e-9)
            << "bar " << i;
    }
}

TEST(PercentOscillator, ShortAverageExcessInPercentOfTheShortAverage)
{
    const std::vector<double> closes = randomHistory(30, 5).close;
    double longAverage = 0, shortAverage = 0;
    for (std::size_t i = 0; i < closes.size(); ++i) {
        // Periods 26 and 12 give weights 2 / 27 and 2 / 13. The result is the short average's
        // excess over the long one, in percent of the short average.
        longAverage = 2.0 / 27 * closes[i] + (1 - 2.0 / 27) * longAverage;
        shortAverage = 2.0 / 13 * closes[i] + (1 - 2.0 / 13) * shortAverage;
        EXPECT_NEAR(percentOscillator(closes[i], 26, 12, i == 0),
                    (shortAverage - longAverage) / shortAverage * 100, 1e-9)
            << "bar " << i;
    }
}

TEST(PercentOscillator, AnAverageOfZerosGivesZero)
{
    // With only zeros the short average is 0, so the quotient is 0 / 0 and is expected as 0.
    EXPECT_EQ(percentOscillator(0.0, 26, 12, true), 0.0);
    EXPECT_EQ(percentOscillator(0.0, 26, 12, false), 0.0);
}

TEST(TriggerEma, StartsFromZeroAndRestartsOnReset)
{
    EXPECT_DOUBLE_EQ(triggerEma(10, 9, true), 2.0);
    // 0.2 x 10 + 0.8 x 2 = 3.6. The next call resets with period 4, whose weight of 0.4 on 5 gives
    // 2 without any trace of 3.6.
    EXPECT_DOUBLE_EQ(triggerEma(10, 9, false), 0.2 * 10 + 0.8 * 2);
    EXPECT_DOUBLE_EQ(triggerEma(5, 4, true), 2.0);
}

TEST(VerticalHorizontalFilter, RangeOverSumOfTheLastChanges)
{
    const std::vector<double> closes = randomHistory(40, 13).close;
    const int period = 6;
    EXPECT_EQ(verticalHorizontalFilter(0, closes, period, true), 0.0);
    for (int bar = 1; bar < 40; ++bar) {
        double expected = 0.0;
        // Expected values stay 0 up to bar == period. The window's period changes each reach one
        // bar back, to bar - period, which must exist.
        if (bar > period) {
            double changes = 0.0;
            for (int j = bar - period + 1; j <= bar; ++j)
                changes += std::fabs(closes[j] - closes[j - 1]);
            expected = (highestOf(closes, bar - period + 1, bar) - lowestOf(closes, bar - period + 1, bar)) / changes;
        }
        EXPECT_NEAR(verticalHorizontalFilter(bar, closes, period, false), expected, 1e-9) << "bar " << bar;
    }
}

TEST(VerticalHorizontalFilter, FlatClosesGiveZero)
{
    const std::vector<double> flat(20, 10.0);
    // With flat closes both the range and the sum of changes are 0, so every bar is expected as 0.
    verticalHorizontalFilter(0, flat, 5, true);
    for (int bar = 1; bar < 20; ++bar)
        EXPECT_EQ(verticalHorizontalFilter(bar, flat, 5, false), 0.0) << "bar " << bar;
}

// One ease-of-movement term, straight from its definition.
double easeTerm(const Ticker& t, int bar, int span)
{
    // The move is half the change of the high plus half the change of the low, taken span bars
    // back. The box is the volume summed over the span divided by its high-low range, times 0.01.
    // bar must be at least span.
    const double move = (t.high[bar] - t.high[bar - span]) * 0.5 + (t.low[bar] - t.low[bar - span]) * 0.5;
    double volumes = 0.0;
    for (int j = bar - span + 1; j <= bar; ++j)
        volumes += t.volume[j];
    const double box = volumes / (highestOf(t.high, bar - span + 1, bar) - lowestOf(t.low, bar - span + 1, bar)) * 0.01;
    return move / box;
}

TEST(EaseOfMovement, AveragesTheLastTermsAlwaysDividingByTheAveraging)
{
    const Ticker t = randomHistory(40, 17);
    const int span = 4, averaging = 3;
    for (int bar = 0; bar < 40; ++bar) {
        double expected = 0.0;
        if (bar > span) {
            // Terms exist from bar span + 1 on. The sum is still divided by averaging before
            // averaging terms exist: at bar 5 one term is divided by 3.
            for (int j = std::max(span + 1, bar - averaging + 1); j <= bar; ++j)
                expected += easeTerm(t, j, span);
            expected /= averaging;
        }
        EXPECT_NEAR(easeOfMovement(bar, t.high, t.low, t.volume, span, averaging, bar == 0), expected, 1e-9)
            << "bar " << bar;
    }
}

TEST(EaseOfMovement, ZeroVolumeAndFlatRangeGiveZero)
{
    Ticker t = randomHistory(20, 19);
    // In easeTerm's formula a zero volume makes the box 0, and a flat range below makes it
    // infinite. Either way the expected value is 0.
    std::fill(t.volume.begin(), t.volume.end(), 0.0);
    for (int bar = 0; bar < 20; ++bar)
        EXPECT_EQ(easeOfMovement(bar, t.high, t.low, t.volume, 3, 2, bar == 0), 0.0) << "bar " << bar;
    const std::vector<double> flat(20, 10.0);
    const std::vector<double> volume(20, 500.0);
    for (int bar = 0; bar < 20; ++bar)
        EXPECT_EQ(easeOfMovement(bar, flat, flat, volume, 3, 2, bar == 0), 0.0) << "bar " << bar;
}

TEST(MoneyFlowIndex, SplitsTheFlowsByTheTypicalPrice)
{
    const Ticker t = randomHistory(30, 23);
    const int period = 5;
    const auto typical = [&](int i) { return (t.high[i] + t.low[i] + t.close[i]) / 3.0; };
    for (int bar = 0; bar < 30; ++bar) {
        double expected = 0.0;
        if (bar > period) {
            double positive = 0, negative = 0;
            // The window covers the period + 1 bars from bar - period, each compared with the bar
            // before, so it starts only once bar > period. An unchanged typical price counts as
            // negative flow.
            for (int j = bar - period; j <= bar; ++j)
                (typical(j) > typical(j - 1) ? positive : negative) += typical(j) * t.volume[j];
            expected = 100 - 100 / (positive / negative + 1);
        }
        EXPECT_NEAR(computeMoneyFlowIndex(bar, t.high, t.low, t.close, t.volume, period), expected, 1e-9)
            << "bar " << bar;
    }
}

TEST(MoneyFlowIndex, RisingPricesUseTheCappedRatio)
{
    std::vector<double> rising(10);
    std::iota(rising.begin(), rising.end(), 10.0);
    const std::vector<double> volume(10, 100.0);
    // On prices 10 to 19 every typical price rises, so there is no negative flow. The expected 100
    // - 100 / 10001 shows a ratio of 10000 standing in for the unbounded one. At bar 5, which
    // equals the period, there is no value yet.
    EXPECT_DOUBLE_EQ(computeMoneyFlowIndex(8, rising, rising, rising, volume, 5), 100 - 100.0 / 10001);
    EXPECT_EQ(computeMoneyFlowIndex(5, rising, rising, rising, volume, 5), 0.0);
}

TEST(RatioPercent, DividesAndScales)
{
    EXPECT_DOUBLE_EQ(ratioPercent(1, 4), 25.0);
    EXPECT_EQ(ratioPercent(5, 0), 0.0);
}

TEST(TrueRangeWilder, SumsThenSmoothsTheTrueRange)
{
    const Ticker t = randomHistory(30, 29);
    const int period = 4;
    double sum = 0.0;
    trueRangeWilderRoutine routine;
    for (int bar = 0; bar < 30; ++bar) {
        if (bar == 0) {
            sum = t.high[0] - t.low[0];
        } else {
            const double range = std::max({t.high[bar] - t.low[bar], std::fabs(t.low[bar] - t.close[bar - 1]),
                                           std::fabs(t.high[bar] - t.close[bar - 1])});
            // Bar 0 takes the plain range. Below bar 4 the true ranges are added, and from then on
            // the sum loses a quarter of itself before the new range is added.
            sum = bar < period ? sum + range : sum - sum / period + range;
        }
        EXPECT_NEAR(routine(bar, period, t.high, t.low, t.close), sum, 1e-9) << "bar " << bar;
    }
}

TEST(TrueRangeWilder, BarZeroIgnoresThePeriodAndInstancesAreSeparate)
{
    const Ticker t = kestrova::test::smallHistory();
    // At bar 0 only the bar's own range counts, so a period of 99 makes no difference. The two
    // indicator calls between the band calls must leave the band sum untouched.
    EXPECT_EQ(bandArithmetic.trueRangeWilder(0, 99, t.high, t.low, t.close), 2.0);
    indicatorArithmetic.trueRangeWilder(0, 3, t.high, t.low, t.close);
    indicatorArithmetic.trueRangeWilder(1, 3, t.high, t.low, t.close);
    // Band sum: 2 + true range of bar 1 (13 - 10 = 3).
    EXPECT_EQ(bandArithmetic.trueRangeWilder(1, 99, t.high, t.low, t.close), 5.0);
}

TEST(RangeScans, FirstExtremeAndSum)
{
    const std::vector<double> v = {3, 5, 5, 1, 1};
    // Of equal extremes the first one is returned: the 5 at index 1 and the 1 at index 3. An empty
    // range returns its end, here begin + 2.
    EXPECT_EQ(rangeMax(v.begin(), v.end()) - v.begin(), 1);
    EXPECT_EQ(rangeMin(v.begin(), v.end()) - v.begin(), 3);
    EXPECT_EQ(rangeMax(v.begin() + 2, v.begin() + 2) - v.begin(), 2);
    // rangeSum adds onto its start value: 15 + 0.5, and an empty range gives back the start of 7.
    EXPECT_EQ(rangeSum(v.begin(), v.end(), 0.5), 15.5);
    EXPECT_EQ(rangeSum(v.begin(), v.begin(), 7.0), 7.0);
}

} // namespace
