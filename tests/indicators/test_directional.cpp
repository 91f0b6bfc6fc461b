// Directional movement and ADXR against a direct whole-history computation of
// Wilder's steps on a hand-made month of quotes, the movement rules worked out
// by hand, the edges, the sort keys and the chart set-up.

#include "indicators/directionalindicators.h"
#include "tests/indicators/familyhistories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

using namespace kestrova::test;
using series = std::vector<double>;

// +DI, -DI and ADX at every bar (0 where Wilder's steps give nothing yet).
struct wilderLines {
    series plus, minus, adx;
};

wilderLines wilderReference(const Ticker& h, int p)
{
    const std::size_t bars = h.close.size();
    const series trueRanges = trueRangeSums(h, p);
    wilderLines w{series(bars, 0.0), series(bars, 0.0), series(bars, 0.0)};
    double plusSum = 0.0, minusSum = 0.0, adx = 0.0;
    for (int t = 1; t < static_cast<int>(bars); ++t) {
        const double up = h.high[t] - h.high[t - 1];
        const double down = h.low[t - 1] - h.low[t];
        // The larger positive move counts; a tie counts on the minus side.
        const double plusMove = up > 0 && up > down ? up : 0.0;
        const double minusMove = down > 0 && down >= up ? down : 0.0;
        plusSum = t < p ? plusSum + plusMove : plusSum * (p - 1) / p + plusMove;
        minusSum = t < p ? minusSum + minusMove : minusSum * (p - 1) / p + minusMove;
        const bool hasRange = trueRanges[t] >= 0.00001;
        w.plus[t] = hasRange ? 100.0 * plusSum / trueRanges[t] : 0.0;
        w.minus[t] = hasRange ? 100.0 * minusSum / trueRanges[t] : 0.0;
        const double total = w.plus[t] + w.minus[t];
        const double dx = total == 0.0 ? 0.0 : 100.0 * std::fabs(w.plus[t] - w.minus[t]) / total;
        if (t >= 2 * p)
            adx = (adx * (p - 1) + dx) / p;
        else if (t >= p)
            adx += dx / p;
        w.adx[t] = adx;
    }
    return w;
}

outputLines directionalReference(const Ticker& h, int p, int, int)
{
    const wilderLines w = wilderReference(h, p);
    outputLines lines;
    for (int t = 0; t < static_cast<int>(w.adx.size()); ++t) {
        const bool shown = t >= 2 * p;
        lines.line1.push_back(shown ? w.plus[t] : 0.0);
        lines.line2.push_back(shown ? w.minus[t] : 0.0);
        lines.line3.push_back(shown ? w.adx[t] : 0.0);
    }
    return lines;
}

outputLines adxrReference(const Ticker& h, int p, int, int)
{
    const wilderLines w = wilderReference(h, p);
    series line;
    for (int t = 0; t < static_cast<int>(w.adx.size()); ++t)
        line.push_back(t >= 2 * p ? (w.adx[t] + w.adx[t - p]) / 2.0 : 0.0);
    return oneLine(line);
}

class DirectionalIndicatorTest : public indicatorFamilyTest {};

// With period 14 the first values appear at bar 28, with period 5 at bar 10;
// ADXR at bar 2 x p1 averages in the partial mean of bar p1.
TEST_F(DirectionalIndicatorTest, ValuesMatchTheFormulas)
{
    const familyCase cases[] = {
        {"Directional Movement", 14, 0, 0, directionalReference, 28},
        {"Directional Movement", 5, 0, 0, directionalReference, 10},
        {"ADXR", 14, 0, 0, adxrReference, 28},
        {"ADXR", 5, 0, 0, adxrReference, 10},
    };
    for (const familyCase& c : cases)
        expectMatchesReference(c, monthOfQuotes());
}

// Period 1: bar 2 shows the movement of bar 2 alone. A high 2 higher and a low
// 2 lower count as a minus movement of 2 over a true range of 5.
TEST_F(DirectionalIndicatorTest, TieGoesToTheMinusSide)
{
    const auto dm = makeIndicator("Directional Movement");
    const outputLines lines = runPlotLoop(*dm, historyOfRanges({{10, 9}, {11, 10}, {13, 8}}), 1, 0, 0);
    EXPECT_EQ(lines.line1, (series{0, 0, 0}));
    EXPECT_EQ(lines.line2, (series{0, 0, 40}));
    EXPECT_EQ(lines.line3, (series{0, 0, 100}));
}

// An inside bar moves neither way: both indexes and the movement index are 0.
TEST_F(DirectionalIndicatorTest, InsideBarAddsNoMovement)
{
    const auto dm = makeIndicator("Directional Movement");
    const outputLines lines = runPlotLoop(*dm, historyOfRanges({{10, 9}, {11, 10}, {10.8, 10.2}}), 1, 0, 0);
    EXPECT_EQ(lines.line1, (series{0, 0, 0}));
    EXPECT_EQ(lines.line2, (series{0, 0, 0}));
    EXPECT_EQ(lines.line3, (series{0, 0, 0}));
}

// Identical bars without range: no true range, no movement, every line 0.
TEST_F(DirectionalIndicatorTest, IdenticalBarsKeepEveryLineAtZero)
{
    const Ticker flat = historyOfCloses(series(30, 10.0));
    const auto dm = makeIndicator("Directional Movement");
    const outputLines lines = runPlotLoop(*dm, flat, 3, 0, 0);
    EXPECT_EQ(lines.line1, series(30, 0.0));
    EXPECT_EQ(lines.line2, series(30, 0.0));
    EXPECT_EQ(lines.line3, series(30, 0.0));
    const auto adxr = makeIndicator("ADXR");
    EXPECT_EQ(runPlotLoop(*adxr, flat, 3, 0, 0).line1, series(30, 0.0));
}

TEST_F(DirectionalIndicatorTest, EdgesGiveFiniteValues)
{
    expectFiniteAtEdges("Directional Movement");
    expectFiniteAtEdges("ADXR");
}

// Directional movement ranks on +DI, ADXR on its one line.
TEST_F(DirectionalIndicatorTest, SortKeys)
{
    expectSortKey({"Directional Movement", 4, 0, 0, directionalReference, 0}, monthOfQuotes(), 28,
                  sortKeyOf::lastValue);
    expectSortKey({"ADXR", 4, 0, 0, adxrReference, 0}, monthOfQuotes(), 28, sortKeyOf::lastValue);
}

TEST_F(DirectionalIndicatorTest, ChartSetUp)
{
    const Ticker history = monthOfQuotes();
    const auto dm = makeIndicator("Directional Movement");
    expectChartSetUp(*dm, runPlotLoop(*dm, history, 5, 0, 0),
                     {.legends = {"+DI", "-DI", "ADX"},
                      .title = "Directional Movement",
                      .scaleMin = 0,
                      .scaleStep = 10,
                      .scaleMax = 100,
                      .showScale = true});
    const auto adxr = makeIndicator("ADXR");
    expectChartSetUp(*adxr, runPlotLoop(*adxr, history, 5, 0, 0),
                     {.legends = {"ADXR", ""}, .title = "ADXR", .showScale = true});
}

} // namespace
