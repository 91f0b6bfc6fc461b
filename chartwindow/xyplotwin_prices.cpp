// The five price displays: plotting new data and redrawing the stored copy
// for another range of visible bars.

#include "chartelements/axis.h"
#include "chartelements/candlesticks.h"
#include "chartelements/candlevol.h"
#include "chartelements/closing.h"
#include "chartelements/coordinate.h"
#include "chartelements/equivolume.h"
#include "chartelements/financebars.h"
#include "chartelements/lineannotations.h"
#include "chartelements/annotation.h"
#include "chartelements/plotconfignames.h"
#include "chartwindow/xyplotwin.h"
#include "platform/ui/static.h"

#include <algorithm>

namespace {

// Holds, for one price display, the name stored as the display mode and the suffix appended to the
// symbol in the plot title.
struct DisplayNames {
    const char* mode;
    const char* titleSuffix;
};

// The display value is used directly as an index into the five entries, so it must lie from 0 to
// 4, and the table rows must follow the order of the PriceDisplay values: Candlesticks, Bars,
// Closing, Equivolume, Candlevolume.
DisplayNames namesOf(int display)
{
    static const DisplayNames names[] = {{"Candlesticks", " -- Candlesticks"},
                                         {"Bars", " -- Finance Bars"},
                                         {"Closing", " -- Closing Prices"},
                                         {"Equivolume", " -- Equivolume"},
                                         {"Candlevolume", " -- Candlevolume"}};
    return names[display];
}

// Turns prices into the price pane's integer units: each value is multiplied by the axis scale,
// the axis offset is subtracted, and toCoordinate converts the result. For example, 12.5 with
// scale 100 and offset 1000 becomes toCoordinate(250). A null input gives an empty vector, so a
// display that does not use a field hands its renderer nothing for it.
std::vector<int> toLogical(const std::vector<double>* values, double scale, int offset)
{
    if (!values)
        return {};
    std::vector<int> y(values->size());
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = toCoordinate((*values)[i] * scale - offset);
    return y;
}

// The number of bars every given series covers, so no bar is read past the end of one.
int barsCovered(const std::vector<int>& barPositions, const std::vector<const std::vector<double>*>& series)
{
    // Starts from the number of bar positions and lowers it to the shortest series given; null
    // entries are skipped, so unused fields never limit the count. With 300 positions and a close
    // series of 298 values the result is 298; an empty series gives 0.
    size_t n = barPositions.size();
    for (const std::vector<double>* s : series)
        if (s)
            n = std::min(n, s->size());
    return static_cast<int>(n);
}

// The bar each month label marks: the first bar of each month of the dates,
// or, for labels that are not month starts, the first bar at or past the
// label's position.
std::vector<int> labelledBars(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                              const std::vector<int>& dates)
{
    // Dividing a date by 100 drops its last two decimal digits, and a new quotient marks a new
    // month. For example, 1531 and 1601 give 15 and 16, so the second starts a month. Index 0
    // always starts one.
    std::vector<int> monthStarts;
    for (size_t i = 0; i < dates.size(); ++i)
        if (i == 0 || dates[i] / 100 != dates[i - 1] / 100)
            monthStarts.push_back(static_cast<int>(i));
    // The month starts are used only when there is exactly one per label; any other count falls
    // back to searching by position.
    if (monthStarts.size() == labelPositions.size())
        return monthStarts;
    std::vector<int> bars;
    // lower_bound needs barPositions in ascending order. A label past the last bar gets
    // barPositions.size(), which placeByVolume then skips.
    for (int p : labelPositions)
        bars.push_back(static_cast<int>(std::lower_bound(barPositions.begin(), barPositions.end(), p) -
                                        barPositions.begin()));
    return bars;
}

} // namespace

