// Relative strength, stochastics, Williams' %R, money flow and the vertical
// horizontal filter, on the hand-made history, against values worked out here.

#include "indicators/arithmetic.h"
#include "tests/indicators/builtinindicatorrun.h"
#include "tests/indicators/fakeparameteredit.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace kestrova::test;

using RangeOscillatorFamily = builtinFamilyTest;

// Wilder's index: plain means of the first `period` gains and losses, then smoothing.
std::vector<double> wilderIndex(const std::vector<double>& c, int period)
{
    // Bars up to `period` keep the 0 written here, since the loop below starts writing at period +
    // 1.
    std::vector<double> result(c.size(), 0.0);
    double up = 0.0;
    double down = 0.0;
    // Seeds the means from bars 1..period; a change of 0 lands in `down` but adds nothing, and the
    // bound on c.size() keeps a short history from being read past its end.
    for (int t = 1; t <= period && t < static_cast<int>(c.size()); ++t) {
        const double d = c[t] - c[t - 1];
        (d > 0 ? up : down) += std::fabs(d) / period;
    }
    // With period 5 the seed uses bars 1..5 and the first value appears at bar 6, which is why the
    // test expects 0 through bar 5.
    for (int t = period + 1; t < static_cast<int>(c.size()); ++t) {
        const double d = c[t] - c[t - 1];
        const double gain = d > 0 ? d : 0.0;
        const double loss = d > 0 ? 0.0 : -d;
        up = (gain + (period - 1) * up) / period;
        down = (loss + (period - 1) * down) / period;
        // No loss gives 100; with no gain, up is 0 and the value is 100 - 100 / 1 = 0, as the
        // rising and falling runs expect.
        result[t] = down == 0 ? 100 : 100 - 100 / (up / down + 1);
    }
    return result;
}

TEST_F(RangeOscillatorFamily, RelativeStrengthStartsAfterTheFirstSmoothing)
{
    const outputLines out = runPlotLoop(indicator("Relative Strength Index"), history, 5, 0, 0);
    const std::vector<double> expected = wilderIndex(c, 5);
    for (int t = 0; t <= 5; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    for (const int t : {6, 17, 29})
        EXPECT_NEAR(out.line1[t], expected[t], 1e-10) << t;

    // Twenty closes that rise, or fall, by 1 each bar; with period 14 the first value is at bar
    // 15.
    std::vector<double> rising;
    std::vector<double> falling;
    for (int i = 0; i < 20; ++i) {
        rising.push_back(10 + i);
        falling.push_back(50 - i);
    }
    const outputLines up = runPlotLoop(indicator("Relative Strength Index"), historyOfCloses(rising), 14, 0, 0);
    EXPECT_EQ(up.line1[14], 0.0);
    EXPECT_EQ(up.line1[15], 100.0);
    EXPECT_EQ(up.line1[19], 100.0);
    const outputLines down = runPlotLoop(indicator("Relative Strength Index"), historyOfCloses(falling), 14, 0, 0);
    EXPECT_EQ(down.line1[15], 0.0);
    EXPECT_EQ(down.line1[19], 0.0);
}

// The two names must give separate objects with the same output, and setting the parameters of one
// must leave those of the other as they were.
TEST_F(RangeOscillatorFamily, TheAliasIsAnObjectOfItsOwnWithTheSameSeries)
{
    builtinIndicator& index = indicator("Relative Strength Index");
    builtinIndicator& alias = indicator("Relative Strength Indicator");
    ASSERT_NE(&index, &alias);
    EXPECT_EQ(runPlotLoop(alias, history, 5, 0, 0).line1, runPlotLoop(index, history, 5, 0, 0).line1);

    fakeParameterEdits edits;
    index.setDefaultParameters(edits.edits());
    // The alias is set to 9 after the index gets its defaults; the index must still report 14 and
    // the alias 9.
    alias.setParameters(9, 0, 0);
    EXPECT_EQ(index.getParameters()[0], 14);
    EXPECT_EQ(alias.getParameters()[0], 9);
}

// %K at bar t: close above the lowest low over the high-low range, summed
// over `slowing` windows, newest first; 0 for a flat range.
double stochasticK(const Ticker& h, int t, int periods, int slowing)
{
    // With 5 periods and 2 slowing windows, bars below 7 return 0; the test checks this at bar 6
    // and the first value at bar 7.
    if (t < periods + slowing)
        return 0.0;
    double numerator = 0.0;
    double denominator = 0.0;
    // Sums numerators and denominators over the windows and divides once, instead of averaging the
    // per-window ratios.
    for (int k = 0; k < slowing; ++k) {
        const int last = t - k;
        // The window covers bars last - periods + 1 to last, both included.
        const double hh = *std::max_element(h.high.begin() + last - periods + 1, h.high.begin() + last + 1);
        const double ll = *std::min_element(h.low.begin() + last - periods + 1, h.low.begin() + last + 1);
        numerator += h.close[last] - ll;
        denominator += hh - ll;
    }
    return safeDivide(numerator, denominator) * 100.0;
}

TEST_F(RangeOscillatorFamily, StochasticKLineAndItsAverage)
{
    // Arguments 5, 2 and 3 are the periods, the slowing windows and the length of the D-line
    // average.
    const outputLines out = runPlotLoop(indicator("Stochastic Oscillator"), history, 5, 2, 3);
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(out.line1[t], 0.0) << t;
        EXPECT_EQ(out.line2[t], 0.0) << t;
    }
    // %K is still 0 at bars 5 and 6; the D-line averages the zeros too.
    EXPECT_EQ(out.line1[6], 0.0);
    EXPECT_EQ(out.line1[7], stochasticK(history, 7, 5, 2));
    // The D-line at bar 7 is the mean of the K values at bars 5, 6 and 7; the first two are 0, so
    // it is K(7) / 3.
    EXPECT_NEAR(out.line2[7], stochasticK(history, 7, 5, 2) / 3, 1e-12);
    for (const int t : {7, 18, 29}) {
        EXPECT_NEAR(out.line1[t], stochasticK(history, t, 5, 2), 1e-10) << t;
        const double d =
            (stochasticK(history, t, 5, 2) + stochasticK(history, t - 1, 5, 2) + stochasticK(history, t - 2, 5, 2)) / 3;
        EXPECT_NEAR(out.line2[t], d, 1e-10) << t;
    }
}

