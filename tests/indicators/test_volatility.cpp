// The volatility indicators against direct whole-history computations of
// their formulas on a hand-made month of quotes, the cases worked out by hand,
// the edges, the sort keys and the chart set-up.

#include "indicators/volatilityindicators.h"
#include "tests/indicators/familyhistories.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

using namespace kestrova::test;
using series = std::vector<double>;

// The sample standard deviation and the mean of the `count` closes ending at bar t.
std::pair<double, double> deviationAndMean(const Ticker& h, int t, int count)
{
    // Two passes over the same window of `count` closes ending at bar t: the mean first, then the
    // squared distances from it. The caller must keep t - count + 1 at 0 or above.
    double mean = 0.0;
    for (int k = t - count + 1; k <= t; ++k)
        mean += h.close[k];
    mean /= count;
    double squares = 0.0;
    for (int k = t - count + 1; k <= t; ++k)
        squares += (h.close[k] - mean) * (h.close[k] - mean);
    // A window of one close (count - 1 = 0) gives 0 instead of dividing by zero; otherwise the
    // sample deviation divides by count - 1.
    return {count < 2 ? 0.0 : std::sqrt(squares / (count - 1)), mean};
}

// Bars before `periods` hold 0, so the first value lands on bar `periods`. With closes {5, 1, 3,
// 3} and period 2, bar 2 takes the window {1, 3}: mean 2, squares 2, deviation sqrt(2 / 1).
series deviationReference(const Ticker& h, int periods, int, int)
{
    series line;
    for (int t = 0; t < static_cast<int>(h.close.size()); ++t)
        line.push_back(t < periods ? 0.0 : deviationAndMean(h, t, periods).first);
    return line;
}

series relativeDeviationReference(const Ticker& h, int periods, int, int)
{
    series line;
    for (int t = 0; t < static_cast<int>(h.close.size()); ++t) {
        if (t < periods) {
            line.push_back(0.0);
            continue;
        }
        // The same window as the plain deviation, expressed as a percentage of its own mean.
        const auto [deviation, mean] = deviationAndMean(h, t, periods);
        line.push_back(deviation / mean * 100.0);
    }
    return line;
}

// Each per-bar true range sum is divided by the full period, even at bar 0 where the sum can hold
// fewer bars. The month's first bar gives (21 - 19) / 7.
series averageTrueRangeReference(const Ticker& h, int periods, int, int)
{
    series line;
    for (const double sum : trueRangeSums(h, periods))
        line.push_back(sum / periods);
    return line;
}

// The closes are summed over the same window as the true ranges, clipped at bar 0, so early bars
// divide by fewer closes. Bar 0 gives (21 - 19) / 20.5 * 100.
series percentTrueRangeReference(const Ticker& h, int periods, int, int)
{
    const series sums = trueRangeSums(h, periods);
    series line;
    for (int t = 0; t < static_cast<int>(sums.size()); ++t) {
        double closes = 0.0;
        for (int k = std::max(0, t - periods + 1); k <= t; ++k)
            closes += h.close[k];
        line.push_back(sums[t] / closes * 100.0);
    }
    return line;
}

// The percentage change of the averaged close over `span` bars. It stays 0 until both the average
// and the look-back have had time to fill: with span 10 and averaging 10, bar 20 is the first
// value.
series chaikinVolatilityReference(const Ticker& h, int span, int, int averaging)
{
    const series averages = exponentialAverage(h.close, averaging);
    series line;
    for (int t = 0; t < static_cast<int>(averages.size()); ++t)
        line.push_back(t < span + averaging ? 0.0 : (averages[t] / averages[t - span] - 1.0) * 100.0);
    return line;
}

// The high-low range is averaged once and then again with the same length. The ratios of the two
// averages are summed over `period` bars; a zero double average counts 40.
series massIndexReference(const Ticker& h, int period, int, int averaging)
{
    series ranges;
    for (std::size_t t = 0; t < h.high.size(); ++t)
        ranges.push_back(h.high[t] - h.low[t]);
    const series single = exponentialAverage(ranges, averaging);
    const series twice = exponentialAverage(single, averaging);
    series line;
    for (int t = 0; t < static_cast<int>(ranges.size()); ++t) {
        double sum = 0.0;
        // The `t >= period` test keeps the sum 0 for earlier bars, so with period 25 the first
        // value is on bar 25.
        for (int k = t - period + 1; k <= t && t >= period; ++k)
            sum += twice[k] == 0.0 ? 40.0 : single[k] / twice[k];
        line.push_back(sum);
    }
    return line;
}

// A reference of a single line, as the lines of a computation.
template <series (*reference)(const Ticker&, int, int, int)>
outputLines asLines(const Ticker& h, int p1, int p2, int p3)
{
    // A single-line reference is wrapped into the output lines that a family case expects. The
    // function-pointer template parameter gives each reference its own wrapper with the shared
    // signature.
    return oneLine(reference(h, p1, p2, p3));
}

