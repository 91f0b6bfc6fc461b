// The two stop-and-reverse indicators against a direct computation of their
// rules on a hand-made month of quotes, runs worked out by hand (start,
// reversal, the stop kept out of the last two bars, the acceleration limit),
// the edges, their keys and their markers-only chart set-up.

#include "indicators/stopandreverse.h"
#include "tests/indicators/familyhistories.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

using namespace kestrova::test;
using series = std::vector<double>;

// Wilder's parabolic stop, one value more than there are bars once there are two.
outputLines parabolicReference(const Ticker& h, int accel, int limitPercent, int)
{
    const double step = accel / 100.0, limit = limitPercent / 100.0;
    series line{0.0};
    bool isLong = false;
    double extreme = 0.0, factor = step, stop = 0.0, next = 0.0;
    for (std::size_t t = 1; t < h.high.size(); ++t) {
        if (t == 1) {
            const bool startsShort = !(h.high[1] > h.high[0]) && h.low[1] < h.low[0];
            isLong = !startsShort;
            extreme = h.high[1] > h.high[0] ? h.high[1] : startsShort ? h.low[1] : 0.0;
            stop = isLong ? h.low[0] : h.high[0];
            line.push_back(stop);
            next = stop + factor * (extreme - stop);
        } else if (isLong) {
            stop = next;
            if (h.high[t] > extreme) {
                extreme = h.high[t];
                factor = std::min(factor + step, limit);
            }
            if (h.low[t] < stop) {
                isLong = false;
                factor = step;
                next = extreme;
                extreme = h.low[t];
            } else {
                next = std::min({stop + factor * (extreme - stop), h.low[t], h.low[t - 1]});
            }
        } else {
            stop = next;
            if (h.low[t] < extreme) {
                extreme = h.low[t];
                factor = std::min(factor + step, limit);
            }
            if (h.high[t] > stop) {
                isLong = true;
                factor = step;
                next = extreme;
                extreme = h.high[t];
            } else {
                next = std::max({stop + factor * (extreme - stop), h.high[t], h.high[t - 1]});
            }
        }
        line.push_back(next);
    }
    return oneLine(line);
}

// The stop three average true ranges from the extreme close, 0 before bar p1.
outputLines volatilityStopReference(const Ticker& h, int span, int, int)
{
    const series trueRanges = trueRangeSums(h, span);
    series line{0.0};
    int direction = 0; // 1 long, -1 short
    double extreme = 0.0, stop = 0.0, next = 0.0;
    for (std::size_t t = 1; t < h.close.size(); ++t) {
        const double band = 3.0 * trueRanges[t] / span;
        const double c = h.close[t];
        if (direction == 0) {
            if (c == h.close[t - 1]) {
                line.push_back(0.0);
                continue;
            }
            direction = c > h.close[t - 1] ? 1 : -1;
            extreme = c;
            next = stop = c - direction * band;
        } else {
            stop = next;
            extreme = direction > 0 ? std::max(extreme, c) : std::min(extreme, c);
            if (direction * (c - stop) < 0) {
                direction = -direction;
                extreme = c;
            }
            next = extreme - direction * band;
        }
        line.push_back(static_cast<int>(t) >= span ? stop : 0.0);
    }
    return oneLine(line);
}

class StopAndReverseTest : public indicatorFamilyTest {};

TEST_F(StopAndReverseTest, ValuesMatchTheRules)
{
    const familyCase cases[] = {
        {"Parabolic SAR", 2, 20, 0, parabolicReference, 1},
        {"Parabolic SAR", 5, 30, 0, parabolicReference, 1},
        {"Volatility SAR", 7, 0, 0, volatilityStopReference, 7},
        {"Volatility SAR", 2, 0, 0, volatilityStopReference, 2},
    };
    for (const familyCase& c : cases)
        expectMatchesReference(c, monthOfQuotes());
}

TEST_F(StopAndReverseTest, LongHistoriesMatchTheRulesAtEveryBar)
{
    for (unsigned seed = 1; seed <= 2; ++seed)
        for (const auto& [step, limit] : {std::pair{2, 20}, std::pair{5, 30}})
            expectMatchesReference({"Parabolic SAR", step, limit, 0, parabolicReference, 1}, randomHistory(300, seed),
                                   comparedBars::every);
}

// A rising second bar starts long from the low of bar 0; the value for bar 2
// is L[0] + (H[1] - L[0]) x 0.02. A low below the stop reverses to short from
// the highest high; a high above the stop reverses back from the lowest low.
TEST_F(StopAndReverseTest, ParabolicRunByHand)
{
    const auto psar = makeIndicator("Parabolic SAR");
    const Ticker history = historyOfRanges({{10, 9}, {11, 10}, {12, 10.5}, {11.5, 8.5}, {10, 8}, {12.5, 9}});
    const outputLines lines = runPlotLoop(*psar, history, 2, 20, 0);
    expectSeriesNear(lines.line1, {0, 9, 9 + (11 - 9) * 0.02, 9.04 + (12 - 9.04) * 0.04, 12, 12 + (8 - 12) * 0.04, 8});
    EXPECT_EQ(lines.line2, series(7, 0.0));
}

// A bar inside bar 0 starts long with no extreme point, so the stop for bar 2
// falls by the step; from bar 2 the first high becomes the extreme point.
TEST_F(StopAndReverseTest, ParabolicInsideSecondBarStartsLongWithoutExtreme)
{
    const auto psar = makeIndicator("Parabolic SAR");
    const outputLines lines = runPlotLoop(*psar, historyOfRanges({{10, 9}, {9.8, 9.2}, {9.9, 9.5}}), 2, 20, 0);
    expectSeriesNear(lines.line1, {0, 9, 9 * (1 - 0.02), 8.82 + (9.9 - 8.82) * 0.04});
}

