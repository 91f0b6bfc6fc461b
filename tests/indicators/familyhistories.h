#pragma once
// Histories for the indicator family tests: a hand-made month of quotes with
// the bars the formulas single out, and the edge histories every
// indicator must get through with finite values.

#include "database/ticker.h"
#include "indicators/builtinindicator.h"
#include "indicators/catalogue.h"
#include "indicators/indicatorfactories.h"
#include "tests/indicators/builtinindicatorrun.h"
#include "tests/indicators/recordingplotwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kestrova::test {

// The fixture of the family tests: every test starts from an empty
// calculation state.
class indicatorFamilyTest : public ::testing::Test {
protected:
    void SetUp() override { calcState = calculationState{}; }
};

// The object the registry makes for a display name: its class's registered
// maker applied to its catalogue row. Fails the test when either is missing.
inline std::unique_ptr<builtinIndicator> makeIndicator(std::string_view displayName)
{
    const catalogueEntry* row = findCatalogueEntry(displayName);
    EXPECT_NE(row, nullptr) << displayName;
    const indicatorMaker* maker = row ? builtinFactories().find(row->className) : nullptr;
    EXPECT_NE(maker, nullptr) << displayName;
    return maker ? (*maker)(*row) : nullptr;
}

// The last `count` bars of a history (all of it when it is shorter).
inline Ticker lastBars(const Ticker& history, int count)
{
    const std::size_t size = history.date.size();
    const std::size_t first = count < 0 || static_cast<std::size_t>(count) >= size ? 0 : size - count;
    const auto tail = [first](const auto& series) {
        return std::decay_t<decltype(series)>(series.begin() + first, series.end());
    };
    Ticker t;
    t.date = tail(history.date);
    t.open = tail(history.open);
    t.high = tail(history.high);
    t.low = tail(history.low);
    t.close = tail(history.close);
    t.volume = tail(history.volume);
    return t;
}

// Thirty bars with rises, falls, an outside bar whose high rises as far as
// its low falls (bar 4 against bar 3), a bar without range (bar 3), inside
// bars, unchanged closes and unchanged volumes.
inline Ticker monthOfQuotes()
{
    struct bar {
        double open, high, low, close, volume;
    };
    static const bar bars[] = {
        {20.0, 21.0, 19.0, 20.5, 1000}, {20.5, 22.0, 20.0, 21.5, 1200}, {21.5, 22.5, 21.0, 22.0, 1100},
        {22.0, 22.0, 22.0, 22.0, 1100}, {22.0, 24.0, 20.0, 21.0, 1500}, {21.0, 23.0, 20.5, 22.5, 1300},
        {22.5, 22.8, 21.2, 21.5, 900},  {21.5, 21.6, 19.5, 19.8, 1600}, {19.8, 20.2, 18.5, 19.0, 1700},
        {19.0, 19.5, 17.8, 18.0, 2000}, {18.0, 19.2, 17.9, 19.0, 1400}, {19.0, 20.5, 18.8, 20.3, 1500},
        {20.3, 21.7, 20.1, 21.5, 1800}, {21.5, 23.0, 21.2, 22.8, 2100}, {22.8, 24.1, 22.5, 23.9, 2300},
        {23.9, 24.4, 23.0, 23.2, 1200}, {23.2, 23.5, 22.0, 22.1, 1250}, {22.1, 22.4, 21.0, 21.3, 1250},
        {21.3, 21.9, 20.6, 21.8, 1000}, {21.8, 23.2, 21.6, 23.0, 1900}, {23.0, 24.6, 22.9, 24.5, 2400},
        {24.5, 26.0, 24.2, 25.8, 2600}, {25.8, 26.3, 25.0, 25.2, 1700}, {25.2, 25.4, 24.0, 24.1, 1900},
        {24.1, 24.3, 22.8, 23.0, 2200}, {23.0, 23.4, 22.2, 22.5, 1800}, {22.5, 23.8, 22.4, 23.6, 2000},
        {23.6, 24.9, 23.5, 24.7, 2100}, {24.7, 25.1, 24.0, 24.2, 1500}, {24.2, 25.5, 24.1, 25.3, 1600},
    };
    Ticker t;
    int date = 20240101;
    for (const bar& b : bars) {
        t.date.push_back(++date);
        t.open.push_back(b.open);
        t.high.push_back(b.high);
        t.low.push_back(b.low);
        t.close.push_back(b.close);
        t.volume.push_back(b.volume);
    }
    return t;
}

