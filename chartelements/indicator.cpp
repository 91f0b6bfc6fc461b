/*
 * layout records the device mapping, the first bar and how many bars have values, and draw
 * converts each point from those. With a lag of n, markers put value j at the x of bar j + n, so
 * the last n values are not drawn.
 */
#include "chartelements/indicator.h"

#include <algorithm>

indicator::indicator(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                     Marker* marker, bool showMarkers, bool drawLine, const TPen& pen, std::vector<int> values,
                     int legendRow, bool hasReadout)
    : quotes(parent, x, firstBar, lastBar, name, pen, drawLine, legendRow), values_(std::move(values)), hasReadoutFlag_(hasReadout)
{
    marker_ = marker;
    showMarkers_ = showMarkers;
}

void indicator::layout(TDC& dc)
{
    // A line with fewer values than bars is laid out only as far as it has values.
    const int end = std::min(visibleEnd(), static_cast<int>(values_.size()));
    device_ = LogicalToDevice(dc);
    first_ = std::max(firstBar_, 0);
    // firstBar_ 5, visibleEnd 20 and 15 values give end 15 and a count of 10.
    count_ = std::max(end - first_, 0);
}

void indicator::draw(TDC& dc, int lag)
{
    lag = std::max(lag, 0);
    const int n = count_;
    // A lag at or above the count leaves nothing to draw; a negative lag counts as 0.
    if (lag >= n)
        return;
    dc.SaveDC();
    dc.MoveTo(point(lag).x, point(0).y);
    dc.SelectObject(pen_);
    if (drawLine_)
        polylineWithLag(dc, n, lag, [this](int j) { return device_.x(x_[first_ + j]); },
                        [this](int j) { return device_.y(values_[first_ + j]); });
    if (marker_)
        for (int j = 0; j <= n - 1 - lag; ++j) {
            dc.MoveTo(point(j + lag).x, point(j).y);
            marker_->draw(dc);
        }
    dc.RestoreDC(-1);
}

void indicator::drawReadoutLabels(TDC& dc) const
{
    if (hasReadoutFlag_)
        drawReadoutRows(dc, {"Date:  ", name_ + ":  "}, TA_BASELINE | TA_RIGHT);
}

void indicator::setReadout(TDC&, int, const std::vector<double>& values, const std::string& date)
{
    if (!hasReadoutFlag_)
        return;
    readoutDate_ = date;
    // 12.5 becomes 12.500 padded to eight characters, then a blank.
    valueText_ = formatValue("%8.3f ", valueAt(values, 0));
}

void indicator::drawReadoutValues(TDC& dc) const
{
    if (hasReadoutFlag_)
        drawReadoutDateAndValues(dc, {valueText_});
}
