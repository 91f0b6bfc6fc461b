// The volume indicators against direct whole-history computations of their
// formulas on a hand-made month of quotes, the cases worked out by hand, the
// edges, the sort keys and the chart set-up.

#include "indicators/volumeindicators.h"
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

// Zero for bars before `first`.
series from(int first, series line)
{
    for (int t = 0; t < first && t < static_cast<int>(line.size()); ++t)
        line[t] = 0.0;
    return line;
}

outputLines onBalanceReference(const Ticker& h, int, int, int)
{
    series line{h.volume[0]};
    for (std::size_t t = 1; t < h.close.size(); ++t) {
        const double sign = h.close[t] > h.close[t - 1] ? 1.0 : h.close[t] < h.close[t - 1] ? -1.0 : 0.0;
        line.push_back(line.back() + sign * h.volume[t]);
    }
    return oneLine(line);
}

series accumulation(const Ticker& h)
{
    series line;
    double total = 0.0;
    for (std::size_t t = 0; t < h.close.size(); ++t) {
        if (h.high[t] != h.low[t])
            total += ((h.close[t] - h.low[t]) - (h.high[t] - h.close[t])) / (h.high[t] - h.low[t]) * h.volume[t];
        line.push_back(total);
    }
    return line;
}

outputLines accumulationReference(const Ticker& h, int, int, int)
{
    return oneLine(accumulation(h));
}

outputLines priceVolumeReference(const Ticker& h, int, int, int)
{
    series line{0.0};
    for (std::size_t t = 1; t < h.close.size(); ++t)
        line.push_back(line.back() + (h.close[t] - h.close[t - 1]) / h.close[t - 1] * h.volume[t]);
    return oneLine(line);
}

outputLines williamsReference(const Ticker& h, int, int, int)
{
    series line{0.0};
    for (std::size_t t = 1; t < h.close.size(); ++t) {
        const double c = h.close[t], previous = h.close[t - 1];
        double change = 0.0;
        if (c > previous)
            change = c - std::min(previous, h.low[t]);
        else if (c < previous)
            change = c - std::max(previous, h.high[t]);
        line.push_back(line.back() + change);
    }
    return oneLine(line);
}

outputLines chaikinReference(const Ticker& h, int longPeriod, int shortPeriod, int)
{
    const series ad = accumulation(h);
    const series longAverage = exponentialAverage(ad, longPeriod);
    const series shortAverage = exponentialAverage(ad, shortPeriod);
    series line;
    for (std::size_t t = 0; t < ad.size(); ++t)
        line.push_back(shortAverage[t] - longAverage[t]);
    return oneLine(from(longPeriod, line));
}

outputLines easeReference(const Ticker& h, int span, int, int averaging)
{
    // The ease of bar t over the span ending there: the midpoint move per box of volume and range.
    const auto term = [&](int t) {
        const double move = ((h.high[t] + h.low[t]) - (h.high[t - span] + h.low[t - span])) / 2.0;
        double shares = 0.0, highest = h.high[t], lowest = h.low[t];
        for (int k = t - span + 1; k <= t; ++k) {
            shares += h.volume[k];
            highest = std::max(highest, h.high[k]);
            lowest = std::min(lowest, h.low[k]);
        }
        return move / (shares / (highest - lowest) / 100.0);
    };
    series line;
    for (int t = 0; t < static_cast<int>(h.close.size()); ++t) {
        double sum = 0.0;
        for (int k = std::max(span + 1, t - averaging + 1); k <= t; ++k)
            sum += term(k);
        line.push_back(sum / averaging);
    }
    return oneLine(line);
}

outputLines volumeReference(const Ticker& h, int periods, int, int)
{
    series line;
    for (int t = 0; t < static_cast<int>(h.volume.size()); ++t) {
        double sum = 0.0;
        for (int k = t - periods + 1; k <= t && k >= 0; ++k)
            sum += h.volume[k];
        line.push_back(sum / periods);
    }
    return oneLine(from(std::max(periods, 1), line));
}

outputLines volumeOscillatorReference(const Ticker& h, int longPeriod, int shortPeriod, int)
{
    const series longAverage = exponentialAverage(h.volume, longPeriod);
    const series shortAverage = exponentialAverage(h.volume, shortPeriod);
    series line;
    for (std::size_t t = 0; t < h.volume.size(); ++t)
        line.push_back((shortAverage[t] - longAverage[t]) / shortAverage[t] * 100.0);
    return oneLine(from(std::max(longPeriod, 1), line));
}

