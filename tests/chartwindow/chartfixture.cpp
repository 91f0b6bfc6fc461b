/*
 * Provides the chart fixtures. It synthesises a history dated on weekdays with month labels,
 * creates hidden chart windows, and feeds a chart the way the Plot command does: the price
 * display's bar loop with optional Bollinger bands, the hand-over of bars first..last, the
 * overlays, then the RSI. The display, the bands and the indicator all read the shared calcState,
 * whose band parameters must be set before the loop and whose currentBar must be set before each
 * bar's step. The symbol string handed to charts lives at file scope, so it outlives every chart
 * that points at it.
 */
#include "tests/chartwindow/chartfixture.h"

#include "chartelements/axis.h"
#include "indicators/bandoverlays.h"
#include "indicators/calculationstate.h"
#include "indicators/catalogue.h"
#include "indicators/rangeoscillators.h"
#include "tests/indicators/testhistory.h"

#include <ctime>

namespace charttest {

namespace {

// Indexed by tm_mon, which runs from 0 for January to 11.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Charts keep its address as their current-symbol string, so it needs static storage.
std::string symbolText = plottedSymbol;

} // namespace

PlotData weekdayData(int bars, unsigned seed, bool volumeWidth)
{
    PlotData data;
    data.history = kestrova::test::randomHistory(bars, seed);
    std::tm day{};
    // tm_year counts from 1900, so 123 is 2023, and the loop starts on 2 January. Using the noon
    // hour keeps a one-hour daylight-saving adjustment by mktime from moving the date.
    day.tm_year = 123;
    day.tm_mon = 0;
    day.tm_mday = 2;
    day.tm_hour = 12;
    int previousMonth = -1;
    double cumulativeVolume = 0;
    for (int i = 0; i < bars; ++i) {
        // mktime normalises a tm_mday past the end of the month into the next month and fills
        // tm_wday, which the weekend test reads.
        std::mktime(&day);
        // Skips Sunday (0) and Saturday (6).
        while (day.tm_wday == 0 || day.tm_wday == 6) {
            ++day.tm_mday;
            std::mktime(&day);
        }
        // Packs the date as YYYYMMDD, so 2 January 2023 becomes 20230102.
        data.history.date[i] = (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
        cumulativeVolume += data.history.volume[i];
        // With volumeWidth, the position is the running volume in whole thousands. For example,
        // volumes 2500 and 1800 give the positions 2 and 4, because 4300 / 1000 truncates to 4.
        const int position = volumeWidth ? static_cast<int>(cumulativeVolume / 1000) : i;
        data.barPositions.push_back(position);
        // Because previousMonth starts at -1, bar 0 always gets a label, and after that each
        // month's first trading day gets one.
        if (day.tm_mon != previousMonth) {
            data.labelPositions.push_back(position);
            data.labels.push_back(kMonths[day.tm_mon]);
            previousMonth = day.tm_mon;
        }
        // Moves past the bar just used; the next iteration's mktime normalises any month overflow.
        ++day.tm_mday;
    }
    return data;
}

std::unique_ptr<testPlotWin> makeChart()
{
    auto chart = std::make_unique<testPlotWin>(nullptr);
    // setCreateHidden must come before createWindow for the window to be created without being
    // shown.
    chart->setCreateHidden(true);
    chart->createWindow({});
    return chart;
}

std::unique_ptr<testPlotWin> makeChart(const std::vector<std::string>& symbols)
{
    auto chart = makeChart();
    // Passes the address of the file-level symbol string, which outlives the chart.
    chart->setSymbolList(&symbolText, symbols);
    return chart;
}

std::vector<GdiRecord> paintedRecords(xyPlotWin& chart, bool print)
{
    TRecordingDC dc;
    // The printed paint uses the print styles; the plot paint uses the screen styles.
    if (print)
        chart.paintPrinted(dc);
    else
        chart.paintPlot(dc);
    return dc.records();
}

std::vector<std::string> textsOf(const TRecordingDC& dc)
{
    std::vector<std::string> texts;
    for (const GdiRecord& r : dc.recordsOf(GdiShape::Text))
        texts.push_back(r.shape.text);
    return texts;
}

std::pair<std::string, std::string> dateAxisEnds(testPlotWin& chart)
{
    const std::vector<std::string>& labels = chart.dateAxis->tickLabels();
    // front and back on an empty vector would be undefined, so a chart with no tick labels yields
    // two empty strings.
    return labels.empty() ? std::pair<std::string, std::string>() : std::pair(labels.front(), labels.back());
}

namespace {

void handPrices(xyPlotWin& chart, priceDisplay& display, const PlotData& data, int first, int last, BandKind bandKind,
                int bandCount, double bandWidth, bool grid, std::string& symbol)
{
    bollingerBands bollinger;
    // Both series must be loaded before the loop, because each bar's step reads the loaded
    // history.
    display.loadSeries(data.history);
    bollinger.loadSeries(data.history);
    // The band parameters go into the shared calcState once, before any bar is computed.
    calcState.bandWidth = bandWidth;
    calcState.bandCount = bandCount;
    for (int bar = 0; bar < static_cast<int>(data.history.close.size()); ++bar) {
        // currentBar tells the display and the bands which bar the shared state is on, so it is
        // set before both calls of each iteration.
        calcState.currentBar = bar;
        display.prepareBar(0);
        if (bandKind == BandKind::Bollinger)
            bollinger.computeBands(20, false);
    }
    // Only bars first..last are handed to the chart, although the loop ran over the whole history.
    display.plotPrices(&chart, data.labelPositions, data.barPositions, data.labels, first, last, data.history.date,
                       &symbol, grid);
    chart.addOverlays(true); // as the Plot command does after the price display
}

} // namespace

void plotPrices(xyPlotWin& chart, priceDisplay& display, const PlotData& data, int first, int last,
                BandKind bandKind, int bandCount, double bandWidth, bool grid)
{
    handPrices(chart, display, data, first, last, bandKind, bandCount, bandWidth, grid, symbolText);
}

void plotSymbol(xyPlotWin& chart, priceDisplay& display, const PlotData& data, std::string& symbol, BandKind bandKind,
                int bandCount)
{
    // The visible range runs from bar 10 to the last bar, with band width 2.0 and no grid.
    handPrices(chart, display, data, 10, static_cast<int>(data.history.close.size()) - 1, bandKind, bandCount, 2.0,
               false, symbol);
}

void plotRsi(xyPlotWin& chart, const PlotData& data)
{
    // The RSI is built from its catalogue entry, which is looked up by its display name.
    relativeStrength rsi(*findCatalogueEntry("Relative Strength Index"));
    rsi.loadSeries(data.history);
    // Clears the shared calculation state's output lines before the RSI's bar loop.
    calcState.clearOutputLines();
    for (int bar = 0; bar < static_cast<int>(data.history.close.size()); ++bar) {
        calcState.currentBar = bar;
        rsi.computeBar(14, 3, 5);
    }
    rsi.setupPlot(&chart);
}

void plotCandlesBandsAndRsi(xyPlotWin& chart, priceDisplay& display)
{
    // With 160 bars handed over from 40 to 159, the chart shows the last 120 bars.
    const PlotData data = weekdayData(160, 11);
    plotPrices(chart, display, data, 40, 159, BandKind::Bollinger, 2, 2.0, true);
    plotRsi(chart, data);
    // The readout is refreshed last, after both the prices and the RSI are on the chart.
    chart.refreshReadout();
}

} // namespace charttest
