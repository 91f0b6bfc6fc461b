// Momentum, rates of change, the performance index and the commodity channel
// index, on the hand-made history, against values worked out here.

#include "tests/indicators/builtinindicatorrun.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace kestrova::test;

using MomentumFamily = builtinFamilyTest;

TEST_F(MomentumFamily, MomentumAveragesTheCloseRatios)
{
    const outputLines out = runPlotLoop(indicator("Momentum"), history, 4, 0, 3);
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    for (const int t : {7, 18, 29}) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k)
            sum += c[t - k] / c[t - k - 4] * 100;
        EXPECT_NEAR(out.line1[t], sum / 3, 1e-10) << t;
    }
    EXPECT_EQ(out.line2, std::vector<double>(c.size(), 0.0));
}

TEST_F(MomentumFamily, MomentumOfClosesDoublingEveryTwelveBarsIs200)
{
    std::vector<double> closes;
    // Each close is 2^(1/12) times the one before, so every 12-bar ratio is exactly 2 and each
    // averaged value is 200, whatever the averaging.
    for (int i = 0; i < 40; ++i)
        closes.push_back(10 * std::pow(2.0, i / 12.0));
    const outputLines out = runPlotLoop(indicator("Momentum"), historyOfCloses(closes), 12, 0, 5);
    // With lag 12 and averaging 5 the first value is at bar 12 + 5 = 17, the same
    // lag-plus-averaging start as bar 7 above.
    EXPECT_EQ(out.line1[16], 0.0);
    for (const int t : {17, 28, 39})
        EXPECT_NEAR(out.line1[t], 200.0, 1e-9) << t;
}

TEST_F(MomentumFamily, RatesOfChange)
{
    const outputLines price = runPlotLoop(indicator("Price Rate of Change"), history, 5, 0, 0);
    const outputLines volume = runPlotLoop(indicator("Volume Rate of Change"), history, 5, 0, 0);
    const std::vector<double>& v = history.volume;
    // Both rates of change start at bar 5, the first bar with a close and a volume five bars back.
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(price.line1[t], 0.0) << t;
        EXPECT_EQ(volume.line1[t], 0.0) << t;
    }
    for (const int t : {5, 17, 29}) {
        EXPECT_NEAR(price.line1[t], (c[t] / c[t - 5] - 1) * 100, 1e-10) << t;
        EXPECT_NEAR(volume.line1[t], (v[t] / v[t - 5] - 1) * 100, 1e-10) << t;
    }
    // Twenty equal closes with period 12: bars 0 to 11 are 0 as warm-up, and bars 12 to 19 are 0
    // because each ratio is exactly 1.
    const Ticker constant = historyOfCloses(std::vector<double>(20, 7.5));
    const outputLines flat = runPlotLoop(indicator("Price Rate of Change"), constant, 12, 0, 0);
    EXPECT_EQ(flat.line1, std::vector<double>(20, 0.0));
}

TEST_F(MomentumFamily, ZeroVolumeOrCloseBackGivesZero)
{
    // The closes of bars 0 and 1 are 0, so they are zero bases for the price and momentum checks
    // below; every volume is 0 except the 500 set at bar 3.
    Ticker zeros = historyOfCloses({0, 0, 5, 6, 7, 8}, 0.0);
    zeros.volume[3] = 500;
    const outputLines volume = runPlotLoop(indicator("Volume Rate of Change"), zeros, 2, 0, 0);
    // A zero volume two bars back gives 0; a zero volume now after 500 is a fall of 100 %.
    EXPECT_EQ(volume.line1, (std::vector<double>{0, 0, 0, 0, 0, -100}));
    // Price rate of change with period 2: bars 2 and 3 divide by the zero closes of bars 0 and 1
    // and give 0, and bar 4 is 7 / 5 - 1 = 40 %.
    const outputLines price = runPlotLoop(indicator("Price Rate of Change"), zeros, 2, 0, 0);
    EXPECT_EQ(price.line1[2], 0.0);
    EXPECT_EQ(price.line1[3], 0.0);
    EXPECT_NEAR(price.line1[4], 40.0, 1e-12);
    // Momentum with lag 1 and averaging 1 starts at bar 2. There it divides 5 by the zero close of
    // bar 1 and gives 0, and bar 3 is 6 / 5 x 100 = 120.
    const outputLines mom = runPlotLoop(indicator("Momentum"), zeros, 1, 0, 1);
    EXPECT_EQ(mom.line1[2], 0.0);
    EXPECT_NEAR(mom.line1[3], 120.0, 1e-12);
}

