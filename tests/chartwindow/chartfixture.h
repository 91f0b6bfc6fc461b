#pragma once
// A chart window plotted the way the Plot command feeds it: a weekday history
// with month labels, the bar loop of a price display, a band overlay and an
// indicator, then the display's and the indicator's hand-over to the chart.
// testPlotWin opens the window's state to the tests.

#include "chartwindow/xyplotwin.h"
#include "platform/base/gdirecorddc.h"
#include "database/ticker.h"
#include "indicators/pricedisplays.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace charttest {

class testPlotWin : public xyPlotWin {
public:
    using xyPlotWin::xyPlotWin;

    // Counts the trackers' repaint requests and runs duringRepaintRequest
    // (once) inside the next one, as a message let through there would.
    void requestReadoutRepaint(const TRect& rect) override
    {
        ++repaintRequests;
        if (auto hook = std::exchange(duringRepaintRequest, {}))
            hook();
        xyPlotWin::requestReadoutRepaint(rect);
    }
    int repaintRequests = 0;
    std::function<void()> duringRepaintRequest;

    using xyPlotWin::barDates;
    using xyPlotWin::bandIncrements;
    using xyPlotWin::bandLineStates;
    using xyPlotWin::bandStep;
    using xyPlotWin::barPositions;
    using xyPlotWin::closeValues;
    using xyPlotWin::cursorStep;
    using xyPlotWin::extraStates;
    using xyPlotWin::fullRepaintActive;
    using xyPlotWin::paint;
    using xyPlotWin::paintReadout;
    using xyPlotWin::showAnnotationControls;
    using xyPlotWin::showQuoteControls;
    using xyPlotWin::plotLastBar;
    using xyPlotWin::readoutShowsIndicator;
    using xyPlotWin::showPrice;
    using xyPlotWin::stickyOn;
    using xyPlotWin::bandCount;
    using xyPlotWin::bandIncrementInUse;
    using xyPlotWin::bandReadout;
    using xyPlotWin::lagOn;
    using xyPlotWin::bandsSeries;
    using xyPlotWin::dateAxis;
    using xyPlotWin::displayMode;
    using xyPlotWin::firstVisibleBar;
    using xyPlotWin::gridEnds;
    using xyPlotWin::gridStarts;
    using xyPlotWin::horizontalLines;
    using xyPlotWin::indicatorAxis;
    using xyPlotWin::indicatorLines;
    using xyPlotWin::lastVisibleBar;
    using xyPlotWin::lineStyle;
    using xyPlotWin::markerStyle;
    using xyPlotWin::fontStyle;
    using xyPlotWin::plotAreaCorners;
    using xyPlotWin::plotHeight;
    using xyPlotWin::plotTitle;
    using xyPlotWin::plotWidth;
    using xyPlotWin::priceAxis;
    using xyPlotWin::priceHitDC;
    using xyPlotWin::priceMapping;
    using xyPlotWin::pricePaneHeight;
    using xyPlotWin::pricePaneRect;
    using xyPlotWin::priceSeries;
    using xyPlotWin::readoutValues;
    using xyPlotWin::screenFonts;
    using xyPlotWin::printFonts;
    using xyPlotWin::seriesX;
    using xyPlotWin::setupClientRect;
    using xyPlotWin::verticalLabels;
    using xyPlotWin::visibleLeftX;
    using xyPlotWin::visibleRightX;
    using xyPlotWin::xPerPosition;
    using xyPlotWin::xToBar;
    // Plot configuration and printing.
    using xyPlotWin::pricePaneDC;
    using xyPlotWin::printing;
    using xyPlotWin::readoutOnlyRepaint;
    using xyPlotWin::userAnnotations;
    // Annotations, switching and quote editing.
    using xyPlotWin::currentAnnotation;
    using xyPlotWin::symbol;
};

// One symbol's history with real weekday dates from 2 January 2023 and its
// month labels (the bar number, or the cumulative volume, of each month's first bar).
struct PlotData {
    Ticker history;
    std::vector<int> barPositions;
    std::vector<int> labelPositions;
    std::vector<std::string> labels;
};
PlotData weekdayData(int bars, unsigned seed, bool volumeWidth = false);

// A created chart window (not shown) in the current directory.
std::unique_ptr<testPlotWin> makeChart();
// The same, with the portfolio's symbol list.
std::unique_ptr<testPlotWin> makeChart(const std::vector<std::string>& symbols);

// The symbol the fixture plots.
inline constexpr const char* plottedSymbol = "KSTR";

// The drawing calls of a full paint of the chart, with the screen or the print styles.
std::vector<GdiRecord> paintedRecords(xyPlotWin& chart, bool print = false);
// The texts drawn into a recording context, in order.
std::vector<std::string> textsOf(const TRecordingDC& dc);
// The date axis's first and last label.
std::pair<std::string, std::string> dateAxisEnds(testPlotWin& chart);

enum class BandKind { None, Bollinger };

// Runs the bar loop of the display (and the bands), then hands the prices
// for bars first..last to the chart and adds its overlays.
void plotPrices(xyPlotWin& chart, priceDisplay& display, const PlotData& data, int first, int last,
                BandKind bandKind = BandKind::None, int bandCount = 0, double bandWidth = 2.0, bool grid = false);

// The same over bars 10 to the last, for the symbol in `symbol` (the chart
// keeps the pointer as the owner's current-symbol string).
void plotSymbol(xyPlotWin& chart, priceDisplay& display, const PlotData& data, std::string& symbol,
                BandKind bandKind = BandKind::None, int bandCount = 0);

// Computes the relative strength index over the loaded history and hands it to the chart.
void plotRsi(xyPlotWin& chart, const PlotData& data);

// A chart as a user most often sees one: candles over 120 bars of a 160-bar
// history with Bollinger bands and the grid, the RSI below, and the last
// bar's readout.
void plotCandlesBandsAndRsi(xyPlotWin& chart, priceDisplay& display);

} // namespace charttest