// With a step of 0.5 and a limit of 1 the computed stop would enter the last
// bars; it is held at the nearer of the two lows (highs when short).
TEST_F(StopAndReverseTest, ParabolicStopStaysOutOfTheLastTwoBars)
{
    const auto psar = makeIndicator("Parabolic SAR");
    const Ticker longRun = historyOfRanges({{10, 9}, {11, 10}, {14, 10.5}});
    EXPECT_EQ(runPlotLoop(*psar, longRun, 50, 100, 0).line1, (series{0, 9, 10, 10}));
    const Ticker shortRun = historyOfRanges({{10, 9}, {9.5, 8}, {8.6, 5}});
    EXPECT_EQ(runPlotLoop(*psar, shortRun, 50, 100, 0).line1, (series{0, 10, 9, 9.5}));
}

// Every bar a new high: the factor grows by the step, 0.02, 0.04, ..., and
// stops at the limit 0.20.
TEST_F(StopAndReverseTest, ParabolicFactorStopsAtTheLimit)
{
    std::vector<std::pair<double, double>> rising;
    for (int t = 0; t < 15; ++t)
        rising.push_back({10.0 + 2 * t, 9.0 + 2 * t});
    const Ticker history = historyOfRanges(rising);
    const auto psar = makeIndicator("Parabolic SAR");
    const series line = runPlotLoop(*psar, history, 2, 20, 0).line1;
    ASSERT_EQ(line.size(), 16u);
    for (int t = 1; t < 15; ++t) {
        const double factor = (line[t + 1] - line[t]) / (history.high[t] - line[t]);
        EXPECT_NEAR(factor, std::min(0.02 * t, 0.2), 1e-9) << "bar " << t;
    }
}

// No value but 0 for a single bar; one more than the bars from two bars on.
TEST_F(StopAndReverseTest, ParabolicLineLength)
{
    const auto psar = makeIndicator("Parabolic SAR");
    EXPECT_EQ(runPlotLoop(*psar, historyOfRanges({{10, 9}}), 2, 20, 0).line1, (series{0}));
    EXPECT_EQ(runPlotLoop(*psar, monthOfQuotes(), 2, 20, 0).line1.size(), 31u);
}

// Equal closes leave the direction open (0 per bar); the first rise starts a
// long run 3 true ranges below the close; a close under the stop reverses.
TEST_F(StopAndReverseTest, VolatilityRunByHand)
{
    Ticker history = historyOfCloses({10, 10, 10, 11, 12, 7, 8});
    for (std::size_t t = 0; t < history.close.size(); ++t) {
        history.high[t] = history.close[t] + 0.5;
        history.low[t] = history.close[t] - 0.5;
    }
    const auto vsar = makeIndicator("Volatility SAR");
    // True ranges: 1.5 at bars 3 and 4, 5.5 at bar 5, 1.5 at bar 6.
    EXPECT_EQ(runPlotLoop(*vsar, history, 1, 0, 0).line1, (series{0, 0, 0, 11 - 4.5, 6.5, 12 - 4.5, 7 + 16.5}));
}

TEST_F(StopAndReverseTest, EdgesGiveFiniteValues)
{
    expectFiniteAtEdges("Parabolic SAR", 1);
    expectFiniteAtEdges("Volatility SAR");
}

// Neither is sortable; the parabolic stop always asks for 60 bars. Their keys
// still follow the catalogue: the stop's distance from the last close, and
// line 1 minus line 2.
TEST_F(StopAndReverseTest, KeysAndBarsNeeded)
{
    const auto psar = makeIndicator("Parabolic SAR");
    EXPECT_FALSE(psar->isSortable());
    EXPECT_EQ(psar->barsNeeded(2, 20, 0), 60);
    EXPECT_EQ(psar->barsNeeded(7, 1, 1), 60);
    const Ticker history = historyOfRanges({{10, 9}, {11, 10}, {12, 10.5}, {11.5, 8.5}, {10, 8}, {12.5, 9}});
    const std::optional<double> distance =
        psar->computeSeries(history.open.data(), history.high.data(), history.low.data(), history.close.data(),
                            history.close.data(), static_cast<int>(history.date.size()), 2, 20, 0);
    EXPECT_EQ(distance, (8 - 10.75) / 10.75); // the stop for the next bar, 8, under the last close

    const auto vsar = makeIndicator("Volatility SAR");
    EXPECT_FALSE(vsar->isSortable());
    EXPECT_EQ(vsar->barsNeeded(3, 0, 0), 21);
    const Ticker month = monthOfQuotes();
    EXPECT_EQ(sortValue(*vsar, month, 3, 0, 0), runPlotLoop(*vsar, lastBars(month, 21), 3, 0, 0).line1.back());
}

TEST_F(StopAndReverseTest, ChartSetUpDrawsMarkersOnly)
{
    const Ticker history = monthOfQuotes();
    const auto psar = makeIndicator("Parabolic SAR");
    expectChartSetUp(*psar, runPlotLoop(*psar, history, 2, 20, 0),
                     {.legends = {"PSAR", ""},
                      .title = "Parabolic Stop and Reverse",
                      .usePriceScale = true,
                      .hasReadout = true,
                      .markersOnly = true});
    const auto vsar = makeIndicator("Volatility SAR");
    expectChartSetUp(*vsar, runPlotLoop(*vsar, history, 7, 0, 0),
                     {.legends = {"VSAR", ""},
                      .title = "Volatility Stop and Reverse",
                      .usePriceScale = true,
                      .hasReadout = true,
                      .markersOnly = true});
}

} // namespace
