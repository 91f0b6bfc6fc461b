/*
 * Implements the quotes base: empty defaults for the per-kind hooks and the bar geometry
 * annotations use, namely bar values, extremes, trend lines through two bars, regression channels
 * and rescaling onto a new axis mapping. Series values are integer logical units indexed by bar
 * number, and x positions come from the shared BarXs vector.
 */
#include "chartelements/quotes.h"

#include "chartelements/coordinate.h"
#include "chartelements/linefit.h"

#include <algorithm>
#include <cstdlib>

quotes::quotes(TWindow* parent, BarXs x, int firstBar, int lastBar, const std::string& name,
               const TPen& pen, bool drawLine, int legendRow)
    : bars_(std::move(x)), x_(*bars_), firstBar_(firstBar), lastBar_(lastBar), parent_(parent), pen_(pen), name_(name), legendRow_(legendRow),
      drawLine_(drawLine)
{
}

void quotes::layout(TDC&) {}
void quotes::draw(TDC&, int) {}
void quotes::drawReadoutLabels(TDC&) const {}
void quotes::setReadout(TDC&, int, const std::vector<double>&, const std::string&) {}
void quotes::drawReadoutValues(TDC&) const {}
void quotes::setLineVisible(int, bool) {}
void quotes::setHighlightPen(const TPen&) {}
void quotes::clearLayout() {}
int quotes::barAtX(int) const { return 0; }
bool quotes::hasReadout() const { return false; }
TPoint quotes::highPoint(int) const { return {}; }
TPoint quotes::lowPoint(int) const { return {}; }
std::string quotes::name() const { return {}; }

std::vector<std::string> quotes::annotationNames() const
{
    return {"text",
            "line",
            "horizontal line",
            "support trendline",
            "resistance trendline",
            "linear regression",
            "Raff channel",
            "Fibonacci arcs",
            "Fibonacci fan",
            "Fibonacci retracement",
            "speed resistance",
            "quadrant lines",
            "Tirone midpoint",
            "Tirone mean"};
}

int quotes::visibleEnd() const
{
    // There may be fewer x positions than lastBar + 1; e.g. lastBar 120 with 100 positions ends at
    // 100.
    return std::min(lastBar_ + 1, static_cast<int>(x_.size()));
}

TPoint quotes::pointOfBar(const std::vector<TPoint>& points, int bar) const
{
    // Point vectors start at firstBar, so bar is shifted; e.g. firstBar 50 and bar 52 read
    // points[2].
    const int k = bar - firstBar_;
    if (k < 0 || k >= static_cast<int>(points.size()))
        return {};
    return points[k];
}

void quotes::drawMarkers(TDC& dc, const std::vector<TPoint>& points) const
{
    if (!marker_)
        return;
    for (const TPoint& p : points) {
        dc.MoveTo(p);
        marker_->draw(dc);
    }
}

void quotes::barValues(int bar, int& x, int& high, int& low, int& close, int& volume) const
{
    const auto at = [bar](const std::vector<int>& v) {
        // Bars outside a vector read 0, so a series without volume gives volume 0 instead of
        // reading past its end.
        return bar >= 0 && bar < static_cast<int>(v.size()) ? v[bar] : 0;
    };
    x = at(x_);
    high = at(high_);
    low = at(low_);
    close = at(close_);
    volume = at(volume_);
}

int quotes::highest(int first, int last) const
{
    if (high_.empty())
        return 0;
    return *std::max_element(high_.begin() + first, high_.begin() + last + 1);
}

int quotes::lowest(int first, int last) const
{
    if (low_.empty())
        return 0;
    return *std::min_element(low_.begin() + first, low_.begin() + last + 1);
}

bool quotes::trendLineThrough(int barA, int barB, bool support, TPoint& p1, TPoint& p2, int extend) const
{
    return trendLineOn(support ? low_ : high_, barA, barB, p1, p2, extend);
}

bool quotes::trendLineOn(const std::vector<int>& source, int barA, int barB, TPoint& p1, TPoint& p2, int extend) const
{
    int lo = std::min(barA, barB), hi = std::max(barA, barB);
    // Equal bars give no direction, so both ends become that bar's point and false is returned.
    if (lo == hi) {
        p1 = p2 = TPoint(x_[lo], source[lo]);
        return false;
    }
    // The extension is clipped to the visible bars: bars 10 and 20 with extend 5 and firstBar 12
    // start at 12; the ends are extrapolated with the slope trendSlope finds over lo..hi.
    const int start = std::max(firstBar_, lo - extend);
    const int end = std::min(lastBar_, hi + extend);
    double slope = 0;
    trendSlope(source, lo, hi, slope);
    p1 = TPoint(x_[start], toCoordinate(source[lo] - (lo - start) * slope));
    p2 = TPoint(x_[end], toCoordinate((end - hi) * slope + source[hi]));
    return true;
}

void quotes::regressionOver(int first, int last, int projection, int& maxDeviation, TPoint& p1, TPoint& p2) const
{
    std::vector<int> mids;
    for (int i = first; i <= last; ++i)
        mids.push_back(static_cast<int>((static_cast<long long>(high_[i]) + low_[i]) / 2));
    maxDeviation = 0;
    double slope = 0, intercept = 0;
    // The fit runs on positions 0..last - first, so intercept is the line's value at bar first and
    // slope is per bar.
    leastSquares(mids, 0, last - first, slope, intercept);
    for (int i = first; i <= last; ++i) {
        const double line = (i - first) * slope + intercept;
        maxDeviation = std::max({maxDeviation, std::abs(toCoordinate(high_[i] - line)), std::abs(toCoordinate(low_[i] - line))});
    }
    p2 = TPoint(x_[projection], toCoordinate((projection - first) * slope + intercept));
    p1 = TPoint(x_[first], toCoordinate(intercept));
    // The spacing is the x distance per bar, and b0 is the bar at or just past x 0; e.g. x of
    // first -30 and a projection 10 bars on at x 170 give spacing 20 and b0 = projection - 8, two
    // bars after first.
    if (x_[first] < 0 && projection != first) {
        // The first bar lies left of the pane: start at the pane's left edge.
        const int spacing = (x_[projection] - x_[first]) / (projection - first);
        if (spacing != 0) {
            const int b0 = projection - x_[projection] / spacing;
            p1 = TPoint(0, toCoordinate((b0 - first) * slope + intercept));
        }
    }
}

void quotes::rescaleValues(std::vector<int>& values, double newScale, double oldScale, int newOffset, int oldOffset)
{
    for (int& value : values) {
        // Undoes the old mapping to get the price, then applies the new one: v 500, oldOffset 100,
        // oldScale 2 give price 300; newScale 3 and newOffset 50 then give 850.
        const double price = (value + static_cast<double>(oldOffset)) / oldScale;
        value = toCoordinate(newScale * price - newOffset);
    }
}

void quotes::rescale(double newScale, double oldScale, int newOffset, int oldOffset)
{
    for (std::vector<int>* v : {&high_, &low_, &open_, &close_, &volume_})
        rescaleValues(*v, newScale, oldScale, newOffset, oldOffset);
}
