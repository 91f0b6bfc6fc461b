/*
 * Implements the price renderers' shared readout, their bar-width rule and the constructors of the
 * OHLC and volume-width families. The readout fields chosen at construction decide both the label
 * rows and the value rows, so both come out in the same order: date, then open, high, low, close
 * and volume as enabled.
 */
#include "chartelements/pricequotes.h"

priceQuotes::priceQuotes(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                         const TPen& pen, PriceFields readoutFields)
    : quotes(parent, x, firstBar, lastBar, name, pen, true, 1), readoutFields_(readoutFields)
{
}

void priceQuotes::drawReadoutLabels(TDC& dc) const
{
    const PriceFields& f = readoutFields_;
    std::vector<std::string> labels{"Date:  "};
    if (f.open)
        labels.push_back("Open:  ");
    if (f.high)
        labels.push_back("High:  ");
    if (f.low)
        labels.push_back("Low:  ");
    if (f.close)
        labels.push_back("Close:  ");
    if (f.volume)
        labels.push_back("Volume:  ");
    drawReadoutRows(dc, labels, TA_BASELINE | TA_RIGHT);
}

void priceQuotes::setReadout(TDC&, int, const std::vector<double>& values, const std::string& date)
{
    const PriceFields& f = readoutFields_;
    // prices follows the order of values, so flag i picks values[i] and volume is values[4]; e.g.
    // with only close and volume on, values {1, 2, 3, 4, 500} give "   4.000 " and "     500 ".
    const bool prices[] = {f.open, f.high, f.low, f.close};
    readoutDate_ = date;
    valueTexts_.clear();
    for (size_t i = 0; i < 4; ++i)
        if (prices[i])
            valueTexts_.push_back(formatValue("%8.3f ", valueAt(values, i)));
    if (f.volume)
        valueTexts_.push_back(formatValue("%8.0f ", valueAt(values, 4)));
}

void priceQuotes::drawReadoutValues(TDC& dc) const
{
    drawReadoutDateAndValues(dc, valueTexts_);
}

int priceQuotes::halfWidth(const TDC& dc, int barSpacing, int upperDivisor, int lowerDivisor)
{
    // Example: cx 1000, spacing 40, divisors 50 and 500: w = 39, capped to 20, floor 2 leaves 20,
    // result 10. The floor is applied after the cap, so it wins when it is the larger.
    const int cx = dc.GetWindowExt().cx;
    int w = barSpacing - 1;
    if (cx / upperDivisor < w)
        w = cx / upperDivisor;
    if (w < cx / lowerDivisor)
        w = cx / lowerDivisor;
    return w / 2;
}

ohlcQuotes::ohlcQuotes(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                       const TPen& pen, int barSpacing, std::vector<int> high, std::vector<int> low,
                       std::vector<int> open, std::vector<int> close)
    : priceQuotes(parent, x, firstBar, lastBar, name, pen, {true, true, true, true, false}), barSpacing_(barSpacing)
{
    // The series vectors are members of the quotes base, so they can only be moved in here, after
    // the base constructor.
    high_ = std::move(high);
    low_ = std::move(low);
    open_ = std::move(open);
    close_ = std::move(close);
}

volumeQuotes::volumeQuotes(TWindow* parent, BarXs x, int firstBar, int lastBar,
                           const std::string& name, const TPen& pen, PriceFields readoutFields)
    : priceQuotes(parent, x, firstBar, lastBar, name, pen, readoutFields), barMap_(*x, firstBar, lastBar)
{
}

int volumeQuotes::barAtX(int x) const
{
    return barMap_.barAt(x);
}