// The positive (negative) volume index and its average over `averaging` bars.
outputLines volumeIndexReference(const Ticker& h, int averaging, bool onRisingVolume)
{
    series index{1.0};
    for (std::size_t t = 1; t < h.close.size(); ++t) {
        const bool moves = onRisingVolume ? h.volume[t] > h.volume[t - 1] : h.volume[t] < h.volume[t - 1];
        index.push_back(moves ? index.back() * h.close[t] / h.close[t - 1] : index.back());
    }
    outputLines lines;
    for (int t = 0; t < static_cast<int>(index.size()); ++t) {
        double sum = 0.0;
        for (int k = t - averaging + 1; k <= t && k >= 0; ++k)
            sum += index[k];
        lines.line1.push_back(t >= averaging ? index[t] : 0.0);
        lines.line2.push_back(t >= averaging ? sum / averaging : 0.0);
    }
    return lines;
}

outputLines positiveIndexReference(const Ticker& h, int averaging, int, int)
{
    return volumeIndexReference(h, averaging, true);
}

outputLines negativeIndexReference(const Ticker& h, int averaging, int, int)
{
    return volumeIndexReference(h, averaging, false);
}

const std::vector<familyCase>& volumeCases()
{
    static const std::vector<familyCase> cases = {
        {"On Balance Volume", 0, 0, 0, onBalanceReference, 0},
        {"Accumulation/Distribution", 0, 0, 0, accumulationReference, 0},
        {"Price Volume Trend", 0, 0, 0, priceVolumeReference, 1},
        {"Williams' A/D", 0, 0, 0, williamsReference, 1},
        {"Chaikin Oscillator", 10, 3, 0, chaikinReference, 10},
        {"Ease of Movement", 14, 0, 9, easeReference, 15},
        {"Volume", 3, 0, 0, volumeReference, 3},
        {"Volume Oscillator", 10, 4, 0, volumeOscillatorReference, 10},
        {"Positive Volume Index", 5, 0, 0, positiveIndexReference, 5},
        {"Negative Volume Index", 5, 0, 0, negativeIndexReference, 5},
    };
    return cases;
}

class VolumeIndicatorTest : public indicatorFamilyTest {};

// Warm-up bars hold 0; the first output bar, a middle bar and the last bar
// match the direct computation; a second run repeats the first.
TEST_F(VolumeIndicatorTest, ValuesMatchTheFormulas)
{
    for (const familyCase& c : volumeCases())
        expectMatchesReference(c, monthOfQuotes());
}

Ticker quotes(series close, series volume, series high = {}, series low = {})
{
    Ticker t;
    for (std::size_t i = 0; i < close.size(); ++i)
        t.date.push_back(20240102 + static_cast<int>(i));
    t.high = high.empty() ? close : high;
    t.low = low.empty() ? close : low;
    t.open = close;
    t.close = std::move(close);
    t.volume = std::move(volume);
    return t;
}

TEST_F(VolumeIndicatorTest, OnBalanceVolumeByHand)
{
    const auto obv = makeIndicator("On Balance Volume");
    EXPECT_EQ(runPlotLoop(*obv, quotes({10, 11, 11, 10}, {100, 200, 300, 400}), 0, 0, 0).line1,
              (series{100, 300, 300, -100}));
}

// A close at the high adds the whole volume, even on bar 0; a bar without
// range adds nothing; a close at the low subtracts the volume.
TEST_F(VolumeIndicatorTest, AccumulationDistributionByHand)
{
    const auto ad = makeIndicator("Accumulation/Distribution");
    const Ticker t = quotes({12, 10, 10}, {500, 700, 300}, {12, 10, 12}, {10, 10, 10});
    EXPECT_EQ(runPlotLoop(*ad, t, 0, 0, 0).line1, (series{500, 500, 200}));
}

// Up from 10 to 12 with a low of 11 adds 12 - 10 (the true low is the
// previous close); down to 9 with a high of 13 adds 9 - 13.
TEST_F(VolumeIndicatorTest, WilliamsAdUsesThePreviousCloseAsTrueRange)
{
    const auto wad = makeIndicator("Williams' A/D");
    const Ticker t = quotes({10, 12, 12, 9}, {1, 1, 1, 1}, {10, 12.5, 12, 13}, {10, 11, 12, 8.5});
    EXPECT_EQ(runPlotLoop(*wad, t, 0, 0, 0).line1, (series{0, 2, 2, -2}));
}

