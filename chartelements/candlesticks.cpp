/*
 * Lays candlesticks out through CandleBodies. The source reads the display's own vectors at every
 * paint, candle k being bar firstBar_ + k, with the body h either side of the bar's x.
 */
#include "chartelements/candlesticks.h"

candlesticks::candlesticks(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                 const TPen& pen, int barSpacing, std::vector<int> high, std::vector<int> low,
                 std::vector<int> open, std::vector<int> close)
    : ohlcQuotes(parent, x, firstBar, lastBar, name, pen, barSpacing, std::move(high), std::move(low), std::move(open),
                 std::move(close))
{
}

void candlesticks::layout(TDC& dc)
{
    const int h = halfWidth(dc, barSpacing_, 100, 200);
    candles_.layout(LogicalToDevice(dc), visibleEnd() - firstBar_, [this, h](int k) {
        const int i = firstBar_ + k;
        return CandleBodies::Logical{x_[i], x_[i] - h, x_[i] + h, open_[i], high_[i], low_[i], close_[i]};
    });
}

// The lag is not used; candles are drawn at their own bars.
void candlesticks::draw(TDC& dc, int)
{
    candles_.draw(dc, pen_);
}

void candlesticks::clearLayout()
{
    candles_.clear();
}

TPoint candlesticks::highPoint(int bar) const
{
    // The bar number becomes a candle index; a bar outside the laid-out range gives (0, 0).
    return candles_.highEnd(bar - firstBar_);
}

TPoint candlesticks::lowPoint(int bar) const
{
    return candles_.lowEnd(bar - firstBar_);
}
