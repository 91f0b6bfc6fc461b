// The accumulated swing index and its trailing stop against a direct
// computation on a hand-made month of quotes, the rounding of halves, bars
// that add nothing, a rising index, the edges and the chart set-up.

#include "indicators/swingindex.h"
#include "tests/indicators/familyhistories.h"
#include "tests/indicators/swingstopreference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace kestrova::test;
using series = std::vector<double>;

// Wilder's swing index of bar t, before rounding.
double swingOf(const Ticker& h, std::size_t t, int limitMove)
{
    const double cp = h.close[t - 1], op = h.open[t - 1];
    const double high = h.high[t], low = h.low[t];
    const double a = std::fabs(high - cp), b = std::fabs(low - cp), span = std::fabs(high - low);
    double range = (high - low) + 0.25 * (cp - op);
    if (a > b && a > span)
        range = (high - cp) - 0.5 * (low - cp) + 0.25 * (cp - op);
    else if (b > a && b > span)
        range = (low - cp) - 0.5 * (high - cp) + 0.25 * (cp - op);
    const double net = ((h.close[t] - h.open[t]) * 0.5 + (h.close[t] - cp) + (cp - op) * 0.25) * 50;
    return std::fabs(range) < 1e-10 ? 0.0 : net * (std::max(a, b) / limitMove) / std::fabs(range);
}

// The index and its trailing stop, step by step as the rules state them.
outputLines swingReference(const Ticker& h, int limitMove, int distance, int)
{
    series index{0.0}, trailing{0.0};
    double asi = 0.0;
    swingStopReference stop;
    for (std::size_t t = 1; t < h.close.size(); ++t) {
        const double si = swingOf(h, t, limitMove);
        const double whole = std::floor(si);
        asi += si - whole >= 0.5 ? whole + 1 : whole; // halves round up
        index.push_back(asi);
        trailing.push_back(stop.next(asi, distance));
    }
    return {index, trailing, {}};
}

class SwingIndexTest : public indicatorFamilyTest {};

// A distance of 60 (the default) and of 20, which the month's swings cross
// both ways; a limit move of 1 and of 3.
TEST_F(SwingIndexTest, ValuesMatchTheRules)
{
    const familyCase cases[] = {
        {"Accumulated Swing Index", 3, 60, 0, swingReference, 1},
        {"Accumulated Swing Index", 1, 20, 0, swingReference, 1},
    };
    for (const familyCase& c : cases)
        expectMatchesReference(c, monthOfQuotes());

    // The stop of the second case lies above the index on some bars and below on others.
    const auto asi = makeIndicator("Accumulated Swing Index");
    const outputLines lines = runPlotLoop(*asi, monthOfQuotes(), 1, 20, 0);
    bool above = false, below = false;
    for (std::size_t t = 1; t < lines.line1.size(); ++t) {
        above = above || lines.line2[t] > lines.line1[t];
        below = below || lines.line2[t] < lines.line1[t];
    }
    EXPECT_TRUE(above && below);
}

Ticker openHighLowClose(const std::vector<std::array<double, 4>>& bars)
{
    Ticker t;
    for (const auto& [open, high, low, close] : bars) {
        t.date.push_back(20240102 + static_cast<int>(t.date.size()));
        t.open.push_back(open);
        t.high.push_back(high);
        t.low.push_back(low);
        t.close.push_back(close);
        t.volume.push_back(1000);
    }
    return t;
}

// After a bar from 9 to 10, a bar at 10 throughout has no range against the
// previous close (its range term is the open's drift alone) and no move: it
// adds nothing. Bar 0 is (0, 0).
TEST_F(SwingIndexTest, BarAtThePreviousCloseAddsNothing)
{
    const auto asi = makeIndicator("Accumulated Swing Index");
    const outputLines lines = runPlotLoop(*asi, openHighLowClose({{9, 11, 8, 10}, {10, 10, 10, 10}}), 3, 60, 0);
    EXPECT_EQ(lines.line1, (series{0, 0}));
    EXPECT_EQ(lines.line2, (series{0, 0}));
}

// With limit move 5, a range term of 1, a largest move of 1 and a net move
// of 12.5 the swing index is 12.5 x 1 / 5 = 2.5, which adds 3; the mirror
// bar gives -2.5, which adds -2 (halves round towards +infinity).
TEST_F(SwingIndexTest, HalvesRoundUp)
{
    const auto asi = makeIndicator("Accumulated Swing Index");
    EXPECT_EQ(runPlotLoop(*asi, openHighLowClose({{10, 10, 10, 10}, {10.25, 11, 10, 10.25}}), 5, 60, 0).line1,
              (series{0, 3}));
    EXPECT_EQ(runPlotLoop(*asi, openHighLowClose({{10, 10, 10, 10}, {9.75, 10, 9, 9.75}}), 5, 60, 0).line1,
              (series{0, -2}));
}

// Every bar closes one point higher: the index only rises, and the stop stays
// at 0 until the swing high passes 60, then follows 60 points below it.
TEST_F(SwingIndexTest, StopFollowsARisingIndex)
{
    std::vector<std::array<double, 4>> bars;
    for (int t = 0; t < 12; ++t)
        bars.push_back({10.0 + t, 11.0 + t, 10.0 + t, 11.0 + t});
    const auto asi = makeIndicator("Accumulated Swing Index");
    const outputLines lines = runPlotLoop(*asi, openHighLowClose(bars), 3, 60, 0);
    for (std::size_t t = 1; t < lines.line1.size(); ++t) {
        EXPECT_GT(lines.line1[t], lines.line1[t - 1]) << "bar " << t;
        EXPECT_EQ(lines.line2[t], std::max(0.0, lines.line1[t] - 60)) << "bar " << t;
    }
    EXPECT_GT(lines.line2.back(), 0.0);
}

TEST_F(SwingIndexTest, EdgesGiveFiniteValues)
{
    expectFiniteAtEdges("Accumulated Swing Index");
}

TEST_F(SwingIndexTest, NotSortable)
{
    const auto asi = makeIndicator("Accumulated Swing Index");
    EXPECT_FALSE(asi->isSortable());
    EXPECT_EQ(asi->barsNeeded(3, 60, 0), 21);
}

TEST_F(SwingIndexTest, ChartSetUp)
{
    const auto asi = makeIndicator("Accumulated Swing Index");
    expectChartSetUp(*asi, runPlotLoop(*asi, monthOfQuotes(), 3, 60, 0),
                     {.legends = {"ASI", "Trailing Index"}, .title = "Accumulated Swing Index", .referenceLines = {0}});
}

} // namespace