const std::vector<familyCase>& volatilityCases()
{
    // The cases are built once and shared by the tests below. Each case gives the name, the three
    // parameters, the reference and a last number, which equals the first bar the reference fills
    // after its warm-up zeros.
    static const std::vector<familyCase> cases = {
        {"Standard Deviation", 20, 0, 0, asLines<deviationReference>, 20},
        {"Percent Standard Deviation", 20, 0, 0, asLines<relativeDeviationReference>, 20},
        {"Average True Range", 7, 0, 0, asLines<averageTrueRangeReference>, 0},
        {"Percent ATR", 7, 0, 0, asLines<percentTrueRangeReference>, 0},
        {"Chaikin's Volatility", 10, 0, 10, asLines<chaikinVolatilityReference>, 20},
        {"Mass Index", 25, 0, 9, asLines<massIndexReference>, 25},
    };
    return cases;
}

class VolatilityIndicatorTest : public indicatorFamilyTest {};

// Warm-up bars hold 0; the first output bar, a middle bar and the last bar
// match the direct computation; the second line is 0 throughout; a second run
// repeats the first.
TEST_F(VolatilityIndicatorTest, ValuesMatchTheFormulas)
{
    for (const familyCase& c : volatilityCases())
        expectMatchesReference(c, monthOfQuotes());
}

TEST_F(VolatilityIndicatorTest, LongHistoriesMatchTheFormulasAtEveryBar)
{
    // Two seeded 300-bar walks are checked at every bar, not only at the sampled bars the month
    // test checks.
    for (unsigned seed = 1; seed <= 2; ++seed)
        for (const familyCase& c : volatilityCases())
            expectMatchesReference(c, randomHistory(300, seed), comparedBars::every);
}

TEST_F(VolatilityIndicatorTest, StandardDeviationOfTwoClosesByHand)
{
    const auto deviation = makeIndicator("Standard Deviation");
    const outputLines lines = runPlotLoop(*deviation, historyOfCloses({5, 1, 3, 3}), 2, 0, 0);
    // With period 2, bar 2's window {1, 3} gives sqrt 2 and bar 3's window {3, 3} gives 0.
    expectSeriesNear(lines.line1, {0, 0, std::sqrt(2.0), 0});
    // Period 1 (and anything below, raised to 1) is 0 everywhere.
    EXPECT_EQ(runPlotLoop(*deviation, historyOfCloses({5, 1, 3, 3}), -4, 0, 0).line1, (series{0, 0, 0, 0}));
}

// Windows of closes of 0.1 over 2 or 3 bars: the running sums make the
// variance come out marginally below 0, which gives a deviation of 0.
TEST_F(VolatilityIndicatorTest, VarianceBelowZeroGivesNoDeviation)
{
    // Thirty equal closes of 0.1, so every window has a true deviation of 0.
    const series closes(30, 0.1);
    for (const char* name : {"Standard Deviation", "Percent Standard Deviation"}) {
        const auto indicator = makeIndicator(name);
        for (const int period : {2, 3})
            EXPECT_EQ(runPlotLoop(*indicator, historyOfCloses(closes), period, 0, 0).line1, series(30, 0.0))
                << name << ", period " << period;
    }
}

TEST_F(VolatilityIndicatorTest, PercentDeviationOfAWindowAroundFifty)
{
    const auto relative = makeIndicator("Percent Standard Deviation");
    const outputLines lines = runPlotLoop(*relative, historyOfCloses({50, 50, 45, 55, 50}), 2, 0, 0);
    // Bar 3's window of {45, 55} has mean 50 and sample deviation sqrt(50), about 7.07, which is
    // 14.14 percent of the mean.
    EXPECT_NEAR(lines.line1[3], std::sqrt(50.0) / 50.0 * 100.0, 1e-12);
    EXPECT_NEAR(lines.line1[3], 14.14, 0.01);
}

TEST_F(VolatilityIndicatorTest, TrueRangesAtBarZero)
{
    const Ticker history = monthOfQuotes();
    const auto atr = makeIndicator("Average True Range");
    EXPECT_DOUBLE_EQ(runPlotLoop(*atr, history, 7, 0, 0).line1[0], (21.0 - 19.0) / 7);
    const auto percent = makeIndicator("Percent ATR");
    EXPECT_DOUBLE_EQ(runPlotLoop(*percent, history, 7, 0, 0).line1[0], (21.0 - 19.0) / 20.5 * 100);
}

// Closes of 0 leave the percentages without a base: 0. An average close of 0
// leaves Chaikin's volatility without one too.
TEST_F(VolatilityIndicatorTest, ZeroClosesGiveZero)
{
    // Every close is 0 while every high is 1, so the ranges are not zero but every percentage base
    // is.
    Ticker history = historyOfCloses(series(12, 0.0));
    history.high.assign(12, 1.0);
    for (const char* name : {"Percent Standard Deviation", "Percent ATR", "Chaikin's Volatility"}) {
        const auto indicator = makeIndicator(name);
        EXPECT_EQ(runPlotLoop(*indicator, history, 2, 0, 2).line1, series(12, 0.0)) << name;
    }
}

