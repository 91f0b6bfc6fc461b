#include "chartelements/bands.h"

#include "chartelements/coordinate.h"
#include "chartelements/logicaltodevice.h"

#include <algorithm>

bands::bands(TWindow* parent, const std::vector<int>& x, int firstBar, int lastBar, const TPen& bandPen,
             const TPen& highlightPen, const std::vector<int>& upper, const std::vector<int>& middle,
             const std::vector<int>& lower, double increment, int bandCount)
    : quotes(parent, x, firstBar, lastBar, std::string(), bandPen, true, 1), upper_(upper), lower_(lower),
      middle_(middle), increment_(increment), bandCount_(bandCount), highlightPen_(highlightPen)
{
}

void bands::layout(TDC& dc)
{
    // A band shorter than the visible range is laid out only as far as it has values.
    const int count = std::min({visibleEnd() - firstBar_, static_cast<int>(upper_.size()),
                                static_cast<int>(middle_.size()), static_cast<int>(lower_.size())});
    const LogicalToDevice device(dc);
    for (std::vector<TPoint>* points : {&upperPoints_, &middlePoints_, &lowerPoints_})
        points->reserve(points->size() + static_cast<size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) {
        const int x = device.x(x_[firstBar_ + k]);
        upperPoints_.emplace_back(x, device.y(upper_[k]));
        middlePoints_.emplace_back(x, device.y(middle_[k]));
        lowerPoints_.emplace_back(x, device.y(lower_[k]));
    }
}

const TPen& bands::penOfLine(int line) const
{
    return bandCount_ <= 3 && highlightFlags_[line] ? highlightPen_ : pen_;
}

void bands::addSide(int lag, int sign, BandBatch& batch) const
{
    const std::vector<TPoint>& U = upperPoints_;
    const std::vector<TPoint>& M = middlePoints_;
    const std::vector<TPoint>& xs = sign > 0 ? upperPoints_ : lowerPoints_;
    const int c = bandCount_;
    const int d0 = toCoordinate((U[0].y - M[0].y) * increment_);
    for (int i = 1; i <= c; ++i)
        batch.add(penOfLine(3 + sign * i), {xs[lag].x, M[0].y + sign * (d0 * i / c)}, xs, lag, [&](int j) {
            const double distance = U[j].y - M[j].y;
            return M[j].y + sign * toCoordinate(distance * increment_ / c * i);
        });
}

void bands::draw(TDC& dc, int lag)
{
    lag = std::max(lag, 0);
    const int n = static_cast<int>(middlePoints_.size());
    if (lag >= n)
        return;
    dc.SaveDC();
    // Room for every line at once (each band line and the middle line, and
    // each line's start), so a chart's first paint grows no point list.
    linePoints_.reserve(static_cast<size_t>(2 * bandCount_ + 1) * static_cast<size_t>(n - lag + 1));
    BandBatch batch{dc, linePoints_, lineCounts_};
    addSide(lag, 1, batch);
    batch.add(penOfLine(3), {middlePoints_[lag].x, middlePoints_[0].y}, middlePoints_, lag,
              [this](int j) { return middlePoints_[j].y; });
    addSide(lag, -1, batch);
    batch.flush();
    dc.RestoreDC(-1);
}

void bands::BandBatch::flush()
{
    if (!counts.empty()) {
        dc.SelectObject(*pen);
        dc.PolyPolyline(points.data(), counts.data(), static_cast<int>(counts.size()));
    }
    points.clear();
    counts.clear();
}

void bands::setLineVisible(int line, bool on)
{
    if (line >= 0 && line <= 6)
        highlightFlags_[line] = on;
}

void bands::setHighlightPen(const TPen& pen)
{
    highlightPen_ = pen;
}

void bands::clearLayout()
{
    upperPoints_.clear();
    lowerPoints_.clear();
    middlePoints_.clear();
}

void bands::rescale(double newScale, double oldScale, int newOffset, int oldOffset)
{
    for (std::vector<int>* v : {&upper_, &middle_, &lower_})
        rescaleValues(*v, newScale, oldScale, newOffset, oldOffset);
}