TEST_F(RangeOscillatorFamily, WilliamsPercentR)
{
    const outputLines out = runPlotLoop(indicator("Williams' %R"), history, 5, 0, 0);
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    // The window covers the 5 bars t - 4 to t, so the first value is at bar 5.
    for (const int t : {5, 16, 29}) {
        const double hh = *std::max_element(history.high.begin() + t - 4, history.high.begin() + t + 1);
        const double ll = *std::min_element(history.low.begin() + t - 4, history.low.begin() + t + 1);
        EXPECT_NEAR(out.line1[t], (hh - c[t]) / (hh - ll) * -100, 1e-10) << t;
    }
    // Close at the highest high: 0; at the lowest low: -100; no range: 0.
    Ticker edges = historyOfCloses({5, 5, 5, 5});
    // With period 2, bar 2 has highest high 7 and close 7, which gives 0; bar 3 has highest high
    // 7, lowest low 2 and close 2, which gives (7 - 2) / (7 - 2) x -100 = -100.
    edges.high = {6, 7, 6, 7};
    edges.low = {4, 3, 4, 2};
    edges.close = {5, 5, 7, 2};
    const outputLines edge = runPlotLoop(indicator("Williams' %R"), edges, 2, 0, 0);
    EXPECT_EQ(edge.line1[2], 0.0);
    EXPECT_EQ(edge.line1[3], -100.0);
    const Ticker constant = historyOfCloses(std::vector<double>(6, 3));
    const outputLines flat = runPlotLoop(indicator("Williams' %R"), constant, 2, 0, 0);
    EXPECT_EQ(flat.line1, std::vector<double>(6, 0.0));
}

double moneyFlow(const Ticker& h, int t, int period)
{
    const auto typical = [&](int i) { return (h.high[i] + h.low[i] + h.close[i]) / 3; };
    double positive = 0.0;
    double negative = 0.0;
    // Period + 1 flows, each set against the bar before, so bar t - period - 1 must exist: period
    // 4 first gives a value at bar 5; a typical price that does not rise counts as negative.
    for (int i = t - period; i <= t; ++i)
        (typical(i) > typical(i - 1) ? positive : negative) += typical(i) * h.volume[i];
    // No negative flow uses a ratio of 10000, which gives 100 - 100 / 10001, just under 100.
    const double ratio = negative == 0 ? 10000 : positive / negative;
    return 100 - 100 / (ratio + 1);
}