// The cumulative volumes handed in stop at the end of the int range, so on a
// long history of real volumes every later bar had one x. The positions are
// summed again here in double and scaled so the whole history spans a fixed
// range: each bar keeps a width in proportion to its volume, however long the
// history and however large the volumes.
void xyPlotWin::placeByVolume(std::vector<int>& labelX, std::vector<int>& barX, const std::vector<double>& volume,
                              const std::vector<int>& barDatesIn)
{
    // The whole history is spread over this many units. It stays inside the int range, so the last
    // bar's position cannot overflow.
    constexpr double historySpan = 1e9;
    // The labelled bars are found before barX is overwritten below, because the search compares
    // labels with the positions as they were handed in.
    const std::vector<int> labelBars = labelledBars(labelX, barX, barDatesIn);
    // Bars beyond the shorter of the positions and the volumes keep their given x.
    const size_t n = std::min(barX.size(), volume.size());
    double total = 0.0;
    for (size_t i = 0; i < n; ++i)
        total += std::max(volume[i], 0.0);
    if (total <= 0.0)
        return; // no volume to lay out: the positions stay as given
    double cumulative = 0.0;
    for (size_t i = 0; i < n; ++i) {
        cumulative += std::max(volume[i], 0.0);
        // The running sum includes bar i, so each bar sits at the end of its share. For example,
        // volumes 1 and 3 give a total of 4 and positions 2.5e8 and 1e9.
        barX[i] = toCoordinate(cumulative / total * historySpan);
    }
    // Each label takes the new x of its bar, so the labels stay over the bars they mark after the
    // relayout.
    for (size_t j = 0; j < labelX.size() && j < labelBars.size(); ++j)
        if (labelBars[j] < static_cast<int>(n))
            labelX[j] = barX[labelBars[j]];
}

// Each plotX entry point packs its arguments into one request for plotPrices. The price fields go
// in the order open, high, low, close, volume, with nullptr for any field the display does not
// draw.
void xyPlotWin::plotCandlesticks(const std::vector<int>& labelPositionsIn, const std::vector<int>& barPositionsIn,
                                 const std::vector<std::string>& labelsIn, int firstBar, int lastBar,
                                 const std::vector<double>& open, const std::vector<double>& high,
                                 const std::vector<double>& low, const std::vector<double>& close,
                                 const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                                 const std::vector<double>& lowerBand, double bandIncrement, int bands,
                                 const std::vector<int>& datesIn, std::string* symbolIn, bool grid, bool newData)
{
    plotPrices(PriceDisplay::Candlesticks,
               {labelPositionsIn, barPositionsIn, labelsIn, datesIn, upperBand, middleBand, lowerBand,
                {&open, &high, &low, &close, nullptr}, firstBar, lastBar, bandIncrement, bands, symbolIn, grid, newData});
}

void xyPlotWin::plotBars(const std::vector<int>& labelPositionsIn, const std::vector<int>& barPositionsIn,
                         const std::vector<std::string>& labelsIn, int firstBar, int lastBar,
                         const std::vector<double>& open, const std::vector<double>& high,
                         const std::vector<double>& low, const std::vector<double>& close,
                         const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                         const std::vector<double>& lowerBand, double bandIncrement, int bands,
                         const std::vector<int>& datesIn, std::string* symbolIn, bool grid, bool newData)
{
    plotPrices(PriceDisplay::Bars,
               {labelPositionsIn, barPositionsIn, labelsIn, datesIn, upperBand, middleBand, lowerBand,
                {&open, &high, &low, &close, nullptr}, firstBar, lastBar, bandIncrement, bands, symbolIn, grid, newData});
}

void xyPlotWin::plotClosing(const std::vector<int>& labelPositionsIn, const std::vector<int>& barPositionsIn,
                            const std::vector<std::string>& labelsIn, int firstBar, int lastBar,
                            const std::vector<double>& close, const std::vector<double>& upperBand,
                            const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                            double bandIncrement, int bands, const std::vector<int>& datesIn, std::string* symbolIn,
                            bool grid, bool newData)
{
    // Closing prices use only the close series, so only that field limits the bar count.
    plotPrices(PriceDisplay::Closing,
               {labelPositionsIn, barPositionsIn, labelsIn, datesIn, upperBand, middleBand, lowerBand,
                {nullptr, nullptr, nullptr, &close, nullptr}, firstBar, lastBar, bandIncrement, bands, symbolIn, grid,
                newData});
}

