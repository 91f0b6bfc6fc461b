/*
 * Draws an elliptic arc given directly as a bounding box and start and end points, with no clicks
 * or prompts. compute copies the four points into pts_, and toDevice converts them there.
 */
#include "chartelements/arcannotation.h"

#include "chartelements/logicaltodevice.h"

#include <algorithm>

namespace {

// Box corners, start point, end point.
constexpr int arcPoints = 4;

} // namespace

arc::arc(const TRect& box, const TPoint& start, const TPoint& end, TPen* pen) : annotation(0, true, {}, nullptr, pen)
{
    clickPoints_ = {box.TopLeft(), box.BottomRight(), start, end};
    arc::compute();
}

std::unique_ptr<annotation> arc::clone() const { return std::make_unique<arc>(*this); }

void arc::compute() { std::copy_n(clickPoints_.begin(), arcPoints, pts_.begin()); }

void arc::toDevice(TDC& dc)
{
    // Recopying first means each conversion starts from the logical points, never from points
    // already converted.
    compute();
    logicalToDevice(dc, pts_.data(), arcPoints);
}

void arc::draw(TDC& dc)
{
    beginDraw(dc);
    dc.Arc(pts_[0].x, pts_[0].y, pts_[1].x, pts_[1].y, pts_[2].x, pts_[2].y, pts_[3].x, pts_[3].y);
    dc.RestoreDC(-1);
}
