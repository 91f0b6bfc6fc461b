// Moving averages and the oscillators of exponential averages, on the
// hand-made history, against values worked out here from their definitions.

#include "tests/indicators/builtinindicatorrun.h"
#include "tests/indicators/recordingplotwin.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace kestrova::test;

// Mean of the `period` closes ending at bar t.
double meanEnding(const std::vector<double>& c, int t, int period)
{
    // Requires t - period + 1 >= 0; the callers only ask from bar period on.
    double sum = 0.0;
    for (int i = t - period + 1; i <= t; ++i)
        sum += c[i];
    return sum / period;
}

// Exponential average with weight 2 / (period + 1), started from 0 before bar 0.
std::vector<double> exponentialAverage(const std::vector<double>& values, int period)
{
    // The weight is 2 / (period + 1). Period 3 gives w = 0.5, so the first value is half the first
    // input, because the average starts from 0 rather than from that input.
    const double w = 2.0 / (period + 1);
    std::vector<double> result;
    double previous = 0.0;
    for (const double v : values) {
        previous = w * v + (1 - w) * previous;
        result.push_back(previous);
    }
    return result;
}

// Short average's excess over the long one in percent of the short one, every bar.
std::vector<double> percentDifference(const std::vector<double>& c, int longPeriod, int shortPeriod)
{
    // Both averages run over every bar from bar 0, so this gives a value even for bars the
    // indicators show as 0.
    const std::vector<double> longAverage = exponentialAverage(c, longPeriod);
    const std::vector<double> shortAverage = exponentialAverage(c, shortPeriod);
    std::vector<double> result;
    for (std::size_t t = 0; t < c.size(); ++t)
        result.push_back((shortAverage[t] - longAverage[t]) / shortAverage[t] * 100);
    return result;
}

using MovingAverageFamily = builtinFamilyTest;

TEST_F(MovingAverageFamily, SingleAverageIsTheMeanOfItsPeriodFromThatBarOn)
{
    builtinIndicator& average = indicator("Moving Average");
    const outputLines out = runPlotLoop(average, history, 5, 0, 0);
    ASSERT_EQ(out.line1.size(), c.size());
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    for (const int t : {5, 16, 29})
        EXPECT_NEAR(out.line1[t], meanEnding(c, t, 5), 1e-12) << t;
    EXPECT_EQ(out.line2, std::vector<double>(c.size(), 0.0));
    EXPECT_EQ(out.line3, std::vector<double>(c.size(), 0.0));

    recordingPlotWin chart;
    // setupPlot draws the lines left by the last computation. One average is one plotDouble call
    // with an empty second line, the unnumbered legend "Mvg Avg" and the price scale.
    average.setupPlot(&chart);
    EXPECT_EQ(chart.calls, std::vector<std::string>{"plotDouble"});
    const auto& call = chart.lineCalls.at(0);
    EXPECT_EQ(call.lines[0], out.line1);
    EXPECT_TRUE(call.lines[1].empty());
    EXPECT_EQ(call.legends, (std::vector<std::string>{"Mvg Avg", ""}));
    EXPECT_EQ(call.title, "Moving Average");
    EXPECT_EQ(call.scaleIncrement, 0.0);
    EXPECT_TRUE(call.usePriceScale);
    EXPECT_FALSE(call.showScale);
    EXPECT_FALSE(call.hasReadout);
}

TEST_F(MovingAverageFamily, ThreeAveragesArePlottedTogetherOnceAfterEachComputation)
{
    builtinIndicator& average = indicator("Moving Average");
    const outputLines out = runPlotLoop(average, history, 3, 7, 10);
    for (const int t : {10, 20, 29}) {
        EXPECT_NEAR(out.line1[t], meanEnding(c, t, 3), 1e-12) << t;
        EXPECT_NEAR(out.line2[t], meanEnding(c, t, 7), 1e-12) << t;
        EXPECT_NEAR(out.line3[t], meanEnding(c, t, 10), 1e-12) << t;
    }
    EXPECT_EQ(out.line2[6], 0.0);
    EXPECT_EQ(out.line3[9], 0.0);

    recordingPlotWin chart;
    average.setupPlot(&chart);
    average.setupPlot(&chart); // the periods were used up by the first set-up
    // The single recorded call proves that the second setupPlot drew nothing. The three averages
    // go into one plotTriple with numbered legends.
    EXPECT_EQ(chart.calls, std::vector<std::string>{"plotTriple"});
    EXPECT_EQ(chart.lineCalls.at(0).legends, (std::vector<std::string>{"Mvg Avg 1", "Mvg Avg 2", "Mvg Avg 3"}));
    EXPECT_EQ(chart.lineCalls.at(0).lines[2], out.line3);
}

