// The layout numbers of a plotted chart: label orientation and pane heights,
// the date axis and the shared bar table, the grid, the price range, the
// price displays' titles and modes, and ranges that reach past the series.

#include "chartelements/axis.h"
#include "chartelements/lineannotations.h"
#include "chartelements/quotes.h"
#include "indicators/calculationstate.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/support/tempdir.h"

#include <QImage>


#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace charttest;
using kestrova::test::TempDir;

namespace {

// Each test gets its own temporary directory and a fresh chart; members are built in declaration
// order, so the directory exists before makeChart runs.
class ChartLayout : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
};

// Months Jan 2023 onwards: a bar range that shows `months` month labels.
int lastBarShowing(const PlotData& data, int months)
{
    // Index `months` is taken as the first position past the months to be shown, so one before it
    // ends the range; at() throws std::out_of_range when the data has fewer label positions.
    return data.labelPositions.at(months) - 1;
}

} // namespace

TEST_F(ChartLayout, PlotAreaIsTheSetUpClientShare)
{
    // These are the figures of a chart straight from makeChart; the pane extents checked in the
    // next test are derived from the 641 by 455 plot area.
    const TRect client = chart->setupClientRect;
    EXPECT_EQ(client.Width(), 773);
    EXPECT_EQ(client.Height(), 523);
    EXPECT_EQ(chart->plotWidth, 641);
    EXPECT_EQ(chart->plotHeight, 455);
}

TEST_F(ChartLayout, EightLabelsLieFlatNineStandUp)
{
    const PlotData data = weekdayData(300, 1);
    candleSticks display;
    // Eight month labels fit lying flat, so the price pane keeps 0.84 of the plot height.
    plotPrices(*chart, display, data, 0, lastBarShowing(data, 8));
    EXPECT_FALSE(chart->verticalLabels);
    EXPECT_DOUBLE_EQ(chart->pricePaneHeight, 0.84);
    EXPECT_EQ(chart->priceMapping.viewportExtent, TSize(429, 382)); // trunc(641 x 0.67), trunc(455 x 0.84)
    // The origin stays the same when the labels stand up; only the pane's height changes.
    EXPECT_EQ(chart->priceMapping.viewportOrigin, TPoint(38, 36));

    // One more label makes them stand up, and the taller labels take height from the price pane.
    plotPrices(*chart, display, data, 0, lastBarShowing(data, 9));
    EXPECT_TRUE(chart->verticalLabels);
    EXPECT_DOUBLE_EQ(chart->pricePaneHeight, 0.73);
    // 455 x 0.73 = 332.15 truncates to 332, while the width stays at 429.
    EXPECT_EQ(chart->priceMapping.viewportExtent, TSize(429, 332));
    EXPECT_EQ(chart->plotAreaCorners, (std::vector<TPoint>{{0, 0}, {641, 455}}));
}

TEST_F(ChartLayout, BarTableAndDatesCoverTheShownBars)
{
    const PlotData data = weekdayData(120, 2);
    candleSticks display;
    plotPrices(*chart, display, data, 10, 59);
    // The bar table covers every bar from 0 to the last one shown, not just the 50 in view.
    ASSERT_EQ(chart->seriesX->size(), 60u);
    // Bar 9 sits just left of the range and maps to the axis start.
    EXPECT_EQ((*chart->seriesX)[9], 0);
    // Bar 10's slot starts where bar 9 stands: the axis minimum.
    const xAxis& axis = *chart->dateAxis;
    EXPECT_EQ((*chart->seriesX)[10], static_cast<int>(10 * axis.scale() - axis.offset()));
    EXPECT_EQ(chart->visibleLeftX, 0);
    EXPECT_EQ(chart->visibleRightX, axis.span());
    // 49 is the number of steps between bars 10 and 59.
    EXPECT_EQ(chart->xPerPosition, axis.span() / 49);
    EXPECT_EQ(chart->barDates[10], std::to_string(data.history.date[10]));
    EXPECT_EQ(chart->barDates[10].size(), 8u);
}

TEST_F(ChartLayout, FirstBarZeroStartsTheAxisOneSlotBefore)
{
    const PlotData data = weekdayData(60, 3);
    candleSticks display;
    plotPrices(*chart, display, data, 0, 59);
    const xAxis& axis = *chart->dateAxis;
    // From bar 0 the axis begins one slot earlier, so bar 0 stands at a positive x instead of on
    // the axis line.
    EXPECT_EQ(axis.offset(), static_cast<int>(-1 * axis.scale()));
    EXPECT_GT((*chart->seriesX)[0], 0);
    EXPECT_EQ(chart->visibleLeftX, 0);

    // Volume-width positions start at 0.
    const PlotData volumeData = weekdayData(60, 3, true);
    equivolume volumeDisplay;
    plotPrices(*chart, volumeDisplay, volumeData, 0, 59);
    EXPECT_EQ(chart->dateAxis->offset(), 0);
}