// While the double average of the range is 0 each ratio counts 40.
TEST_F(VolatilityIndicatorTest, MassIndexWithoutRangeCountsForty)
{
    const auto mass = makeIndicator("Mass Index");
    // Period 2 sums two ratios of 40 each, giving 80 from bar 2, where the window first fits.
    EXPECT_EQ(runPlotLoop(*mass, historyOfCloses({10, 10, 10, 10}), 2, 0, 9).line1, (series{0, 0, 80, 80}));
}

// A constant range: the first ratio is (9 + 1) / 2 = 5 and the ratios settle
// towards 1, so the index over 25 bars falls towards 25.
TEST_F(VolatilityIndicatorTest, MassIndexSettlesOnAConstantRange)
{
    // A constant range of 11 - 9 = 2 on every bar.
    Ticker history = historyOfCloses(series(200, 10.0));
    history.high.assign(200, 11.0);
    history.low.assign(200, 9.0);
    const auto mass = makeIndicator("Mass Index");
    const series line = runPlotLoop(*mass, history, 1, 0, 9).line1;
    // With averaging 9 the weight is 2 / (9 + 1) = 0.2. The expected values fit averages that
    // start from 0: single 0.4 then 0.72, double 0.08 then 0.208. The bar-1 ratio is 0.72 / 0.208,
    // about 3.46, and period 1 makes that ratio the whole value.
    EXPECT_NEAR(line[1], (2 - 0.2) / (0.2 * (3 - 2 * 0.2)), 1e-12); // the ratio of bar 1
    // After 200 bars each ratio is close to 1, so 25 of them sum to about 25.
    EXPECT_NEAR(runPlotLoop(*mass, history, 25, 0, 9).line1.back(), 25.0, 1e-6);
}

TEST_F(VolatilityIndicatorTest, EdgesGiveFiniteValues)
{
    for (const familyCase& c : volatilityCases())
        expectFiniteAtEdges(c.name);
}

TEST_F(VolatilityIndicatorTest, SortKeys)
{
    // Each case is paired with the number of bars its indicator reports it reads for a sort.
    const struct {
        familyCase c;
        int bars;
    } cases[] = {
        {{"Standard Deviation", 5, 0, 0, asLines<deviationReference>, 0}, 8},
        {{"Percent Standard Deviation", 5, 0, 0, asLines<relativeDeviationReference>, 0}, 8},
        {{"Average True Range", 4, 0, 0, asLines<averageTrueRangeReference>, 0}, 28},
        {{"Percent ATR", 4, 0, 0, asLines<percentTrueRangeReference>, 0}, 28},
        {{"Chaikin's Volatility", 3, 0, 2, asLines<chaikinVolatilityReference>, 0}, 21},
    };
    for (const auto& [c, bars] : cases)
        expectSortKey(c, monthOfQuotes(), bars, sortKeyOf::lastValue);
    // The mass index is the only one of the six without a sort key; only its bar count is checked.
    const auto mass = makeIndicator("Mass Index");
    EXPECT_FALSE(mass->isSortable());
    EXPECT_EQ(mass->barsNeeded(25, 0, 9), 175);
}

TEST_F(VolatilityIndicatorTest, ChartSetUp)
{
    const std::pair<std::string, expectedChart> cases[] = {
        {"Standard Deviation", {.legends = {"Std Dev", ""}, .title = "Standard Deviation", .showScale = true}},
        {"Percent Standard Deviation",
         {.legends = {"%Std Dev", ""}, .title = " %Standard Deviation", .showScale = true}},
        {"Average True Range", {.legends = {"ATR", ""}, .title = "Average True Range", .showScale = true}},
        {"Percent ATR", {.legends = {"% ATR", ""}, .title = "Percent Average True Range", .showScale = true}},
        {"Chaikin's Volatility",
         {.legends = {"Chaikin's Vol", ""}, .title = "Chaikin's Volatility", .showScale = true, .referenceLines = {0}}},
        {"Mass Index",
         {.legends = {"Mass Index", ""}, .title = "Mass Index", .showScale = true, .referenceLines = {27, 26.5}}},
    };
    const Ticker history = monthOfQuotes();
    for (const auto& [name, chart] : cases) {
        SCOPED_TRACE(name);
        const auto indicator = makeIndicator(name);
        // Every indicator runs with parameters 5, 0 and 3 here. Only the legends, title, scale and
        // reference lines handed to the chart are compared, not the values.
        expectChartSetUp(*indicator, runPlotLoop(*indicator, history, 5, 0, 3), chart);
    }
}

} // namespace
