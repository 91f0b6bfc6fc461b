#pragma once
// Runs built-in indicators as the Plot command and the sorts do, over a small
// hand-made history whose values the family tests work out on their own.

#include "database/ticker.h"
#include "indicators/calculationstate.h"
#include "indicators/indicatorregistry.h"
#include "indicators/plottype.h"
#include "tests/indicators/recordingplotwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kestrova::test {

struct outputLines {
    std::vector<double> line1;
    std::vector<double> line2;
    std::vector<double> line3;
};

inline void expectSameLines(const outputLines& computed, const outputLines& expected)
{
    EXPECT_EQ(computed.line1, expected.line1);
    EXPECT_EQ(computed.line2, expected.line2);
    EXPECT_EQ(computed.line3, expected.line3);
}

// The Plot command's bar loop: load the history, then computeBarInTurn for every bar
// from 0 upward. The output stays in calcState for setupPlot.
inline outputLines runPlotLoop(plotType& indicator, const Ticker& history, int p1, int p2, int p3)
{
    calcState.clearSeries();
    indicator.loadSeries(history);
    for (int bar = 0; bar < static_cast<int>(history.close.size()); ++bar) {
        calcState.currentBar = bar;
        indicator.computeBarInTurn(p1, p2, p3);
    }
    return {calcState.outputLine1, calcState.outputLine2, calcState.outputLine3};
}

// A sort's evaluation: computeSeries over the last barsNeeded bars, or no
// value when the history is shorter (the sort skips such a symbol).
inline std::optional<double> sortValue(plotType& indicator, const Ticker& history, int p1, int p2, int p3)
{
    const int count = indicator.barsNeeded(p1, p2, p3);
    const int bars = static_cast<int>(history.close.size());
    if (count > bars)
        return std::nullopt;
    const int first = bars - count;
    return indicator.computeSeries(history.open.data() + first, history.high.data() + first,
                                   history.low.data() + first, history.close.data() + first,
                                   history.volume.data() + first, count, p1, p2, p3);
}

// Thirty bars with rises, falls, a repeated close and uneven ranges and volumes.
inline Ticker handHistory()
{
    Ticker t;
    t.close = {20,   21, 20.5, 22, 23, 22.5, 21,   21.5, 23, 24, 25,   24.5, 23,   22, 22.5,
               24, 25.5, 26,   25, 24, 24.5, 26, 27, 26.5, 25, 24, 25, 26.5, 27.5, 28};
    for (std::size_t i = 0; i < t.close.size(); ++i) {
        const double c = t.close[i];
        t.date.push_back(20240102 + static_cast<int>(i));
        t.open.push_back(i == 0 ? c : t.close[i - 1]);
        t.high.push_back(std::max(c, t.open.back()) + 0.5 + 0.25 * static_cast<double>(i % 3));
        t.low.push_back(std::min(c, t.open.back()) - 0.5 - 0.25 * static_cast<double>(i % 4));
        t.volume.push_back(1000.0 + 150.0 * static_cast<double>((i * 7) % 11));
    }
    return t;
}

// A history of the given closes, with high, low and open equal to the close.
inline Ticker historyOfCloses(const std::vector<double>& closes, double volume = 1000.0)
{
    Ticker t;
    t.close = closes;
    t.open = closes;
    t.high = closes;
    t.low = closes;
    t.volume.assign(closes.size(), volume);
    for (std::size_t i = 0; i < closes.size(); ++i)
        t.date.push_back(20240102 + static_cast<int>(i));
    return t;
}

// What an indicator's chart set-up hands to the chart.
struct expectedChart {
    std::vector<std::string> legends{}; // two for plotDouble, three for plotTriple; empty for a missing line
    std::string title{};
    double scaleMin = 0.0;
    double scaleStep = 0.0;
    double scaleMax = 0.0;
    bool usePriceScale = false;
    bool showScale = false;
    bool hasReadout = false;
    bool markersOnly = false;
    std::vector<double> referenceLines{};
};

// Calls setupPlot after a computation that gave `lines` and checks the calls
// the chart receives: the lines with a legend (an empty line for the others),
// title, scale, flags, markers-only and reference lines, in order.
inline void expectChartSetUp(plotType& indicator, const outputLines& lines, const expectedChart& expected)
{
    recordingPlotWin chart;
    indicator.setupPlot(&chart);
    const bool triple = expected.legends.size() == 3;
    std::vector<std::string> calls;
    if (expected.markersOnly)
        calls.push_back("setMarkersOnly");
    calls.push_back(triple ? "plotTriple" : "plotDouble");
    calls.insert(calls.end(), expected.referenceLines.size(), "addHorizontalLine");
    EXPECT_EQ(chart.calls, calls);
    ASSERT_EQ(chart.lineCalls.size(), 1u);
    const recordedLineCall& call = chart.lineCalls[0];
    const std::vector<double>* computed[] = {&lines.line1, &lines.line2, &lines.line3};
    ASSERT_EQ(call.lines.size(), expected.legends.size());
    for (std::size_t i = 0; i < call.lines.size(); ++i)
        EXPECT_EQ(call.lines[i], expected.legends[i].empty() ? std::vector<double>{} : *computed[i]) << "line " << i;
    EXPECT_EQ(call.legends, expected.legends);
    EXPECT_EQ(call.title, expected.title);
    EXPECT_EQ(call.scaleMin, expected.scaleMin);
    EXPECT_EQ(call.scaleIncrement, expected.scaleStep);
    EXPECT_EQ(call.scaleMax, expected.scaleMax);
    EXPECT_EQ(call.usePriceScale, expected.usePriceScale);
    EXPECT_EQ(call.showScale, expected.showScale);
    EXPECT_EQ(call.hasReadout, expected.hasReadout);
    EXPECT_EQ(chart.horizontalLines, expected.referenceLines);
}

// What the set-up of a one- or two-line indicator in the indicator pane hands
// to the chart (not against the price scale, no readout).
struct expectedSetup {
    const char* name;
    std::vector<std::string> legends; // two; an empty second one for a single line
    std::string title;
    double scaleMin = 0.0;
    double scaleStep = 0.0;
    double scaleMax = 0.0;
    std::vector<double> referenceLines;
};

// Computes the indicator over the history and checks its set-up calls.
inline void expectPaneSetup(plotType& indicator, const Ticker& history, int p1, int p2, int p3,
                            const expectedSetup& expected)
{
    SCOPED_TRACE(expected.name);
    const outputLines lines = runPlotLoop(indicator, history, p1, p2, p3);
    expectChartSetUp(indicator, lines,
                     {.legends = expected.legends,
                      .title = expected.title,
                      .scaleMin = expected.scaleMin,
                      .scaleStep = expected.scaleStep,
                      .scaleMax = expected.scaleMax,
                      .showScale = true,
                      .referenceLines = expected.referenceLines});
}

// A registry of every built-in indicator and the hand-made history.
class builtinFamilyTest : public ::testing::Test {
protected:
    builtinIndicator& indicator(const std::string& name) { return *registry.find(name); }

    indicatorRegistry registry;
    Ticker history = handHistory();
    const std::vector<double>& c = history.close;
};

} // namespace kestrova::test
