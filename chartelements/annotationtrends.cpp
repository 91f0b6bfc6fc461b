/*
 * Builds lines from three clicked bars by asking the price series for logical end points, then
 * stores them as device points in pts_, so that draw only replays segments. The regression and the
 * Raff channel share one fit, which sorts the bars and so ignores click order. The channel also
 * sets its vertical extent whenever it fits, from compute and computeExtent alike.
 */
#include "chartelements/annotationtrends.h"

#include "chartelements/quotes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Shared by linearRegression and, through its constructor, raffChannel.
const std::vector<std::string> regressionPrompts = {
    "Please click on first endpoint.", "Please click on second endpoint.", "Please click on projection endpoint."};

} // namespace

trendLine::trendLine(quotes* series, TDC* dc, TFontPtr font, TPen* pen, bool support)
    : annotation(3, false,
                 {"Please click on first support/resistance point.", "Please click on second support/resistance point.",
                  "Please click on projection point."},
                 std::move(font), pen, series, dc),
      support_(support)
{
}

std::unique_ptr<annotation> trendLine::clone() const { return std::make_unique<trendLine>(*this); }

void trendLine::compute()
{
    // With fewer than three bars pts_ keeps whatever it held.
    if (!series_ || clickBars_.size() < 3)
        return;
    // Bars 10, 20, 25 give an extension of 5. With abs, the third click may lie on either side of
    // the second.
    const int extend = std::abs(clickBars_[2] - clickBars_[1]);
    TPoint p1, p2;
    series_->trendLineThrough(clickBars_[0], clickBars_[1], support_, p1, p2, extend);
    pts_[0] = toDevicePoint(p1);
    pts_[1] = toDevicePoint(p2);
}

void trendLine::draw(TDC& dc) { drawFirstSegment(dc); }

linearRegression::linearRegression(quotes* series, TDC* dc, TFontPtr font, TPen* pen)
    : annotation(3, false, regressionPrompts, std::move(font), pen, series, dc)
{
}

std::unique_ptr<annotation> linearRegression::clone() const { return std::make_unique<linearRegression>(*this); }

bool linearRegression::fit(TPoint& p1, TPoint& p2, int& deviation) const
{
    if (!series_ || clickBars_.size() < 3)
        return false;
    std::array<int, 3> bars = {clickBars_[0], clickBars_[1], clickBars_[2]};
    // Clicks 30, 10, 20 become 10, 20, 30: a fit over 10..20, drawn to 30.
    std::sort(bars.begin(), bars.end());
    if (bars[0] == bars[1])
        return false;
    series_->regressionOver(bars[0], bars[1], bars[2], deviation, p1, p2);
    return true;
}

void linearRegression::compute()
{
    TPoint p1, p2;
    int deviation = 0;
    if (!fit(p1, p2, deviation))
        return;
    pts_[0] = toDevicePoint(p1);
    pts_[1] = toDevicePoint(p2);
}

void linearRegression::draw(TDC& dc) { drawFirstSegment(dc); }

void linearRegression::setRange(int first, int last)
{
    // Adding last twice makes the projection end at last itself. If first equals last, fit finds
    // no line.
    addBar(first);
    addBar(last);
    addBar(last);
}

void linearRegression::computeExtent()
{
    TPoint p1, p2;
    int deviation = 0;
    if (!fit(p1, p2, deviation))
        return;
    // The larger y is taken as the top, as in raffChannel::channel.
    extentTop_ = std::max(p1.y, p2.y);
    extentBottom_ = std::min(p1.y, p2.y);
}

raffChannel::raffChannel(quotes* series, TDC* dc, TFontPtr font, TPen* pen)
    : linearRegression(series, dc, std::move(font), pen)
{
}

std::unique_ptr<annotation> raffChannel::clone() const { return std::make_unique<raffChannel>(*this); }

bool raffChannel::channel(TPoint& p1, TPoint& p2, int& deviation)
{
    if (!fit(p1, p2, deviation))
        return false;
    // For example, ends at y 100 and 120 with deviation 15 give a top of 135 and a bottom of 85.
    extentTop_ = std::max(p1.y, p2.y) + deviation;
    extentBottom_ = std::min(p1.y, p2.y) - deviation;
    return true;
}

void raffChannel::compute()
{
    TPoint p1, p2;
    int d = 0;
    if (!channel(p1, p2, d))
        return;
    // Three pairs: the regression line, the parallel above, the parallel below.
    const TPoint logical[6] = {p1, p2, {p1.x, p1.y + d}, {p2.x, p2.y + d}, {p1.x, p1.y - d}, {p2.x, p2.y - d}};
    for (int i = 0; i < 6; ++i)
        pts_[i] = toDevicePoint(logical[i]);
}

void raffChannel::draw(TDC& dc)
{
    beginDraw(dc);
    for (int i = 0; i < 6; i += 2)
        drawSegment(dc, pts_[i], pts_[i + 1]);
    dc.RestoreDC(-1);
}

void raffChannel::computeExtent()
{
    TPoint p1, p2;
    int d = 0;
    // Called for its effect on the extent alone; without a fit the extent stays as before.
    channel(p1, p2, d);
}