// A change from a close of 0 has no ratio: the price volume trend and the
// volume indexes skip it.
TEST_F(VolumeIndicatorTest, ZeroPreviousCloseSkipsTheChange)
{
    const Ticker t = quotes({0, 5, 10}, {100, 200, 300});
    const auto pvt = makeIndicator("Price Volume Trend");
    EXPECT_EQ(runPlotLoop(*pvt, t, 0, 0, 0).line1, (series{0, 0, 300}));
    const auto pvi = makeIndicator("Positive Volume Index");
    EXPECT_EQ(runPlotLoop(*pvi, t, 1, 0, 0).line1, (series{0, 1, 2}));
}

TEST_F(VolumeIndicatorTest, VolumeWithPeriodOneIsTheVolumeFromBarOne)
{
    const Ticker history = monthOfQuotes();
    const auto volume = makeIndicator("Volume");
    series expected = history.volume;
    expected[0] = 0.0;
    EXPECT_EQ(runPlotLoop(*volume, history, 1, 0, 0).line1, expected);
}

// Records without prices leave those series empty: the indicators that read
// only the volume still give every bar its value.
TEST_F(VolumeIndicatorTest, VolumeIndicatorsNeedNoPrices)
{
    const Ticker whole = monthOfQuotes();
    Ticker volumesOnly = whole;
    for (series* prices : {&volumesOnly.open, &volumesOnly.high, &volumesOnly.low, &volumesOnly.close})
        prices->clear();
    volumesOnly.hasOpen = volumesOnly.hasHigh = volumesOnly.hasLow = volumesOnly.hasClose = false;
    for (const char* name : {"Volume", "Volume Oscillator"}) {
        const auto indicator = makeIndicator(name);
        ASSERT_TRUE(indicator->hasRequiredData(volumesOnly)) << name;
        const series expected = runPlotLoop(*indicator, whole, 3, 2, 0).line1;
        ASSERT_EQ(expected.size(), whole.volume.size()) << name;
        // The Plot command's loop counts the bars by their dates.
        calcState.clearSeries();
        indicator->loadSeries(volumesOnly);
        for (int bar = 0; bar < static_cast<int>(volumesOnly.date.size()); ++bar) {
            calcState.currentBar = bar;
            indicator->computeBarInTurn(3, 2, 0);
        }
        EXPECT_EQ(calcState.outputLine1, expected) << name;
    }
}

// An index grown infinite stays so on the bars it does not follow.
TEST_F(VolumeIndicatorTest, AnInfiniteIndexStaysInfinite)
{
    const Ticker t = quotes({1e-300, 1e300, 2e300}, {100, 200, 100});
    const auto pvi = makeIndicator("Positive Volume Index");
    const series index = runPlotLoop(*pvi, t, 1, 0, 0).line1;
    ASSERT_EQ(index.size(), 3U);
    EXPECT_TRUE(std::isinf(index[1]));
    EXPECT_TRUE(std::isinf(index[2]));
}

// Without a rising volume the positive index stays 1; the negative index moves
// on the falling volume only, and equal volumes leave both unchanged.
TEST_F(VolumeIndicatorTest, VolumeIndexesFollowTheirVolumeDirection)
{
    const Ticker t = quotes({10, 11, 12, 15, 18}, {500, 400, 400, 300, 300});
    const auto pvi = makeIndicator("Positive Volume Index");
    const outputLines positive = runPlotLoop(*pvi, t, 1, 0, 0);
    EXPECT_EQ(positive.line1, (series{0, 1, 1, 1, 1}));
    EXPECT_EQ(positive.line2, (series{0, 1, 1, 1, 1}));
    const auto nvi = makeIndicator("Negative Volume Index");
    const outputLines negative = runPlotLoop(*nvi, t, 2, 0, 0);
    expectSeriesNear(negative.line1, {0, 0, 1.1, 1.375, 1.375});
    expectSeriesNear(negative.line2, {0, 0, 1.1, (1.1 + 1.375) / 2, 1.375});
}

TEST_F(VolumeIndicatorTest, DefaultAveragingLeavesTheIndexesEmptyForTheFirst255Bars)
{
    const Ticker history = randomHistory(300, 7);
    for (const char* name : {"Positive Volume Index", "Negative Volume Index"}) {
        const auto indicator = makeIndicator(name);
        const outputLines lines = runPlotLoop(*indicator, history, 255, 0, 0);
        for (int t = 0; t < 255; ++t)
            ASSERT_TRUE(lines.line1[t] == 0.0 && lines.line2[t] == 0.0) << name << ", bar " << t;
        EXPECT_GT(lines.line1[255], 0.0) << name;
        EXPECT_GT(lines.line2[255], 0.0) << name;
    }
}

