/*
 * Candlevolume drawn through CandleBodies. The body spans from volumeBoxLeft to the bar's x, and
 * the wicks stand at the midpoint, halved in integers. Values are read from the display's vectors
 * at every paint.
 */
#include "chartelements/candlevol.h"

candleVol::candleVol(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                     const TPen& pen, std::vector<int> open, std::vector<int> high, std::vector<int> low,
                     std::vector<int> close, std::vector<int> volume)
    : volumeQuotes(parent, x, firstBar, lastBar, name, pen, {true, true, true, true, true})
{
    // The vectors go into the base's members, which the layout's source reads.
    open_ = std::move(open);
    high_ = std::move(high);
    low_ = std::move(low);
    close_ = std::move(close);
    volume_ = std::move(volume);
}

void candleVol::layout(TDC& dc)
{
    candles_.layout(LogicalToDevice(dc), visibleEnd() - firstBar_, [this](int k) {
        const int i = firstBar_ + k;
        const int left = volumeBoxLeft(x_, i);
        return CandleBodies::Logical{(left + x_[i]) / 2, left, x_[i], open_[i], high_[i], low_[i], close_[i]};
    });
}

void candleVol::draw(TDC& dc, int)
{
    candles_.draw(dc, pen_);
}

void candleVol::clearLayout()
{
    candles_.clear();
}

std::vector<std::string> candleVol::annotationNames() const
{
    // The annotations this display offers, by name.
    return {"text", "line", "horizontal line", "quadrant lines", "Tirone midpoint", "Tirone mean"};
}

TPoint candleVol::highPoint(int bar) const
{
    // As for candlesticks: the bar becomes a candle index, and a bar out of range gives (0, 0).
    return candles_.highEnd(bar - firstBar_);
}

TPoint candleVol::lowPoint(int bar) const
{
    return candles_.lowEnd(bar - firstBar_);
}