// Every value of every line is finite.
inline void expectFinite(const outputLines& lines)
{
    for (const std::vector<double>* line : {&lines.line1, &lines.line2, &lines.line3})
        for (std::size_t bar = 0; bar < line->size(); ++bar)
            EXPECT_TRUE(std::isfinite((*line)[bar])) << "bar " << bar << ": " << (*line)[bar];
}

// Two series of the same length whose values agree to within `tolerance`
// relative to the expected value.
inline void expectSeriesNear(const std::vector<double>& actual, const std::vector<double>& expected,
                             double tolerance = 1e-12)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance * (1.0 + std::fabs(expected[i]))) << "element " << i;
}

// Bars of the given highs and lows, each opening and closing at its midpoint.
inline Ticker historyOfRanges(const std::vector<std::pair<double, double>>& highLow)
{
    Ticker t;
    for (const auto& [high, low] : highLow) {
        t.date.push_back(20240102 + static_cast<int>(t.date.size()));
        t.high.push_back(high);
        t.low.push_back(low);
        t.close.push_back((high + low) / 2);
        t.open.push_back((high + low) / 2);
    }
    return t;
}

// Histories at the edges: none, a single bar, flat prices with zero volumes,
// prices and volumes of 0, and a close of 0 in the middle.
inline std::vector<Ticker> edgeHistories()
{
    const auto repeated = [](int bars, double price, double shares) {
        Ticker t;
        for (int i = 0; i < bars; ++i) {
            t.date.push_back(20240102 + i);
            t.open.push_back(price);
            t.high.push_back(price);
            t.low.push_back(price);
            t.close.push_back(price);
            t.volume.push_back(shares);
        }
        return t;
    };
    Ticker zeroClose = monthOfQuotes();
    zeroClose.open[12] = zeroClose.high[12] = zeroClose.low[12] = zeroClose.close[12] = 0.0;
    return {Ticker{}, lastBars(monthOfQuotes(), 1), repeated(30, 12.5, 0.0), repeated(30, 0.0, 0.0), zeroClose};
}

// An indicator on every edge history: one value per bar (with extraValues
// more once there are two bars), all of them finite, with periods below 1,
// small and larger than the history.
inline void expectFiniteAtEdges(std::string_view displayName, int extraValues = 0)
{
    const std::unique_ptr<builtinIndicator> indicator = makeIndicator(displayName);
    ASSERT_TRUE(indicator);
    for (const Ticker& history : edgeHistories()) {
        for (const int period : {-5, 1, 3, 40}) {
            SCOPED_TRACE(testing::Message() << displayName << ", " << history.date.size() << " bars, period "
                                            << period);
            const outputLines lines = runPlotLoop(*indicator, history, period, period, period);
            const std::size_t bars = history.date.size();
            EXPECT_EQ(lines.line1.size(), bars < 2 ? bars : bars + extraValues);
            expectFinite(lines);
        }
    }
}

// An exponential average of every value, from a start of 0.
inline std::vector<double> exponentialAverage(const std::vector<double>& values, int period)
{
    const double weight = 2.0 / (period + 1);
    std::vector<double> averages;
    double average = 0.0;
    for (const double v : values)
        averages.push_back(average = weight * v + (1.0 - weight) * average);
    return averages;
}

// Wilder's true-range sum at every bar: the range of bar 0, then the true
// ranges added up to bar `periods`, then (periods - 1) / periods of the sum
// plus the new true range.
inline std::vector<double> trueRangeSums(const Ticker& h, int periods)
{
    std::vector<double> sums{h.high[0] - h.low[0]};
    for (std::size_t t = 1; t < h.close.size(); ++t) {
        const double trueRange = std::max(h.high[t], h.close[t - 1]) - std::min(h.low[t], h.close[t - 1]);
        const double kept = static_cast<int>(t) < periods ? sums.back() : sums.back() * (periods - 1) / periods;
        sums.push_back(kept + trueRange);
    }
    return sums;
}

// A single line, with a second line of zeros.
inline outputLines oneLine(std::vector<double> line)
{
    std::vector<double> zeros(line.size(), 0.0);
    return {std::move(line), std::move(zeros), {}};
}