TEST_F(ChartLayout, SingleBarRangeAndEqualVolumePositions)
{
    PlotData data = weekdayData(40, 4, true);
    // Equal positions give bar 6 no width.
    data.barPositions[6] = data.barPositions[5]; // bar 6 traded nothing
    data.history.volume[6] = 0;
    equivolume display;
    // A range of one bar has no steps between bars, yet xPerPosition comes out as 1.
    plotPrices(*chart, display, data, 20, 20);
    EXPECT_EQ(chart->xPerPosition, 1);
    EXPECT_EQ(chart->barPositions[5], chart->barPositions[6]);
    // Where two bars share a position, the lookup gives the later bar, 6.
    EXPECT_EQ(chart->xToBar.at(chart->barPositions[5]), 6);
    EXPECT_EQ(chart->displayMode, "Equivolume");
}

TEST_F(ChartLayout, VolumeWidthsStayProportionalPastTheIntRange)
{
    // Two billion shares a day, every third day six billion: the cumulative
    // volumes handed in stop at the int range's end after the first bar.
    PlotData data = weekdayData(90, 7, true);
    for (int i = 0; i < 90; ++i) {
        data.history.volume[i] = i % 3 == 0 ? 6e9 : 2e9;
        // Every position after the first is saturated, so widths can only come from the volumes
        // themselves.
        data.barPositions[i] = i == 0 ? 2000000000 : INT_MAX;
    }
    for (int& p : data.labelPositions)
        p = p == 0 ? 2000000000 : INT_MAX;
    double shownVolume = 0;
    // The sum runs over bars 41 to 89, the bars whose widths lie between x[40] and x[89].
    for (int bar = 41; bar <= 89; ++bar)
        shownVolume += data.history.volume[bar];
    equivolume boxes;
    candleVolume candles;
    // Both volume-width displays are checked, each on a fresh chart.
    for (priceDisplay* display : {static_cast<priceDisplay*>(&boxes), static_cast<priceDisplay*>(&candles)}) {
        auto volumeChart = makeChart();
        plotPrices(*volumeChart, *display, data, 40, 89);
        const std::vector<int>& x = *volumeChart->seriesX;
        // The width of two billion shares over the bars shown.
        const double unit = (x[89] - x[40]) / shownVolume * 2e9;
        // With a unit above 10, an error of one logical unit is under a tenth of the narrowest
        // width.
        ASSERT_GT(unit, 10.0);
        for (int bar = 41; bar <= 89; ++bar)
            EXPECT_NEAR((x[bar] - x[bar - 1]) / unit, bar % 3 == 0 ? 3.0 : 1.0, 0.03) << bar; // to a logical unit
        // The months keep their labels: March's first bar to May's.
        EXPECT_EQ(dateAxisEnds(*volumeChart), std::make_pair(std::string("Mar"), std::string("May")));
    }
}

TEST_F(ChartLayout, GridHasInteriorPriceLinesAndOneLinePerDateLabel)
{
    const PlotData data = weekdayData(200, 5);
    bars display;
    plotPrices(*chart, display, data, 0, 199, BandKind::None, 0, 2.0, true);
    const size_t dateTicks = chart->dateAxis->ticks().size();
    const size_t priceTicks = chart->priceAxis->ticks().size();
    ASSERT_GE(priceTicks, 3u);
    // Only interior price ticks get a line, so the lowest and highest add none. For example, 8
    // date ticks and 5 price ticks give 11 lines.
    ASSERT_EQ(chart->gridStarts.size(), dateTicks + priceTicks - 2);
    // Vertical lines run from the lowest to the highest price tick, horizontal ones across the bars.
    EXPECT_EQ(chart->gridStarts[0].x, chart->gridEnds[0].x);
    // The vertical date lines come first; the horizontal lines start at index dateTicks.
    const TPoint firstHorizontal = chart->gridStarts[dateTicks];
    EXPECT_EQ(firstHorizontal.y, chart->gridEnds[dateTicks].y);
    EXPECT_EQ(firstHorizontal.x, chart->pricePaneRect.left);
}

TEST_F(ChartLayout, ClosingPricesTakeTheRangeFromTheCloses)
{
    const PlotData data = weekdayData(80, 6);
    candleSticks candles;
    plotPrices(*chart, candles, data, 0, 79);
    closingPrices closes;
    // Plotting closes over a candlestick chart must recompute the range from the closes instead of
    // keeping the highs and lows.
    plotPrices(*chart, closes, data, 0, 79);
    const auto [low, high] = std::minmax_element(data.history.close.begin(), data.history.close.end());
    EXPECT_DOUBLE_EQ(chart->priceAxis->max(), *high);
    EXPECT_DOUBLE_EQ(chart->priceAxis->min(), *low);
    EXPECT_EQ(chart->displayMode, "Closing");
}

TEST_F(ChartLayout, AQuoteThatIsNoNumberLeavesThePriceRangeToTheOthers)
{
    PlotData data = weekdayData(40, 10);
    std::vector<double>& highs = data.history.high;
    std::vector<double>& lows = data.history.low;
    // The expected range skips bar 0, since its high and low become NaN below.
    const double high = *std::max_element(highs.begin() + 1, highs.end());
    const double low = *std::min_element(lows.begin() + 1, lows.end());
    highs[0] = lows[0] = std::numeric_limits<double>::quiet_NaN();
    candleSticks display;
    plotPrices(*chart, display, data, 0, 39);
    EXPECT_DOUBLE_EQ(chart->priceAxis->max(), high);
    EXPECT_DOUBLE_EQ(chart->priceAxis->min(), low);
}