TEST_F(MomentumFamily, PerformanceIndexAgainstTheClosePeriodBarsBeforeTheLast)
{
    builtinIndicator& performance = indicator("Performance Index");
    const Ticker three = historyOfCloses({10, 11, 12});
    // Every bar is compared with one base, the close period bars before the last bar, so earlier
    // bars get values too. Period 2 on closes 10, 11, 12 makes bar 0 the base: 0, 10, 20. Period 0
    // makes the last close, 12, the base: 10 / 12 - 1 = -1/6, that is -100/6, then -100/12, then
    // 0.
    const outputLines two = runPlotLoop(performance, three, 2, 0, 0);
    EXPECT_NEAR(two.line1[0], 0.0, 1e-12);
    EXPECT_NEAR(two.line1[1], 10.0, 1e-12);
    EXPECT_NEAR(two.line1[2], 20.0, 1e-12);
    const outputLines zero = runPlotLoop(performance, three, 0, 0, 0);
    EXPECT_NEAR(zero.line1[0], -100.0 / 6, 1e-12);
    EXPECT_NEAR(zero.line1[1], -100.0 / 12, 1e-12);
    EXPECT_NEAR(zero.line1[2], 0.0, 1e-12);

    // On the hand-made history with a period of 10 the base is bar 19.
    const outputLines out = runPlotLoop(performance, history, 10, 0, 0);
    // Bars before the base, bar 29 - 10 = 19, are measured against it as well.
    for (const int t : {0, 19, 29})
        EXPECT_NEAR(out.line1[t], (c[t] / c[19] - 1) * 100, 1e-12) << t;
}

TEST_F(MomentumFamily, PerformanceIndexBaseIsClampedToTheFirstBarAndANegativePeriodCountsLikeItsSize)
{
    builtinIndicator& performance = indicator("Performance Index");
    const Ticker three = historyOfCloses({10, 11, 12});
    // A period of 21 x 12 months on three bars: the base is the first close.
    const outputLines longPeriod = runPlotLoop(performance, three, 252, 0, 0);
    EXPECT_NEAR(longPeriod.line1[2], 20.0, 1e-12);
    // A period of -2 gives the same base, bar 0, as a period of 2.
    const outputLines negative = runPlotLoop(performance, three, -2, 0, 0);
    EXPECT_NEAR(negative.line1[1], 10.0, 1e-12);
    EXPECT_NEAR(negative.line1[2], 20.0, 1e-12);
    // A base close of 0 gives 0.
    const outputLines zeroBase = runPlotLoop(performance, historyOfCloses({0, 5, 6}), 2, 0, 0);
    // The zero base makes all three bars 0, including the 5 and 6 that would be divided by it.
    EXPECT_EQ(zeroBase.line1, (std::vector<double>{0, 0, 0}));
}

// Typical prices, their mean and mean deviation over the period ending at t.
double channelIndex(const Ticker& h, int t, int period)
{
    // The typical price is the mean of high, low and close. The window is the period bars ending
    // at t, so t must be at least period - 1.
    const auto typical = [&](int i) { return (h.high[i] + h.low[i] + h.close[i]) / 3; };
    double mean = 0.0;
    for (int i = t - period + 1; i <= t; ++i)
        mean += typical(i);
    mean /= period;
    double deviation = 0.0;
    for (int i = t - period + 1; i <= t; ++i)
        deviation += std::fabs(typical(i) - mean);
    deviation /= period;
    // The mean absolute deviation is scaled by 0.015, the constant in the usual definition of the
    // commodity channel index.
    return (typical(t) - mean) / (deviation * 0.015);
}

