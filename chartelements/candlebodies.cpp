#include "chartelements/candlebodies.h"

void CandleBodies::add(const LogicalToDevice& device, int wickX, int left, int right, int open, int high, int low,
                       int close)
{
    const bool rising = open < close;
    candles_.push_back({device.x(wickX), device.x(left), device.x(right), device.y(rising ? close : open),
                        device.y(high), device.y(rising ? open : close), device.y(low), !rising});
}

void CandleBodies::draw(TDC& dc, const TPen& pen) const
{
    dc.SaveDC();
    dc.SelectObject(pen);
    const TBrush hollow(dc.GetBkColor());
    const TBrush filled(pen.GetColor());
    for (const Candle& c : candles_) {
        const TPoint wicks[] = {{c.wickX, c.top}, {c.wickX, c.high}, {c.wickX, c.bottom}, {c.wickX, c.low}};
        const int pointsPerWick[] = {2, 2};
        dc.PolyPolyline(wicks, pointsPerWick, 2);
        dc.SelectObject(c.falling ? filled : hollow);
        if (c.top == c.bottom) {
            dc.MoveTo(c.left, c.top);
            dc.LineTo(c.right, c.bottom);
        } else {
            dc.Rectangle(c.left, c.top, c.right, c.bottom);
        }
    }
    dc.RestoreDC(-1);
}

void CandleBodies::clear()
{
    candles_.clear();
}

TPoint CandleBodies::highEnd(int k) const
{
    return k >= 0 && k < static_cast<int>(candles_.size()) ? TPoint(candles_[k].wickX, candles_[k].high) : TPoint();
}

TPoint CandleBodies::lowEnd(int k) const
{
    return k >= 0 && k < static_cast<int>(candles_.size()) ? TPoint(candles_[k].wickX, candles_[k].low) : TPoint();
}
