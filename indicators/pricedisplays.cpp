/*
 * Implements the five price displays: each one names the price series it needs, and its
 * passToChart hands those series, the shared band lines and the chart request to the matching
 * plotWin operation. plotPrices is the common entry point; it returns without drawing when there
 * is no window and derives the band increment before dispatching. prepareBar only empties the
 * shared series at bar 0, so each display run starts from empty series.
 */
#include "indicators/pricedisplays.h"

#include "indicators/plotwin.h"
#include "indicators/catalogue.h"

namespace {
// The open, high, low and close bits; equivolume leaves out the open, and candle volume adds
// volume to these.
constexpr unsigned fourPrices = needsOpen | needsHigh | needsLow | needsClose;
} // namespace

void priceDisplay::prepareBar(int /*p1*/)
{
    if (calcState.currentBar == 0)
        calcState.clearSeries();
}

void priceDisplay::plotPrices(plotWin* window, const std::vector<int>& labelPositions,
                              const std::vector<int>& barPositions, const std::vector<std::string>& labels,
                              int firstBar, int lastBar, const std::vector<int>& dates, std::string* symbol,
                              bool grid)
{
    if (!window)
        return;
    // The spacing between bands is the band width split over the band count, 0 when there are no
    // bands; for example, a width of 10 over 5 bands gives 2.
    const double bandIncrement = calcState.bandCount != 0 ? calcState.bandWidth / calcState.bandCount : 0.0;
    passToChart(*window, {labelPositions, barPositions, labels, firstBar, lastBar, bandIncrement, dates, symbol,
                          grid});
}

bool priceDisplay::hasRequiredData(const Ticker& ticker) const
{
    // requiredSeries is the mask each display's constructor passes, such as needsClose alone for
    // the closing price display.
    return hasSeries(ticker, requiredSeries);
}

closingPrices::closingPrices() : priceDisplay(needsClose, "Closing price display needs data that are unavailable")
{
}

void closingPrices::passToChart(plotWin& window, const chartRequest& r)
{
    const calculationState& s = calcState;
    // newData is always true, so each call makes the chart copy every series, the labels and the
    // dates and reset its date sliders from firstBar and lastBar.
    window.plotClosing(r.labelPositions, r.barPositions, r.labels, r.firstBar, r.lastBar, close, s.upperBand,
                       s.middleBand, s.lowerBand, r.bandIncrement, s.bandCount, r.dates, r.symbol, r.grid, true);
}

candleSticks::candleSticks() : priceDisplay(fourPrices, "Candlesticks display needs data that are unavailable") {}

void candleSticks::passToChart(plotWin& window, const chartRequest& r)
{
    const calculationState& s = calcState;
    window.plotCandlesticks(r.labelPositions, r.barPositions, r.labels, r.firstBar, r.lastBar, open, high, low,
                            close, s.upperBand, s.middleBand, s.lowerBand, r.bandIncrement, s.bandCount, r.dates,
                            r.symbol, r.grid, true);
}

bars::bars() : priceDisplay(fourPrices, "Finance bars display needs data that are unavailable") {}

void bars::passToChart(plotWin& window, const chartRequest& r)
{
    const calculationState& s = calcState;
    window.plotBars(r.labelPositions, r.barPositions, r.labels, r.firstBar, r.lastBar, open, high, low, close,
                    s.upperBand, s.middleBand, s.lowerBand, r.bandIncrement, s.bandCount, r.dates, r.symbol,
                    r.grid, true);
}

equivolume::equivolume()
    : priceDisplay(needsHigh | needsLow | needsClose | needsVolume,
                   "Equivolume display needs data that are unavailable")
{
}

void equivolume::passToChart(plotWin& window, const chartRequest& r)
{
    const calculationState& s = calcState;
    window.plotEquivolume(r.labelPositions, r.barPositions, r.labels, r.firstBar, r.lastBar, high, low, close,
                          volume, s.upperBand, s.middleBand, s.lowerBand, r.bandIncrement, s.bandCount, r.dates,
                          r.symbol, r.grid, true);
}

candleVolume::candleVolume()
    : priceDisplay(fourPrices | needsVolume, "Candlevolume display needs data that are unavailable")
{
}

void candleVolume::passToChart(plotWin& window, const chartRequest& r)
{
    const calculationState& s = calcState;
    window.plotCandlevolume(r.labelPositions, r.barPositions, r.labels, r.firstBar, r.lastBar, open, high, low,
                            close, volume, s.upperBand, s.middleBand, s.lowerBand, r.bandIncrement, s.bandCount,
                            r.dates, r.symbol, r.grid, true);
}