// Over a long history (many blocks worked out ahead, the last cut short), at
// every bar, with the middle average switched off.
TEST_F(MovingAverageFamily, AveragesOverALongHistoryAtEveryBar)
{
    const Ticker longHistory = randomHistory(300, 5);
    const std::vector<double>& closes = longHistory.close;
    const outputLines out = runPlotLoop(indicator("Moving Average"), longHistory, 7, 0, 90);
    ASSERT_EQ(out.line1.size(), closes.size());
    ASSERT_EQ(out.line3.size(), closes.size());
    EXPECT_EQ(out.line2, std::vector<double>(closes.size(), 0.0));
    for (int t = 0; t < static_cast<int>(closes.size()); ++t) {
        // ASSERT stops at the first bad bar instead of reporting up to 300 failures.
        ASSERT_NEAR(out.line1[t], t < 7 ? 0.0 : meanEnding(closes, t, 7), 1e-9) << t;
        ASSERT_NEAR(out.line3[t], t < 90 ? 0.0 : meanEnding(closes, t, 90), 1e-9) << t;
    }
}

TEST_F(MovingAverageFamily, TwoAveragesAreNumberedInPeriodOrder)
{
    builtinIndicator& average = indicator("Moving Average");
    const outputLines out = runPlotLoop(average, history, 0, 10, 20);
    EXPECT_EQ(out.line1, std::vector<double>(c.size(), 0.0));
    recordingPlotWin chart;
    average.setupPlot(&chart);
    ASSERT_EQ(chart.calls, std::vector<std::string>{"plotDouble"});
    EXPECT_EQ(chart.lineCalls[0].lines[0], out.line2);
    EXPECT_EQ(chart.lineCalls[0].lines[1], out.line3);
    EXPECT_EQ(chart.lineCalls[0].legends, (std::vector<std::string>{"Mvg Avg 1", "Mvg Avg 2"}));
}

TEST_F(MovingAverageFamily, NoPeriodPlotsNothingAndANegativePeriodIsOff)
{
    builtinIndicator& average = indicator("Moving Average");
    // With all periods 0 there is no average, and setupPlot makes no call at all.
    runPlotLoop(average, history, 0, 0, 0);
    recordingPlotWin none;
    average.setupPlot(&none);
    EXPECT_TRUE(none.calls.empty());

    // A negative period never reads past the last close: that average is off.
    const outputLines out = runPlotLoop(average, history, -5, 4, 0);
    EXPECT_EQ(out.line1, std::vector<double>(c.size(), 0.0));
    EXPECT_NEAR(out.line2[29], meanEnding(c, 29, 4), 1e-12);
    recordingPlotWin chart;
    average.setupPlot(&chart);
    ASSERT_EQ(chart.lineCalls.size(), 1u);
    EXPECT_EQ(chart.lineCalls[0].lines[0], out.line2);
    // With one average left the legend takes the unnumbered form, as for a single period.
    EXPECT_EQ(chart.lineCalls[0].legends[0], "Mvg Avg");
}