void xyPlotWin::plotEquivolume(const std::vector<int>& labelPositionsIn, const std::vector<int>& barPositionsIn,
                               const std::vector<std::string>& labelsIn, int firstBar, int lastBar,
                               const std::vector<double>& high, const std::vector<double>& low,
                               const std::vector<double>& close, const std::vector<double>& volume,
                               const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                               const std::vector<double>& lowerBand, double bandIncrement, int bands,
                               const std::vector<int>& datesIn, std::string* symbolIn, bool grid, bool newData)
{
    // Equivolume has no open; its volume sets each bar's width.
    plotPrices(PriceDisplay::Equivolume,
               {labelPositionsIn, barPositionsIn, labelsIn, datesIn, upperBand, middleBand, lowerBand,
                {nullptr, &high, &low, &close, &volume}, firstBar, lastBar, bandIncrement, bands, symbolIn, grid,
                newData});
}

void xyPlotWin::plotCandlevolume(const std::vector<int>& labelPositionsIn, const std::vector<int>& barPositionsIn,
                                 const std::vector<std::string>& labelsIn, int firstBar, int lastBar,
                                 const std::vector<double>& open, const std::vector<double>& high,
                                 const std::vector<double>& low, const std::vector<double>& close,
                                 const std::vector<double>& volume, const std::vector<double>& upperBand,
                                 const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                                 double bandIncrement, int bands, const std::vector<int>& datesIn,
                                 std::string* symbolIn, bool grid, bool newData)
{
    plotPrices(PriceDisplay::Candlevolume,
               {labelPositionsIn, barPositionsIn, labelsIn, datesIn, upperBand, middleBand, lowerBand,
                {&open, &high, &low, &close, &volume}, firstBar, lastBar, bandIncrement, bands, symbolIn, grid,
                newData});
}

// These redraw the copy stored by the last plot with new data for another visible range; nothing
// is read from the caller.
void xyPlotWin::replotCandlesticks(int first, int last) { replotPrices(PriceDisplay::Candlesticks, first, last); }
void xyPlotWin::replotBars(int first, int last) { replotPrices(PriceDisplay::Bars, first, last); }
void xyPlotWin::replotClosing(int first, int last) { replotPrices(PriceDisplay::Closing, first, last); }
void xyPlotWin::replotEquivolume(int first, int last) { replotPrices(PriceDisplay::Equivolume, first, last); }
void xyPlotWin::replotCandlevolume(int first, int last) { replotPrices(PriceDisplay::Candlevolume, first, last); }

// All five pointers point at member vectors and are never null. Callers that must ignore a field,
// such as replotPrices, null it themselves.
xyPlotWin::PriceInput xyPlotWin::storedPrices() const
{
    return {&openValues, &highValues, &lowValues, &closeValues, &volumeValues};
}