// Zero volumes from bar 0 leave the volume oscillator without a short average:
// 0, never a division by zero; an ease of movement over flat prices likewise.
TEST_F(VolumeIndicatorTest, EdgesGiveFiniteValues)
{
    for (const familyCase& c : volumeCases())
        expectFiniteAtEdges(c.name);
}

// Sort key and bars read of every sortable volume indicator. The cumulative
// totals take no parameters: a sort passes them the plot length as p1.
TEST_F(VolumeIndicatorTest, SortKeys)
{
    const struct {
        familyCase c;
        int bars;
        sortKeyOf kind;
    } cases[] = {
        {{"On Balance Volume", 20, 0, 0, onBalanceReference, 0}, 20, sortKeyOf::rangePosition},
        {{"Accumulation/Distribution", 20, 0, 0, accumulationReference, 0}, 20, sortKeyOf::rangePosition},
        {{"Price Volume Trend", 20, 0, 0, priceVolumeReference, 0}, 20, sortKeyOf::rangePosition},
        {{"Williams' A/D", 20, 0, 0, williamsReference, 0}, 20, sortKeyOf::rangePosition},
        {{"Chaikin Oscillator", 4, 2, 0, chaikinReference, 0}, 28, sortKeyOf::lastValue},
        {{"Ease of Movement", 14, 0, 9, easeReference, 0}, 23, sortKeyOf::lastValue},
        {{"Volume", 3, 0, 0, volumeReference, 0}, 6, sortKeyOf::lastValue},
        {{"Volume Oscillator", 4, 2, 0, volumeOscillatorReference, 0}, 28, sortKeyOf::lastValue},
        {{"Positive Volume Index", 5, 0, 0, positiveIndexReference, 0}, 8, sortKeyOf::lineDifference},
        {{"Negative Volume Index", 5, 0, 0, negativeIndexReference, 0}, 8, sortKeyOf::lineDifference},
    };
    for (const auto& [c, bars, kind] : cases)
        expectSortKey(c, monthOfQuotes(), bars, kind);
}

TEST_F(VolumeIndicatorTest, RangePositionIsOneAtTheHighestValue)
{
    const auto obv = makeIndicator("On Balance Volume");
    const Ticker rising = quotes({10, 11, 12, 13}, {100, 200, 300, 400});
    EXPECT_EQ(sortValue(*obv, rising, 4, 0, 0), 1.0);
    const Ticker falling = quotes({13, 12, 11, 10}, {100, 200, 300, 400});
    EXPECT_EQ(sortValue(*obv, falling, 4, 0, 0), 0.0);
}

// What setupPlot hands to the chart for each volume indicator.
TEST_F(VolumeIndicatorTest, ChartSetUp)
{
    const std::pair<std::string, expectedChart> cases[] = {
        {"On Balance Volume", {.legends = {"OBV", ""}, .title = "On Balance Volume"}},
        {"Accumulation/Distribution", {.legends = {"A/D", ""}, .title = "Accumulation/Distribution"}},
        {"Price Volume Trend", {.legends = {"PVT", ""}, .title = "Price Volume Trend"}},
        {"Williams' A/D", {.legends = {"Williams' A/D", ""}, .title = "Williams' Accumulation/Distribution"}},
        {"Chaikin Oscillator", {.legends = {"Chaikin Osc", ""}, .title = "Chaikin Oscillator", .referenceLines = {0}}},
        {"Ease of Movement", {.legends = {"EOM", ""}, .title = "Arms' Ease of Movement", .referenceLines = {0}}},
        {"Volume", {.legends = {"Volume", ""}, .title = "Volume"}},
        {"Volume Oscillator",
         {.legends = {"VOSC", ""}, .title = "Volume Oscillator", .showScale = true, .referenceLines = {0}}},
        {"Positive Volume Index", {.legends = {"PVI", "Averaged PVI"}, .title = "Positive Volume Index"}},
        {"Negative Volume Index", {.legends = {"NVI", "Averaged NVI"}, .title = "Negative Volume Index"}},
    };
    const Ticker history = monthOfQuotes();
    for (const auto& [name, chart] : cases) {
        SCOPED_TRACE(name);
        const auto indicator = makeIndicator(name);
        expectChartSetUp(*indicator, runPlotLoop(*indicator, history, 5, 2, 3), chart);
    }
}

} // namespace