TEST_F(MomentumFamily, CommodityChannelIndex)
{
    const outputLines out = runPlotLoop(indicator("Commodity Channel Index"), history, 5, 0, 0);
    // With period 5, bars 0 to 4 stay 0 and the first value is at bar 5, one past the first full
    // window of bars 0 to 4.
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(out.line1[t], 0.0) << t;
    for (const int t : {5, 17, 29})
        EXPECT_NEAR(out.line1[t], channelIndex(history, t, 5), 1e-8) << t;

    // Typical prices rising by the same step: a constant 100 for period 3.
    std::vector<double> rising;
    for (int i = 0; i < 12; ++i)
        rising.push_back(5 + 2.0 * i);
    // Worked for the step s = 2 of these typical prices: x - 2s, x - s and x have mean x - s and
    // mean deviation 2s / 3. The index is then s / (0.015 x 2s / 3) = s / (0.01 s) = 100 at every
    // bar.
    const outputLines steady = runPlotLoop(indicator("Commodity Channel Index"), historyOfCloses(rising), 3, 0, 0);
    for (int t = 3; t < 12; ++t)
        EXPECT_NEAR(steady.line1[t], 100.0, 1e-9) << t;

    // Equal typical prices have no deviation: 0.
    const outputLines flat =
        runPlotLoop(indicator("Commodity Channel Index"), historyOfCloses(std::vector<double>(10, 4.0)), 3, 0, 0);
    // The indicator reports 0 here rather than dividing by a zero deviation.
    EXPECT_EQ(flat.line1, std::vector<double>(10, 0.0));
    // One typical price per window never deviates, whatever the running sum's rounding.
    const outputLines single =
        runPlotLoop(indicator("Commodity Channel Index"), randomHistory(200, 2), 1, 0, 0);
    EXPECT_EQ(single.line1, std::vector<double>(200, 0.0));
}

TEST_F(MomentumFamily, ChartSetUp)
{
    // Each case names the indicator, the two legends and the title its pane must show. It also
    // gives further set-up values that expectPaneSetup compares after a run with periods 5, 0, 3.
    const expectedSetup cases[] = {
        {"Momentum", {"Mom", ""}, "Momentum", 0, 0, 0, {100}},
        {"Price Rate of Change", {"PROC", ""}, "Price Rate of Change", 0, 0, 0, {0, 6.5, -6.5}},
        {"Volume Rate of Change", {"VROC", ""}, "Volume Rate of Change", 0, 0, 0, {}},
        {"Performance Index", {"PI", ""}, "Performance Index", 0, 0, 0, {0}},
        {"Commodity Channel Index", {"CCI", ""}, "Commodity Channel Index", -300, 50, 300, {}},
    };
    for (const expectedSetup& expected : cases)
        expectPaneSetup(indicator(expected.name), history, 5, 0, 3, expected);
}

TEST_F(MomentumFamily, SortKeysAndBarsNeeded)
{
    // The performance over the last ten bars, read from the eleven a sort reads.
    builtinIndicator& performance = indicator("Performance Index");
    EXPECT_TRUE(performance.isSortable());
    // Eleven bars: the base close ten bars before the last, plus the ten after it.
    EXPECT_EQ(performance.barsNeeded(10, 0, 0), 11);
    // The key is the performance over the last ten bars, c[29] against c[19].
    const auto key = sortValue(performance, history, 10, 0, 0);
    ASSERT_TRUE(key.has_value());
    EXPECT_NEAR(*key, (c[29] / c[19] - 1) * 100, 1e-12);

    // Momentum with lag 4 and averaging 3 needs 8 bars, bars 0 to 7 for its first value. Its key
    // averages the three newest ratios.
    EXPECT_EQ(indicator("Momentum").barsNeeded(4, 0, 3), 8);
    EXPECT_NEAR(*sortValue(indicator("Momentum"), history, 4, 0, 3),
                (c[29] / c[25] + c[28] / c[24] + c[27] / c[23]) * 100 / 3, 1e-10);
    // With period 5 the rates of change and the channel index all ask for 8 bars. That is two more
    // than the six closes, c[24] to c[29], that the price rate of change formula reads.
    EXPECT_EQ(indicator("Price Rate of Change").barsNeeded(5, 0, 0), 8);
    EXPECT_NEAR(*sortValue(indicator("Price Rate of Change"), history, 5, 0, 0), (c[29] / c[24] - 1) * 100, 1e-12);
    EXPECT_EQ(indicator("Volume Rate of Change").barsNeeded(5, 0, 0), 8);
    EXPECT_EQ(indicator("Commodity Channel Index").barsNeeded(5, 0, 0), 8);
    EXPECT_NEAR(*sortValue(indicator("Commodity Channel Index"), history, 5, 0, 0), channelIndex(history, 29, 5),
                1e-8);
}

} // namespace
