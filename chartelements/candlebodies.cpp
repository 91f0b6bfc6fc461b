/*
 * Works the candle geometry. layout keeps the mapping, the count and the source. Each draw, and
 * each wick query, asks the source for candle k's logical values and converts them at that moment.
 */
#include "chartelements/candlebodies.h"

#include <algorithm>
#include <utility>

void CandleBodies::layout(const LogicalToDevice& device, int count, Source source)
{
    device_ = device;
    count_ = std::max(count, 0);
    source_ = std::move(source);
}

CandleBodies::Candle CandleBodies::candle(int k) const
{
    const Logical l = source_(k);
    // Equal open and close count as falling, so a flat bar gets the filled brush.
    const bool rising = l.open < l.close;
    return {device_.x(l.wickX), device_.x(l.left),  device_.x(l.right), device_.y(rising ? l.close : l.open),
            device_.y(l.high),  device_.y(rising ? l.open : l.close), device_.y(l.low), !rising};
}

void CandleBodies::draw(TDC& dc, const TPen& pen) const
{
    dc.SaveDC();
    dc.SelectObject(pen);
    // Both brushes are made once per paint, not per candle.
    const TBrush hollow(dc.GetBkColor());
    const TBrush filled(pen.GetColor());
    for (int k = 0; k < count_; ++k) {
        const Candle c = candle(k);
        const TPoint wicks[] = {{c.wickX, c.top}, {c.wickX, c.high}, {c.wickX, c.bottom}, {c.wickX, c.low}};
        const int pointsPerWick[] = {2, 2};
        dc.PolyPolyline(wicks, pointsPerWick, 2);
        dc.SelectObject(c.falling ? filled : hollow);
        // When open and close map to the same device y, a horizontal line is drawn instead of an
        // empty rectangle.
        if (c.top == c.bottom) {
            dc.MoveTo(c.left, c.top);
            dc.LineTo(c.right, c.bottom);
        } else {
            dc.Rectangle(c.left, c.top, c.right, c.bottom);
        }
    }
    // RestoreDC puts back the context's pen and brush while the local brushes still exist.
    dc.RestoreDC(-1);
}

void CandleBodies::clear()
{
    count_ = 0;
    // Once cleared, draw draws nothing and both wick ends give (0, 0).
    source_ = nullptr;
}

TPoint CandleBodies::highEnd(int k) const
{
    if (k < 0 || k >= count_)
        return {};
    const Candle c = candle(k);
    return {c.wickX, c.high};
}

TPoint CandleBodies::lowEnd(int k) const
{
    if (k < 0 || k >= count_)
        return {};
    const Candle c = candle(k);
    return {c.wickX, c.low};
}