// A direct computation of an indicator's lines over a whole history.
using referenceLines = std::function<outputLines(const Ticker& history, int p1, int p2, int p3)>;

// One indicator of a family test: its parameters, its reference computation
// and the first bar that shows a value.
struct familyCase {
    std::string name;
    int p1, p2, p3;
    referenceLines reference;
    int firstOutputBar;
};

// Where expectMatchesReference compares: the first output bar, a middle bar
// and the last value, or every bar from the first output bar on (over a long
// history: many blocks of an indicator worked out ahead, the last cut short).
enum class comparedBars { firstMiddleLast, every };

// The lines the case's indicator computes over the history hold 0 before the
// first output bar and match the reference at the compared bars, where the
// reference is not 0.
inline void expectMatchesReference(const familyCase& c, const Ticker& history,
                                   comparedBars compared = comparedBars::firstMiddleLast)
{
    SCOPED_TRACE(c.name);
    const std::unique_ptr<builtinIndicator> indicator = makeIndicator(c.name);
    ASSERT_TRUE(indicator);
    const outputLines lines = runPlotLoop(*indicator, history, c.p1, c.p2, c.p3);
    const outputLines expected = c.reference(history, c.p1, c.p2, c.p3);
    const std::vector<double>* computedLines[] = {&lines.line1, &lines.line2, &lines.line3};
    const std::vector<double>* expectedLines[] = {&expected.line1, &expected.line2, &expected.line3};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::vector<double>& computed = *computedLines[i];
        const std::vector<double>& wanted = *expectedLines[i];
        ASSERT_EQ(computed.size(), wanted.size()) << "line " << i + 1;
        if (wanted.empty())
            continue;
        for (int t = 0; t < c.firstOutputBar; ++t)
            EXPECT_EQ(computed[t], 0.0) << "line " << i + 1 << ", bar " << t;
        const int last = static_cast<int>(wanted.size()) - 1;
        std::vector<int> bars = {c.firstOutputBar, (c.firstOutputBar + last) / 2, last};
        if (compared == comparedBars::every) {
            bars.clear();
            for (int t = c.firstOutputBar; t <= last; ++t)
                bars.push_back(t);
        }
        for (const int t : bars) {
            EXPECT_NEAR(computed[t], wanted[t], 1e-9 * (1.0 + std::fabs(wanted[t])))
                << "line " << i + 1 << ", bar " << t;
            if (i == 0) {
                EXPECT_NE(wanted[t], 0.0) << "bar " << t;
            }
        }
    }
    // A second run over the same history repeats the first: bar 0 restarts everything.
    expectSameLines(runPlotLoop(*indicator, history, c.p1, c.p2, c.p3), lines);
}

// How a sort ranks on an indicator's lines.
enum class sortKeyOf { lastValue, rangePosition, lineDifference };

// barsNeeded gives `bars`, and the sort key computed over the history's most
// recent `bars` bars is the key of the reference lines over the same bars.
inline void expectSortKey(const familyCase& c, const Ticker& history, int bars, sortKeyOf kind)
{
    SCOPED_TRACE(c.name);
    const std::unique_ptr<builtinIndicator> indicator = makeIndicator(c.name);
    ASSERT_TRUE(indicator);
    EXPECT_TRUE(indicator->isSortable());
    EXPECT_EQ(indicator->barsNeeded(c.p1, c.p2, c.p3), bars);
    const outputLines expected = c.reference(lastBars(history, bars), c.p1, c.p2, c.p3);
    const std::vector<double>& line = expected.line1;
    double key = line.back();
    if (kind == sortKeyOf::rangePosition) {
        const double lowest = *std::min_element(line.begin(), line.end());
        const double highest = *std::max_element(line.begin(), line.end());
        key = (line.back() - lowest) / (highest - lowest);
    } else if (kind == sortKeyOf::lineDifference) {
        key = line.back() - expected.line2.back();
    }
    const std::optional<double> sorted = sortValue(*indicator, history, c.p1, c.p2, c.p3);
    ASSERT_TRUE(sorted);
    EXPECT_NEAR(*sorted, key, 1e-9 * (1.0 + std::fabs(key)));
}

} // namespace kestrova::test
