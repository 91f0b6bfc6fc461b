/*
 * Works the band overlay. layout converts the visible bars' x and their upper and middle values to
 * device pixels. draw builds every line from these two: it measures each bar's upper-to-middle
 * distance in pixels and places the lines at fractions of it on both sides of the middle, shifted
 * by lag bars.
 */
#include "chartelements/bands.h"

#include "chartelements/coordinate.h"
#include "chartelements/logicaltodevice.h"

#include <algorithm>

bands::bands(TWindow* parent, BarXs x, int firstBar, int lastBar, const TPen& bandPen,
             const TPen& highlightPen, std::vector<int> upper, std::vector<int> middle, size_t lowerCount,
             double increment, int bandCount)
    : quotes(parent, x, firstBar, lastBar, std::string(), bandPen, true, 1), upper_(std::move(upper)),
      middle_(std::move(middle)), lowerCount_(lowerCount), increment_(increment), bandCount_(bandCount),
      highlightPen_(highlightPen)
{
}

void bands::layout(TDC& dc)
{
    // A band shorter than the visible range is laid out only as far as it has values.
    const size_t count = static_cast<size_t>(std::max(
        std::min({visibleEnd() - firstBar_, static_cast<int>(upper_.size()), static_cast<int>(middle_.size()),
                  static_cast<int>(lowerCount_)}),
        0));
    const LogicalToDevice device(dc);
    // Appends after any bars already laid out; clearLayout empties the three vectors.
    const size_t laidOut = deviceX_.size();
    for (std::vector<int>* v : {&deviceX_, &upperY_, &middleY_})
        v->resize(laidOut + count);
    // Element k of upper_ and middle_ goes with bar firstBar_ + k, so the x values are taken from
    // firstBar_ on.
    device.x(x_.data() + firstBar_, count, deviceX_.data() + laidOut);
    device.y(upper_.data(), count, upperY_.data() + laidOut);
    device.y(middle_.data(), count, middleY_.data() + laidOut);
}

const TPen& bands::penOfLine(int line) const
{
    // The count test comes first, so with more than three lines a side (line numbers past 6) the
    // seven flags are never read.
    return bandCount_ <= 3 && highlightFlags_[line] ? highlightPen_ : pen_;
}

template <class YOf> void bands::drawLine(TDC& dc, int line, TPoint start, int lag, YOf y) const
{
    const int n = static_cast<int>(deviceX_.size());
    linePoints_.clear();
    // n - lag points from the loop, plus the start point.
    linePoints_.reserve(static_cast<size_t>(n - lag + 1));
    linePoints_.push_back(start);
    for (int j = 0; j + lag < n; ++j)
        linePoints_.emplace_back(deviceX_[j + lag], y(j));
    const int count = static_cast<int>(linePoints_.size());
    dc.SelectObject(penOfLine(line));
    // Each line is its own polyline, so its pen pattern starts afresh.
    dc.PolyPolyline(linePoints_.data(), &count, 1);
}

void bands::drawSide(TDC& dc, int lag, int sign) const
{
    const std::vector<int>& U = upperY_;
    const std::vector<int>& M = middleY_;
    const int c = bandCount_;
    // d0 is the first bar's full scaled distance. With 30 pixels, increment 1 and three lines, the
    // start points lie 10, 20 and 30 pixels from the middle.
    const int d0 = toCoordinate((U[0] - M[0]) * increment_);
    for (int i = 1; i <= c; ++i)
        drawLine(dc, 3 + sign * i, {deviceX_[lag], M[0] + sign * (d0 * i / c)}, lag, [&](int j) {
            const double distance = U[j] - M[j];
            return M[j] + sign * toCoordinate(distance * increment_ / c * i);
        });
}

void bands::draw(TDC& dc, int lag)
{
    lag = std::max(lag, 0);
    const int n = static_cast<int>(deviceX_.size());
    // A lag at or past the laid-out bars leaves nothing to draw. This also covers an empty layout,
    // whose element 0, read below, would not exist.
    if (lag >= n)
        return;
    dc.SaveDC();
    drawSide(dc, lag, 1);
    drawLine(dc, 3, {deviceX_[lag], middleY_[0]}, lag, [this](int j) { return middleY_[j]; });
    drawSide(dc, lag, -1);
    dc.RestoreDC(-1);
}

void bands::setLineVisible(int line, bool on)
{
    // Line numbers outside 0 to 6 are ignored.
    if (line >= 0 && line <= 6)
        highlightFlags_[line] = on;
}

void bands::setHighlightPen(const TPen& pen)
{
    highlightPen_ = pen;
}

void bands::clearLayout()
{
    deviceX_.clear();
    upperY_.clear();
    middleY_.clear();
}

void bands::rescale(double newScale, double oldScale, int newOffset, int oldOffset)
{
    // Only the upper and middle values are stored; the lower lines are mirrored from them.
    for (std::vector<int>* v : {&upper_, &middle_})
        rescaleValues(*v, newScale, oldScale, newOffset, oldOffset);
}