TEST_F(MovingAverageFamily, PriceOscillatorStartsAtTheLongPeriod)
{
    // Long period 10, short period 4: the first value is at bar 10. Both averages run from bar 0,
    // so the expected values come from percentDifference over all bars.
    const outputLines out = runPlotLoop(indicator("Price Oscillator"), history, 10, 4, 0);
    const std::vector<double> expected = percentDifference(c, 10, 4);
    for (int t = 0; t < 10; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    for (const int t : {10, 19, 29})
        EXPECT_NEAR(out.line1[t], expected[t], 1e-10) << t;
    EXPECT_EQ(out.line2, std::vector<double>(c.size(), 0.0));
}

TEST_F(MovingAverageFamily, MacdTriggerAveragesTheLineFromBarZero)
{
    const outputLines out = runPlotLoop(indicator("MACD"), history, 12, 5, 4);
    const std::vector<double> line = percentDifference(c, 12, 5);
    // The trigger is an exponential average of period 4 over the whole line, bars 0 to 11
    // included, even though those bars are shown as 0.
    const std::vector<double> trigger = exponentialAverage(line, 4);
    for (int t = 0; t < 12; ++t) {
        EXPECT_EQ(out.line1[t], 0.0) << t;
        // The trigger is shown from the same bar as the line, bar 12.
        EXPECT_EQ(out.line2[t], 0.0) << t;
    }
    for (const int t : {12, 20, 29}) {
        EXPECT_NEAR(out.line1[t], line[t], 1e-10) << t;
        EXPECT_NEAR(out.line2[t], trigger[t], 1e-10) << t;
    }
}

TEST_F(MovingAverageFamily, MacdWithDefaultsFirstValueAtBar26)
{
    std::vector<double> closes;
    // A sine swing on a slow rise keeps the closes positive and the two averages apart, so the
    // first value at bar 26 is not 0.
    for (int i = 0; i < 40; ++i)
        closes.push_back(30 + std::sin(i * 0.4) * 3 + i * 0.1);
    const outputLines out = runPlotLoop(indicator("MACD"), historyOfCloses(closes), 26, 12, 9);
    EXPECT_EQ(out.line1[25], 0.0);
    EXPECT_EQ(out.line2[25], 0.0);
    EXPECT_NEAR(out.line1[26], percentDifference(closes, 26, 12)[26], 1e-10);
    EXPECT_NE(out.line1[26], 0.0);
}

TEST_F(MovingAverageFamily, TrixIsTheChangeOfATripleAverageWithASimpleTrigger)
{
    const outputLines out = runPlotLoop(indicator("TRIX"), history, 4, 0, 3);
    // Three nested exponential averages of period 4. The change is the percent step from the
    // previous bar, and change[0] stays 0.
    const std::vector<double> e3 = exponentialAverage(exponentialAverage(exponentialAverage(c, 4), 4), 4);
    std::vector<double> change(c.size(), 0.0);
    for (std::size_t t = 1; t < c.size(); ++t)
        change[t] = (e3[t] / e3[t - 1] - 1) * 100;
    // The first value is at bar 3, the averaging period, not at 4, the period of the averages.
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    for (const int t : {3, 15, 29}) {
        EXPECT_NEAR(out.line1[t], change[t], 1e-10) << t;
        // The trigger is the simple mean of the last three changes; at bar 3 that is changes 1 to
        // 3.
        EXPECT_NEAR(out.line2[t], (change[t] + change[t - 1] + change[t - 2]) / 3, 1e-10) << t;
    }
}

// Over a long history (many blocks worked out ahead, the last cut short),
// the change and its trigger at every bar.
TEST_F(MovingAverageFamily, TrixOverALongHistoryAtEveryBar)
{
    const Ticker longHistory = randomHistory(300, 3);
    const std::vector<double>& closes = longHistory.close;
    const int period = 9, averaging = 5;
    const outputLines out = runPlotLoop(indicator("TRIX"), longHistory, period, 0, averaging);
    const std::vector<double> e3 =
        exponentialAverage(exponentialAverage(exponentialAverage(closes, period), period), period);
    ASSERT_EQ(out.line1.size(), closes.size());
    ASSERT_EQ(out.line2.size(), closes.size());
    double changeSum = 0.0;
    for (std::size_t t = 1; t < closes.size(); ++t) {
        const double change = (e3[t] / e3[t - 1] - 1) * 100;
        // This keeps a running sum of the last `averaging` changes. It adds each new change and,
        // from t = 6 on, drops the one five bars back, so at t = 6 it holds changes 2 to 6.
        // change[0] is never added, so at t = 5 it holds changes 1 to 5.
        changeSum += change - (t > averaging ? (e3[t - averaging] / e3[t - averaging - 1] - 1) * 100 : 0.0);
        // Both lines are shown from bar averaging (5) on, as in the test above.
        const bool shown = t >= static_cast<std::size_t>(averaging);
        ASSERT_NEAR(out.line1[t], shown ? change : 0.0, 1e-9) << t;
        ASSERT_NEAR(out.line2[t], shown ? changeSum / averaging : 0.0, 1e-9) << t;
    }
}

// Sum of the closes the oscillator's running sum holds at bar b: the last
// `period` closes, or all of them before bar `period`.
double runningSum(const std::vector<double>& c, int b, int period)
{
    double sum = 0.0;
    // The start is clamped at bar 0: with period 8 and b = 6 it sums the seven closes c[0] to
    // c[6]. The callers still divide by the full period.
    for (int i = std::max(0, b - period + 1); i <= b; ++i)
        sum += c[i];
    return sum;
}

TEST_F(MovingAverageFamily, DetrendedOscillatorComparesWithTheAverageHalfAPeriodBack)
{
    const outputLines out = runPlotLoop(indicator("Detrended Price Oscillator"), history, 8, 0, 0);
    // Bars 0 to 7 are 0. At bar 8 the average is that of bar 6: the clamped sum of c[0] to c[6],
    // divided by 8.
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    // The average as of bar t - 8 / 2 + 2.
    for (const int t : {8, 18, 29})
        EXPECT_NEAR(out.line1[t], c[t] - runningSum(c, t - 2, 8) / 8, 1e-12) << t;
}

// Over a long history (many blocks worked out ahead, the last cut short), at
// every bar: the average as of bar t - period / 2 + 2, or of bar t - 1 where
// that bar is not recorded yet.
TEST_F(MovingAverageFamily, DetrendedOscillatorOverALongHistoryAtEveryBar)
{
    const Ticker longHistory = randomHistory(300, 4);
    const std::vector<double>& closes = longHistory.close;
    for (const int period : {3, 8, 20}) {
        const outputLines out = runPlotLoop(indicator("Detrended Price Oscillator"), longHistory, period, 0, 0);
        ASSERT_EQ(out.line1.size(), closes.size());
        for (int t = period; t < static_cast<int>(closes.size()); ++t) {
            // Period 8 gives t - 2 and period 20 gives t - 8. Period 3 would give t + 1, past the
            // bar being computed, so it is held to t - 1.
            const int averagedTo = std::min(t - period / 2 + 2, t - 1);
            ASSERT_NEAR(out.line1[t], closes[t] - runningSum(closes, averagedTo, period) / period, 1e-9)
                << "period " << period << ", bar " << t;
        }
    }
}

TEST_F(MovingAverageFamily, DetrendedOscillatorWithPeriod20MatchesItsFirstValue)
{
    std::vector<double> closes;
    for (int i = 0; i < 25; ++i)
        closes.push_back(10 + i * 0.5 + (i % 3));
    const outputLines out = runPlotLoop(indicator("Detrended Price Oscillator"), historyOfCloses(closes), 20, 0, 0);
    EXPECT_EQ(out.line1[19], 0.0);
    // Bar 20 uses the average as of bar 20 - 10 + 2 = 12: the thirteen closes c[0] to c[12],
    // divided by 20.
    EXPECT_NEAR(out.line1[20], closes[20] - runningSum(closes, 12, 20) / 20, 1e-12);
}

TEST_F(MovingAverageFamily, DetrendedOscillatorBelowSixUsesTheNewestRecordedAverage)
{
    // Period 3 would reach the current bar's average: the newest recorded
    // one is that of bar t - 1.
    const outputLines three = runPlotLoop(indicator("Detrended Price Oscillator"), history, 3, 0, 0);
    // Period 3: t - 1 + 2 = t + 1 is clamped to t - 1, the last three closes up to the bar before.
    for (const int t : {3, 15, 29})
        EXPECT_NEAR(three.line1[t], c[t] - runningSum(c, t - 1, 3) / 3, 1e-12) << t;

    // Period 1: at bar 1 nothing is recorded yet, so the close meets its own average.
    const outputLines one = runPlotLoop(indicator("Detrended Price Oscillator"), history, 1, 0, 0);
    // Period 1: 1 / 2 is 0, so t + 2 clamps to t - 1. At bar 1 the result is 0, and from bar 2 on
    // each value is the step from the previous close.
    EXPECT_EQ(one.line1[1], 0.0);
    EXPECT_NEAR(one.line1[2], c[2] - c[1], 1e-12);
    EXPECT_NEAR(one.line1[29], c[29] - c[28], 1e-12);

    // Period 6 reaches exactly the newest recorded average, as before.
    const outputLines six = runPlotLoop(indicator("Detrended Price Oscillator"), history, 6, 0, 0);
    // Period 6: 20 - 3 + 2 = 19 is exactly t - 1. Below 6 the half period is under 3 and the
    // formula lands past t - 1.
    EXPECT_NEAR(six.line1[20], c[20] - runningSum(c, 19, 6) / 6, 1e-12);
}

TEST_F(MovingAverageFamily, ZeroClosesGiveZeroNotInfinity)
{
    const Ticker zeros = historyOfCloses(std::vector<double>(30, 0.0));
    // All-zero closes with periods 5, 3, 2: each ratio-based oscillator must give exactly 0 on
    // both lines. EXPECT_EQ against 0.0 also fails on NaN or infinity.
    for (const char* name : {"Price Oscillator", "MACD", "TRIX"}) {
        const outputLines out = runPlotLoop(indicator(name), zeros, 5, 3, 2);
        for (std::size_t t = 0; t < out.line1.size(); ++t) {
            EXPECT_EQ(out.line1[t], 0.0) << name << " bar " << t;
            EXPECT_EQ(out.line2[t], 0.0) << name << " bar " << t;
        }
    }
}

TEST_F(MovingAverageFamily, ChartSetUpOfTheOscillators)
{
    const expectedSetup cases[] = {
        {"Price Oscillator", {"Price Osc", ""}, "Price Oscillator", 0, 0, 0, {10, -10}},
        {"MACD", {"MACD", "Trigger Line"}, "MACD", 0, 0, 0, {0}},
        {"TRIX", {"TRIX", "Trigger Line"}, "TRIX", 0, 0, 0, {0}},
        {"Detrended Price Oscillator", {"DPO", ""}, "Detrended Price Oscillator", 0, 0, 0, {0}},
    };
    for (const expectedSetup& expected : cases)
        expectPaneSetup(indicator(expected.name), history, 6, 3, 4, expected);
}

TEST_F(MovingAverageFamily, SortKeysAndBarsNeeded)
{
    // The plain average gives no sort key.
    EXPECT_FALSE(indicator("Moving Average").isSortable());
    struct sortCase {
        const char* name;
        int p1, p2, p3;
        int bars;
    };
    // Bars needed are 28 for the price oscillator and MACD with first period 4, and 21 for TRIX
    // with 3: seven times the first period in each case. The detrended oscillator with period 3
    // asks for 24.
    for (const sortCase& s : {sortCase{"Price Oscillator", 4, 2, 0, 28}, sortCase{"MACD", 4, 2, 3, 28},
                              sortCase{"TRIX", 3, 0, 2, 21}, sortCase{"Detrended Price Oscillator", 3, 0, 0, 24}}) {
        SCOPED_TRACE(s.name);
        builtinIndicator& oscillator = indicator(s.name);
        EXPECT_TRUE(oscillator.isSortable());
        EXPECT_EQ(oscillator.barsNeeded(s.p1, s.p2, s.p3), s.bars);
        // The key is the last value of line 1 of a computation over the bars given.
        const outputLines out = runPlotLoop(oscillator, history, s.p1, s.p2, s.p3);
        const auto key = oscillator.computeSeries(history.open.data(), history.high.data(), history.low.data(),
                                                  c.data(), history.volume.data(), static_cast<int>(c.size()),
                                                  s.p1, s.p2, s.p3);
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(*key, out.line1.back());
    }
}

} // namespace