void xyPlotWin::plotPrices(PriceDisplay display, const PlotRequest& r)
{
    // Only the volume displays lay bars out by volume and fill xToBar.
    const bool volumeWidth = display == PriceDisplay::Equivolume || display == PriceDisplay::Candlevolume;
    if (r.newData) {
        // Copied into the storage the last plot left, which spares
        // allocating and first touching it again.
        const auto copy = [](std::vector<double>& to, const std::vector<double>* from) {
            if (from)
                to = *from;
            else
                to.clear();
        };
        copy(openValues, r.prices.open);
        copy(highValues, r.prices.high);
        copy(lowValues, r.prices.low);
        copy(closeValues, r.prices.close);
        copy(volumeValues, r.prices.volume);
        upperBandValues = r.upperBand;
        lowerBandValues = r.lowerBand;
        middleBandValues = r.middleBand;
        // A null symbol is stored as an empty string.
        symbol = r.symbol ? *r.symbol : std::string();
        labelPositions = r.labelPositions;
        barPositions = r.barPositions;
        labels = r.labels;
        dates = r.dates;
        gridOn = r.grid;
        bandStep = r.bandStep;
        bandCount = r.bandCount;
        displayMode = namesOf(static_cast<int>(display)).mode;
        dropIndicator();
        // Cleared on every new plot but refilled only for volume displays, mapping each bar's
        // relaid x to its index.
        xToBar.clear();
        if (volumeWidth) {
            // This works on the stored copies, so the caller's position vectors are left
            // unchanged.
            placeByVolume(labelPositions, barPositions, volumeValues, dates);
            for (size_t i = 0; i < barPositions.size(); ++i)
                xToBar[barPositions[i]] = static_cast<int>(i);
        }
    }
    // A new plot lays out the positions it keeps; a plot without new data the ones it is given.
    const std::vector<int>& labelX = r.newData ? labelPositions : r.labelPositions;
    const std::vector<int>& barX = r.newData ? barPositions : r.barPositions;

    // Only bars that every series covers can be shown.
    const int bars = barsCovered(barX, {r.prices.open, r.prices.high, r.prices.low, r.prices.close, r.prices.volume});
    // With no bar covered, nothing is laid out or drawn. On new data the stored copies have
    // already been replaced by this point.
    if (bars == 0)
        return;
    // The clamp needs bars of at least 1, which the check above ensures. For example, with 300
    // bars, first -5 and last 900 become 0 and 299, and a last below first becomes first.
    const int first = std::clamp(r.firstBar, 0, bars - 1);
    const int last = std::clamp(r.lastBar, first, bars - 1);
    // The sliders are set up only for new data; a plot of the same data keeps them.
    if (r.newData)
        setupSliders(labelX, first, last);
    // The plotted range is kept apart from the visible range, which the sticky setting may change.
    plotFirstBar = first;
    plotLastBar = last;
    firstVisibleBar = first;
    lastVisibleBar = last;
    if (stickyOn) {
        // visibleRange may move the range, so it is clamped again to the covered bars.
        visibleRange(firstVisibleBar, lastVisibleBar);
        firstVisibleBar = std::clamp(firstVisibleBar, 0, bars - 1);
        lastVisibleBar = std::clamp(lastVisibleBar, firstVisibleBar, bars - 1);
    }
    // With no stored readout values, paintPlot draws the plain legend of each indicator line until
    // readout values are added again.
    readoutValues.clear();
    setupAxes(labelX, barX, r.labels, r.dates);
    setupBands(upperBandValues, middleBandValues, lowerBandValues);
    connectLine1 = true;
    buildPriceSeries(display, r.prices);
    // A plot without new data keeps the layout of the readout, the title and the caption, and only
    // remakes the annotation prototypes for the new series.
    if (!r.newData) {
        rebuildAnnotationPrototypes(priceSeries.get(), pricePaneDC);
        return;
    }
    ++newDataPlots;
    buildAnnotationPrototypes(priceSeries.get(), pricePaneDC);
    layoutReadoutArea();
    layoutPriceLegend();
    priceSeries->layoutReadout(readoutDC);
    const std::string title = symbol + namesOf(static_cast<int>(display)).titleSuffix;
    // The title is placed at (500, 70) in the title mapping's units, centred on that point and
    // aligned to the baseline.
    plotTitle = std::make_unique<text>(title, TPoint(500, 70), TA_BASELINE | TA_CENTER, screenFonts[plotconfig::plotTitle]);
    plotTitle->toDevice(titleDC);
    SetCaption(symbol);
}

