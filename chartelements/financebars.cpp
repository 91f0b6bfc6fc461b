/*
 * Lays out each visible bar as six device points appended to one array, with a point count of 2
 * per segment, so draw paints the whole series in a single PolyPolyline call. highPoint and
 * lowPoint read a bar's first two points.
 */
#include "chartelements/financebars.h"

#include "chartelements/logicaltodevice.h"

#include <algorithm>

financeBars::financeBars(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                 const TPen& pen, int barSpacing, std::vector<int> high, std::vector<int> low,
                 std::vector<int> open, std::vector<int> close)
    : ohlcQuotes(parent, x, firstBar, lastBar, name, pen, barSpacing, std::move(high), std::move(low), std::move(open),
                 std::move(close))
{
}

void financeBars::layout(TDC& dc)
{
    const int h = halfWidth(dc, barSpacing_, 50, 100);
    const LogicalToDevice device(dc);
    // The max keeps a reversed range from turning into a huge size_t.
    segmentEnds_.reserve(segmentEnds_.size() + 6 * static_cast<size_t>(std::max(visibleEnd() - firstBar_, 0)));
    for (int i = firstBar_; i < visibleEnd(); ++i) {
        const int x = x_[i];
        for (const TPoint& p : {TPoint(x, high_[i]), TPoint(x, low_[i]), TPoint(x, open_[i]), TPoint(x - h, open_[i]),
                                TPoint(x, close_[i]), TPoint(x + h, close_[i])})
            segmentEnds_.push_back(device(p));
    }
    // The counts follow all points held: 10 bars give 60 points and 30 segments.
    pointsPerSegment_.assign(segmentEnds_.size() / 2, 2);
}

void financeBars::draw(TDC& dc, int)
{
    dc.SaveDC();
    dc.SelectObject(pen_);
    dc.PolyPolyline(segmentEnds_.data(), pointsPerSegment_.data(), static_cast<int>(pointsPerSegment_.size()));
    dc.RestoreDC(-1);
}

void financeBars::clearLayout()
{
    segmentEnds_.clear();
    pointsPerSegment_.clear();
}

TPoint financeBars::barPoint(int bar, int index) const
{
    const int k = bar - firstBar_;
    // With firstBar_ 10, bar 12 reads points 12 to 17; bars before the first or past the laid-out
    // ones give (0, 0).
    return k >= 0 && k * kPointsPerBar < static_cast<int>(segmentEnds_.size()) ? segmentEnds_[k * kPointsPerBar + index]
                                                                                : TPoint();
}

TPoint financeBars::highPoint(int bar) const
{
    return barPoint(bar, 0);
}

TPoint financeBars::lowPoint(int bar) const
{
    return barPoint(bar, 1);
}
