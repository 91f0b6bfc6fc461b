/*
 * Works the close-only line. layout converts each visible bar's close to a device point, and draw
 * joins the points with the pen and adds markers. The analysis helpers work on the logical closes.
 */
#include "chartelements/closing.h"

#include "chartelements/coordinate.h"
#include "chartelements/linefit.h"
#include "chartelements/logicaltodevice.h"

#include <algorithm>
#include <cstdlib>

closing::closing(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
                 const TPen& pen, Marker* marker, bool showMarkers, std::vector<int> close)
    : priceQuotes(parent, x, firstBar, lastBar, name, pen, {false, false, false, true, false})
{
    marker_ = marker;
    showMarkers_ = showMarkers;
    close_ = std::move(close);
}

void closing::layout(TDC& dc)
{
    const LogicalToDevice device(dc);
    // The loop also stops at the end of close_. Points are appended, and clearLayout empties them.
    for (int i = firstBar_; i < visibleEnd() && i < static_cast<int>(close_.size()); ++i)
        points_.push_back(device({x_[i], close_[i]}));
}

void closing::draw(TDC& dc, int)
{
    if (points_.empty())
        return;
    dc.SaveDC();
    dc.SelectObject(pen_);
    dc.MoveTo(points_.front());
    dc.PolylineTo(points_.data(), static_cast<int>(points_.size()));
    drawMarkers(dc, points_);
    dc.RestoreDC(-1);
}

void closing::clearLayout()
{
    points_.clear();
}

TPoint closing::highPoint(int bar) const
{
    // High and low are both the close's point.
    return pointOfBar(points_, bar);
}

TPoint closing::lowPoint(int bar) const
{
    return pointOfBar(points_, bar);
}

int closing::highest(int first, int last) const
{
    // The range is first to last inclusive, so both must lie within close_ with first <= last.
    return *std::max_element(close_.begin() + first, close_.begin() + last + 1);
}

int closing::lowest(int first, int last) const
{
    return *std::min_element(close_.begin() + first, close_.begin() + last + 1);
}

bool closing::trendLineThrough(int barA, int barB, bool, TPoint& p1, TPoint& p2, int extend) const
{
    // Support and resistance both run through the closes.
    return trendLineOn(close_, barA, barB, p1, p2, extend);
}

void closing::regressionOver(int first, int last, int projection, int& maxDeviation, TPoint& p1, TPoint& p2) const
{
    double slope = 0, intercept = 0;
    // The fit is on the bar index, not on x_. Closes 100, 110 and 120 at bars 0 to 2 give slope 10
    // and intercept 100; a projection to bar 4 puts p2 at 140.
    leastSquares(close_, first, last, slope, intercept);
    maxDeviation = 0;
    // maxDeviation is the largest vertical distance of a close from the fitted line, 0 in the
    // example above.
    for (int i = first; i <= last; ++i)
        maxDeviation = std::max(maxDeviation, std::abs(toCoordinate(close_[i] - (i * slope + intercept))));
    p1 = TPoint(x_[first], toCoordinate(first * slope + intercept));
    // x_ needs an entry for the projection bar.
    p2 = TPoint(x_[projection], toCoordinate(projection * slope + intercept));
}