TEST_F(ChartLayout, BandWarmUpIsLeftOutOfThePriceRange)
{
    const PlotData data = weekdayData(120, 7);
    candleSticks display;
    plotPrices(*chart, display, data, 0, 119, BandKind::Bollinger, 2, 2.0);
    ASSERT_TRUE(chart->bandsSeries);
    // The range must at least cover every high and low; the bands may widen it.
    double high = *std::max_element(data.history.high.begin(), data.history.high.end());
    double low = *std::min_element(data.history.low.begin(), data.history.low.end());
    EXPECT_GE(chart->priceAxis->max(), high);
    EXPECT_LE(chart->priceAxis->min(), low);
    EXPECT_GT(chart->priceAxis->min(), 0.0); // the zero warm-up values do not reach down to 0
    EXPECT_DOUBLE_EQ(chart->bandIncrementInUse, 1.0);
    // Nor are the warm-up bars drawn: the band lines start at the first computed value.
    const std::vector<double>& middle = calcState.middleBand;
    // The band calculation fills calcState during the plot; its first nonzero middle value ends
    // the warm-up.
    const auto firstComputed = std::find_if(middle.begin(), middle.end(), [](double v) { return v != 0.0; });
    ASSERT_GT(firstComputed - middle.begin(), 0);
    EXPECT_EQ(chart->bandsSeries->firstBar(), firstComputed - middle.begin());

    // A plot without bands removes the band lines.
    plotPrices(*chart, display, data, 0, 119);
    EXPECT_FALSE(chart->bandsSeries);
}

TEST_F(ChartLayout, BandsWithAShortUpperLineReadNoValueBeyondIt)
{
    const PlotData data = weekdayData(60, 7);
    candleSticks display;
    plotPrices(*chart, display, data, 0, 59, BandKind::Bollinger, 2, 2.0);
    const std::vector<double> warmUp(60, 0.0);
    for (const std::vector<double>& upper : {std::vector<double>{}, std::vector<double>(3, 0.0)}) {
        // The upper line holds no computed value in either case, so firstBar lands at its end: 0
        // for the empty line and 3 for three zeros.
        chart->setupBands(upper, warmUp, warmUp);
        ASSERT_TRUE(chart->bandsSeries);
        EXPECT_EQ(chart->bandsSeries->firstBar(), static_cast<int>(upper.size()));
    }
}

TEST_F(ChartLayout, CandlestickChartNamesItsSymbolAndDisplay)
{
    const PlotData data = weekdayData(50, 8);
    candleSticks display;
    plotPrices(*chart, display, data, 0, 49);
    // The window text is the bare symbol, while the plot title also names the display.
    EXPECT_EQ(chart->GetWindowText(), "KSTR");
    EXPECT_EQ(chart->plotTitle->content(), "KSTR -- Candlesticks");
    EXPECT_EQ(chart->displayMode, "Candlesticks");

    plotRsi(*chart, data);
    // Adding RSI appends to both the window text and the title.
    EXPECT_EQ(chart->GetWindowText(), "KSTR/RSI");
    EXPECT_EQ(chart->plotTitle->content(), "KSTR -- Candlesticks/Relative Strength Index");

    // Replotting over a new bar range changes only the visible bars; the title keeps the
    // indicator.
    chart->replotCandlesticks(10, 30);
    EXPECT_EQ(chart->firstVisibleBar, 10);
    EXPECT_EQ(chart->lastVisibleBar, 30);
    EXPECT_EQ(chart->plotTitle->content(), "KSTR -- Candlesticks/Relative Strength Index");
}

TEST_F(ChartLayout, RangesPastTheSeriesAreCutToTheBars)
{
    PlotData data = weekdayData(30, 9);
    candleSticks display;
    // Both ends lie outside the 30 bars and are clamped to 0 and 29, and a band step of 0 still
    // yields bands.
    plotPrices(*chart, display, data, -5, 500, BandKind::Bollinger, 3, 0.0); // band step 0
    EXPECT_EQ(chart->firstVisibleBar, 0);
    EXPECT_EQ(chart->lastVisibleBar, 29);
    chart->replotCandlesticks(25, 400);
    EXPECT_EQ(chart->lastVisibleBar, 29);
    EXPECT_TRUE(chart->bandsSeries);
    // Lines shorter than the bars are drawn as far as they reach.
    chart->plotTriple(std::vector<double>(10, 1.0), std::vector<double>(5, 2.0), {}, "a", "b", "c", "short", 0, 0, 0,
                      false, true, false);
    chart->replotTriple();
    // Even the empty third line gets a series.
    ASSERT_TRUE(chart->indicatorLines[2]);
    EXPECT_TRUE(chart->GetHandle() != nullptr);
    // Drawing the short lines must complete without reading past their ends.
    chart->renderImage();
}
