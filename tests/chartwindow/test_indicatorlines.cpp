// Indicator lines over the price pane: the fixed RSI scale and its reference
// lines, one- and three-line indicators, lines on the price scale with a
// next-bar value, and the automatic range of the visible bars.

#include "chartelements/annotation.h"
#include "chartelements/axis.h"
#include "chartelements/quotes.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

class IndicatorLines : public ::testing::Test {
protected:
    kestrova::test::TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
    PlotData data = weekdayData(100, 21);
    candleSticks display;

    void SetUp() override { plotPrices(*chart, display, data, 20, 99); }
};

} // namespace

TEST_F(IndicatorLines, RsiHasAFixedScaleAndTwoReferenceLines)
{
    plotRsi(*chart, data);
    const y2Axis& axis = *chart->indicatorAxis;
    EXPECT_EQ(axis.tickLabels(), (std::vector<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    ASSERT_EQ(chart->horizontalLines.size(), 2u);
    EXPECT_FALSE(chart->indicatorLines[1]); // one line: no second series
    EXPECT_EQ(chart->indicatorLines[0]->name(), "RSI");

    // A narrower range keeps the fixed axis and draws each reference line once more.
    chart->horizontalLines.clear();
    chart->replotCandlesticks(50, 80);
    chart->replotDouble();
    chart->drawHorizontalLine(30);
    chart->drawHorizontalLine(70);
    EXPECT_EQ(chart->indicatorAxis->tickLabels().back(), "100");
    EXPECT_EQ(chart->horizontalLines.size(), 2u);
}

TEST_F(IndicatorLines, AutomaticRangeFollowsLinesOneAndTwoOverTheVisibleBars)
{
    std::vector<double> line1(100, 5.0), line2(100, 6.0), line3(100, 50.0);
    line1[10] = -100; // before the visible bars: not in the range
    line2[30] = 8.0;
    chart->plotTriple(line1, line2, line3, "one", "two", "three", "lines", 0, 0, 0, false, true, false);
    EXPECT_LE(chart->indicatorAxis->offset(), static_cast<int>(5.0 * chart->indicatorAxis->scale()));
    const double top = (chart->indicatorAxis->span() + chart->indicatorAxis->offset()) / chart->indicatorAxis->scale();
    EXPECT_GE(top, 8.0);
    EXPECT_LT(top, 50.0); // line 3 does not widen the range
    const double bottom = chart->indicatorAxis->offset() / chart->indicatorAxis->scale();
    EXPECT_GT(bottom, -100.0);
    EXPECT_TRUE(chart->indicatorLines[2]);

    // A two-line plot afterwards leaves no third line behind.
    chart->plotDouble(line1, {}, "one", "", "alone", 0, 0, 0, false, true, false);
    EXPECT_FALSE(chart->indicatorLines[1]);
    EXPECT_FALSE(chart->indicatorLines[2]);
}

TEST_F(IndicatorLines, NextBarValueOnThePriceScale)
{
    std::vector<double> stops(data.history.close.begin(), data.history.close.end());
    stops.push_back(123.5); // the stop for the bar after the last
    chart->setMarkersOnly();
    chart->plotDouble(stops, {}, "SAR", "", "Parabolic SAR", 0, 0, 0, true, false, true);
    EXPECT_DOUBLE_EQ(chart->readoutValues.at("PRIMARY"), 123.5);
    EXPECT_EQ(chart->indicatorAxis->scale(), chart->priceAxis->scale());
    EXPECT_EQ(chart->indicatorAxis->offset(), chart->priceAxis->offset());
    EXPECT_TRUE(chart->indicatorAxis->tickStarts().empty()); // no ticks, no labels
    EXPECT_TRUE(chart->indicatorLines[0]->hasReadout());
    EXPECT_EQ(chart->GetWindowText(), "KSTR/SAR");
}

TEST_F(IndicatorLines, OneBarRangeTakesThatBarsValues)
{
    chart->replotCandlesticks(40, 40);
    std::vector<double> line(100, 1.0);
    line[40] = 7.0;
    chart->plotDouble(line, {}, "x", "", "one bar", 0, 0, 0, false, true, false);
    // A flat range gives the axis the degenerate scale: nothing to divide by zero.
    EXPECT_GE(chart->indicatorAxis->span(), 1);
}

TEST_F(IndicatorLines, EmptyFirstLineDrawsNothingAndRedrawsSafely)
{
    chart->plotDouble({}, {}, "", "", "Nothing", 0.0, 10.0, 100.0, false, true, false);
    EXPECT_FALSE(chart->indicatorLines[0]);
    chart->addHorizontalLine(50.0);
    chart->redraw(); // replots the lines through the same path
    EXPECT_FALSE(chart->indicatorLines[0]);
    EXPECT_EQ(chart->horizontalLines.size(), 1u);
}