TEST_F(RangeOscillatorFamily, MoneyFlowIndexOverPeriodPlusOneFlows)
{
    const outputLines out = runPlotLoop(indicator("Money Flow Index"), history, 4, 0, 0);
    for (int t = 0; t <= 4; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    for (const int t : {5, 17, 29})
        EXPECT_NEAR(out.line1[t], moneyFlow(history, t, 4), 1e-10) << t;
}

// The indicators keep their windows bar by bar (flows per side, sliding
// extremes); the arithmetic routines rescan each window. Both give the same
// numbers to the last bit, on a history with flat stretches and repeated prices.
TEST_F(RangeOscillatorFamily, RunningWindowsEqualTheRescanningRoutinesExactly)
{
    // Bars 100 to 129 are flat at 30, and from bar 200 every ninth high repeats the one before, so
    // windows see ties and zero ranges.
    Ticker h = randomHistory(400, 21);
    for (std::size_t i = 100; i < 130; ++i)
        h.high[i] = h.low[i] = h.close[i] = h.open[i] = 30.0;
    for (std::size_t i = 200; i < 400; i += 9)
        h.high[i] = h.high[i - 1];
    for (const int period : {1, 4, 14, 50}) {
        SCOPED_TRACE("period " + std::to_string(period));
        const outputLines flow = runPlotLoop(indicator("Money Flow Index"), h, period, 0, 0);
        // Three slowing windows and a D-line of 1; only the K line is compared.
        const outputLines stochastic = runPlotLoop(indicator("Stochastic Oscillator"), h, period, 3, 1);
        // ASSERT_EQ demands equality to the last bit, and the first failing bar ends the loop for
        // that period.
        for (int t = period + 1; t < 400; ++t) {
            ASSERT_EQ(flow.line1[t], computeMoneyFlowIndex(t, h.high, h.low, h.close, h.volume, period)) << t;
            ASSERT_EQ(stochastic.line1[t], stochasticK(h, t, period, 3)) << t;
        }
    }
}

TEST_F(RangeOscillatorFamily, VerticalHorizontalFilter)
{
    // Period 6 takes the closes t - 5 to t and six changes that reach back to c[t - 6], so the
    // first value is at bar 7.
    const outputLines out = runPlotLoop(indicator("Vertical Horizontal Filter"), history, 6, 0, 0);
    for (int t = 0; t <= 6; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    for (const int t : {7, 18, 29}) {
        const double hc = *std::max_element(c.begin() + t - 5, c.begin() + t + 1);
        const double lc = *std::min_element(c.begin() + t - 5, c.begin() + t + 1);
        double changes = 0.0;
        for (int k = 0; k < 6; ++k)
            changes += std::fabs(c[t - k] - c[t - k - 1]);
        EXPECT_NEAR(out.line1[t], (hc - lc) / changes, 1e-12) << t;
    }
    // Closes moving one way: the window's range over its changes, just below 1.
    std::vector<double> rising;
    // Thirty-five closes rising by 1 with period 28: bar 29 spans a range of 27 over 28 changes of
    // 1, so 27 / 28.
    for (int i = 0; i < 35; ++i)
        rising.push_back(10 + i);
    const outputLines trend = runPlotLoop(indicator("Vertical Horizontal Filter"), historyOfCloses(rising), 28, 0, 0);
    EXPECT_EQ(trend.line1[28], 0.0);
    EXPECT_NEAR(trend.line1[29], 27.0 / 28.0, 1e-12);
    // Equal closes give no range and no change; every bar is expected to stay 0.
    const outputLines flat =
        runPlotLoop(indicator("Vertical Horizontal Filter"), historyOfCloses(std::vector<double>(12, 9)), 3, 0, 0);
    EXPECT_EQ(flat.line1, std::vector<double>(12, 0.0));
}

TEST_F(RangeOscillatorFamily, ChartSetUpWithFixedScales)
{
    // Each row gives the indicator, its two legends and the title, then the scale numbers and
    // guide levels its pane is expected to get; the alias expects the title of the index.
    const expectedSetup cases[] = {
        {"Relative Strength Index", {"RSI", ""}, "Relative Strength Index", 0, 10, 100, {30, 70}},
        {"Relative Strength Indicator", {"RSI", ""}, "Relative Strength Index", 0, 10, 100, {30, 70}},
        {"Stochastic Oscillator", {"K-Line", "D-Line"}, "Stochastic Oscillator", 0, 10, 100, {80, 20}},
        {"Williams' %R", {"Williams' %R", ""}, "Williams' %R", -100, 10, 0, {}},
        {"Money Flow Index", {"MFI", ""}, "Money Flow Index", 0, 10, 100, {20, 80}},
        {"Vertical Horizontal Filter", {"VHF", ""}, "Vertical-Horizontal Filter", 0, 0.1, 1, {}},
    };
    for (const expectedSetup& expected : cases)
        expectPaneSetup(indicator(expected.name), history, 5, 2, 3, expected);
}

TEST_F(RangeOscillatorFamily, SortKeysAndBarsNeeded)
{
    EXPECT_EQ(indicator("Relative Strength Index").barsNeeded(5, 0, 0), 35);
    EXPECT_EQ(indicator("Stochastic Oscillator").barsNeeded(5, 2, 3), 10);
    EXPECT_EQ(indicator("Williams' %R").barsNeeded(5, 2, 3), 10);
    EXPECT_EQ(indicator("Money Flow Index").barsNeeded(4, 0, 0), 7);
    EXPECT_EQ(indicator("Vertical Horizontal Filter").barsNeeded(6, 0, 0), 9);
    // The key of the stochastic is its %K line.
    EXPECT_NEAR(*sortValue(indicator("Stochastic Oscillator"), history, 5, 2, 3), stochasticK(history, 29, 5, 2),
                1e-10);
    // The key is the money flow value at the last bar, 29, of the 30-bar history.
    EXPECT_NEAR(*sortValue(indicator("Money Flow Index"), history, 4, 0, 0), moneyFlow(history, 29, 4), 1e-10);
    EXPECT_TRUE(indicator("Relative Strength Indicator").isSortable());
    // The alias asks for the same 35 bars as the index.
    EXPECT_EQ(indicator("Relative Strength Indicator").barsNeeded(5, 0, 0), 35);
}

} // namespace