// Redraws from the stored prices and stored positions; only the visible range changes.
void xyPlotWin::replotPrices(PriceDisplay display, int first, int last)
{
    const PriceInput stored = storedPrices();
    // The fields a display does not draw are nulled here, so that, as in plotPrices, only the
    // fields it uses limit the bar count.
    const bool usesOpen = display == PriceDisplay::Candlesticks || display == PriceDisplay::Bars ||
                          display == PriceDisplay::Candlevolume;
    const bool usesRange = display != PriceDisplay::Closing;
    const bool usesVolume = display == PriceDisplay::Equivolume || display == PriceDisplay::Candlevolume;
    const int bars = barsCovered(barPositions, {usesOpen ? stored.open : nullptr, usesRange ? stored.high : nullptr,
                                                usesRange ? stored.low : nullptr, stored.close,
                                                usesVolume ? stored.volume : nullptr});
    if (bars == 0)
        return;
    // Both clamps keep the visible range inside the covered bars, with last never below first.
    firstVisibleBar = std::clamp(first, 0, bars - 1);
    lastVisibleBar = std::clamp(last, firstVisibleBar, bars - 1);
    setupAxes(labelPositions, barPositions, labels, dates);
    setupBands(upperBandValues, middleBandValues, lowerBandValues);
    buildPriceSeries(display, stored);
    rebuildAnnotationPrototypes(priceSeries.get(), pricePaneDC);
    layoutPriceLegend();
    priceSeries->layoutReadout(readoutDC);
    // The readout font is set here after the series is rebuilt.
    priceSeries->setReadoutFont(screenFonts[plotconfig::readout]);
    // Called only after the new price series exists.
    addOverlays(true);
}

void xyPlotWin::buildPriceSeries(PriceDisplay display, const PriceInput& prices)
{
    // The scale and offset are read before the conversions below, so every series is mapped with
    // the same axis state.
    const double scale = priceAxis->scale();
    const int offset = priceAxis->offset();
    setPaneMapping(pricePaneDC, priceMapping);
    if (gridOn)
        computeGrid(pricePaneDC);
    // The renderer takes these over: the chart holds one copy of each series in pane units.
    std::vector<int> openY = toLogical(prices.open, scale, offset);
    std::vector<int> highY = toLogical(prices.high, scale, offset);
    std::vector<int> lowY = toLogical(prices.low, scale, offset);
    std::vector<int> closeY = toLogical(prices.close, scale, offset);
    std::vector<int> volumeY = toLogical(prices.volume, scale, offset);
    const TPen pen = screenPen(plotconfig::quotes);
    const int first = firstVisibleBar, last = lastVisibleBar;
    // Every annotation refers to the series it was placed on (a placement
    // under way too): none may outlive it. The prototypes are made again
    // for the new series.
    endPlacement();
    // The annotations are cleared before priceSeries is reassigned, so none outlives the series it
    // was placed on.
    userAnnotations.clear();
    annotationPrototypes.clear();
    switch (display) {
    case PriceDisplay::Candlesticks:
        // Candlesticks and finance bars take their series in the order high, low, open, close,
        // while candleVol takes them as open, high, low, close, volume. Mixing up these orders
        // would swap the price fields.
        priceSeries = std::make_unique<candlesticks>(this, seriesX, first, last, symbol, pen, xPerPosition,
                                                     std::move(highY), std::move(lowY), std::move(openY),
                                                     std::move(closeY));
        break;
    case PriceDisplay::Bars:
        priceSeries = std::make_unique<financeBars>(this, seriesX, first, last, symbol, pen, xPerPosition,
                                                    std::move(highY), std::move(lowY), std::move(openY),
                                                    std::move(closeY));
        break;
    case PriceDisplay::Closing:
        priceSeries =
            std::make_unique<closing>(this, seriesX, first, last, symbol, pen, nullptr, false, std::move(closeY));
        break;
    case PriceDisplay::Equivolume:
        // Equivolume gets only high, low and volume; its open and close values are converted but
        // not used.
        priceSeries = std::make_unique<equiVolume>(this, seriesX, first, last, symbol, pen, std::move(highY),
                                                   std::move(lowY), std::move(volumeY));
        break;
    case PriceDisplay::Candlevolume:
        priceSeries = std::make_unique<candleVol>(this, seriesX, first, last, symbol, pen, std::move(openY),
                                                  std::move(highY), std::move(lowY), std::move(closeY),
                                                  std::move(volumeY));
        break;
    }
    // The new renderer is laid out in the price pane's mapping, which was set above.
    priceSeries->layout(pricePaneDC);
}

void xyPlotWin::layoutPriceLegend()
{
    // The legend is laid out in the price frame's rectangle in set-up units.
    priceSeries->layoutLegendIn(setupRectOf(priceFrame));
}
