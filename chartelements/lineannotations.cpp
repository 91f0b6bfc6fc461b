/*
 * Implements the three click-placed annotations. Each keeps its clicks in clickPoints_ and lays
 * them into pts_: compute copies them unchanged, while toDevice copies them and then converts them
 * with the context's mapping. Draw renders only from pts_, so compute or toDevice must run first.
 * The horizontal line takes the first point's y for its second end, and the label draws its text
 * at its first point.
 */
#include "chartelements/lineannotations.h"

#include "chartelements/coordinate.h"
#include "chartelements/logicaltodevice.h"

#include <algorithm>

namespace {

// Copies up to maxPoints click points into the geometry.
int copyClicks(const std::vector<TPoint>& clicks, std::array<TPoint, annotation::maxPoints>& pts)
{
    // Clicks beyond maxPoints are dropped; the returned count says how many leading entries of
    // pts_ are now valid.
    const int count = std::min(static_cast<int>(clicks.size()), annotation::maxPoints);
    std::copy_n(clicks.begin(), count, pts.begin());
    return count;
}

} // namespace

line::line(TFontPtr font, TPen* pen)
    : annotation(3, true,
                 {"Please click on first endpoint.", "Please click on second endpoint.",
                  "Please click on projection point."},
                 std::move(font), pen)
{
}

line::line(const TPoint& from, const TPoint& to, TPen* pen) : annotation(3, true, {}, nullptr, pen)
{
    // Only two points, so draw takes the plain segment branch instead of projecting to a third
    // point.
    clickPoints_ = {from, to};
}

std::unique_ptr<annotation> line::clone() const { return std::make_unique<line>(*this); }

void line::compute() { copyClicks(clickPoints_, pts_); }

void line::toDevice(TDC& dc)
{
    // Converts only as many points as copyClicks laid down, e.g. two for a segment.
    logicalToDevice(dc, pts_.data(), copyClicks(clickPoints_, pts_));
}

void line::draw(TDC& dc)
{
    beginDraw(dc);
    const TPoint& p0 = pts_[0];
    dc.MoveTo(p0);
    if (clickPoints_.size() >= 3) {
        const TPoint& p1 = pts_[1];
        const TPoint& p2 = pts_[2];
        if (p1.x == p0.x) {
            // No slope: the first two points are one above the other, so the
            // line runs straight up or down to the projection point's height.
            dc.LineTo(p0.x, p2.y);
        } else {
            // Extends the first-to-second direction to the projection point's x; e.g. p0 (0,0), p1
            // (10,5) and p2.x = 30 give slope 0.5 and an end at (30, 15).
            const double slope = static_cast<double>(p1.y - p0.y) / (p1.x - p0.x);
            dc.LineTo(p2.x, toCoordinate((p2.x - p0.x) * slope + p0.y));
        }
    } else {
        dc.LineTo(pts_[1]);
    }
    dc.RestoreDC(-1);
}

HLine::HLine(TFontPtr font, TPen* pen)
    : annotation(2, true, {"Please click on first endpoint.", "Please click on second endpoint."}, std::move(font),
                 pen)
{
}

std::unique_ptr<annotation> HLine::clone() const { return std::make_unique<HLine>(*this); }

void HLine::placeEnds()
{
    // With fewer than two clicks pts_ keeps its previous contents.
    if (clickPoints_.size() < 2)
        return;
    pts_[0] = clickPoints_[0];
    // Only the x of the second click is used, so the line stays horizontal whatever height the
    // second click had.
    pts_[1] = TPoint(clickPoints_[1].x, clickPoints_[0].y);
}

void HLine::compute() { placeEnds(); }

void HLine::toDevice(TDC& dc)
{
    placeEnds();
    logicalToDevice(dc, pts_.data(), 2);
}

void HLine::draw(TDC& dc) { drawFirstSegment(dc); }

text::text(UINT textAlign, TFontPtr font)
    : annotation(2, true, {"Please click on text position."}, std::move(font), nullptr), textAlign_(textAlign)
{
}

text::text(std::string label, const TPoint& position, UINT textAlign, TFontPtr font)
    : annotation(2, true, {}, std::move(font), nullptr), textAlign_(textAlign), text_(std::move(label))
{
    clickPoints_ = {position};
}

std::unique_ptr<annotation> text::clone() const { return std::make_unique<text>(*this); }

void text::setPen(TPen*) {}

// True after at least one step, the position click, has been counted in clicksDone_.
bool text::needsText() const { return clicksDone_ > 0; }

void text::setText(std::string label)
{
    text_ = std::move(label);
    // The text counts as one more step after the position click.
    ++clicksDone_;
}

void text::compute()
{
    // Before the position click pts_[0] keeps whatever it held.
    if (!clickPoints_.empty())
        pts_[0] = clickPoints_[0];
}

void text::toDevice(TDC& dc)
{
    if (!clickPoints_.empty())
        pts_[0] = logicalToDevice(dc, clickPoints_[0]);
}

void text::draw(TDC& dc)
{
    dc.SaveDC();
    if (font_)
        dc.SelectObject(*font_);
    dc.SetTextAlign(textAlign_);
    dc.TextOut(pts_[0], text_);
    dc.RestoreDC(-1);
}
