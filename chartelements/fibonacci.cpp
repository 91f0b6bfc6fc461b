/*
 * Implements the trough-peak annotations. compute lets troughAndPeak place the two anchors, and
 * the right-edge kinds also turn the logical right edge into a device x. Each draw opens with
 * beginDraw and closes with RestoreDC(-1). The fans draw lines to the right edge whose slopes are
 * ratios of the anchor slope, the retracement draws labelled horizontal levels, and the arc draws
 * half circles.
 */
#include "chartelements/fibonacci.h"

#include "chartelements/coordinate.h"
#include "chartelements/logicaltodevice.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const std::string troughPrompt = "Please click on trough.";

// The largest n with n * n <= value.
int integerSquareRoot(std::int64_t value)
{
    // The double root can be one off for large values, so both loops correct it; for 24 the result
    // is 4, as 25 exceeds 24.
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value)
        --root;
    while ((root + 1) * (root + 1) <= value)
        ++root;
    return static_cast<int>(root);
}

} // namespace

fibonacciArc::fibonacciArc(quotes* series, TDC* dc, TFontPtr font, TPen* pen)
    : annotation(2, false, {troughPrompt, "Please click on peak.   "}, std::move(font), pen, series, dc)
{
}

std::unique_ptr<annotation> fibonacciArc::clone() const { return std::make_unique<fibonacciArc>(*this); }

void fibonacciArc::compute() { troughAndPeak(pts_[0], pts_[1]); }

void fibonacciArc::draw(TDC& dc)
{
    beginDraw(dc);
    drawSegment(dc, pts_[0], pts_[1]);
    // 64-bit differences keep the squares from overflowing: a 50000 pixel span squared is past the
    // int range.
    const std::int64_t dx = pts_[1].x - pts_[0].x, dy = pts_[1].y - pts_[0].y;
    const int length = integerSquareRoot(dx * dx + dy * dy);
    const TPoint centre = pts_[0].y < pts_[1].y ? pts_[0] : pts_[1];
    for (double ratio : {0.382, 0.5, 0.618}) {
        // A length of 200 gives radii 76, 100 and 123, each truncated.
        const int e = toCoordinate(length * ratio);
        // Counter-clockwise from the left end to the right end: the lower half.
        dc.Arc(centre.x - e, centre.y - e, centre.x + e, centre.y + e, centre.x - e, centre.y, centre.x + e, centre.y);
    }
    dc.RestoreDC(-1);
}

rightEdgeAnnotation::rightEdgeAnnotation(std::vector<std::string> prompts, quotes* series, TDC* dc, TFontPtr font,
                                         TPen* pen, int rightEdgeX)
    : annotation(2, false, std::move(prompts), std::move(font), pen, series, dc), rightEdgeX_(rightEdgeX)
{
}

void rightEdgeAnnotation::compute()
{
    // When troughAndPeak fails, the right edge keeps its previous device x, which is 0 before any
    // success.
    if (troughAndPeak(pts_[0], pts_[1]))
        rightEdgeDevX_ = toDevicePoint(TPoint(rightEdgeX_, 0)).x;
}

bool rightEdgeAnnotation::anchors(TPoint& left, TPoint& right) const
{
    const bool firstIsLeft = pts_[0].x < pts_[1].x;
    left = firstIsLeft ? pts_[0] : pts_[1];
    right = firstIsLeft ? pts_[1] : pts_[0];
    return left.x != right.x;
}

fanAnnotation::fanAnnotation(std::vector<std::string> prompts, quotes* series, TDC* dc, TFontPtr font, TPen* pen,
                             int rightEdgeX, std::vector<double> ratios)
    : rightEdgeAnnotation(std::move(prompts), series, dc, std::move(font), pen, rightEdgeX), ratios_(std::move(ratios))
{
}

void fanAnnotation::draw(TDC& dc)
{
    beginDraw(dc);
    drawSegment(dc, pts_[0], pts_[1]);
    TPoint left, right;
    // Anchors in one pixel column give no slope: only the base line is drawn.
    if (anchors(left, right)) {
        for (double ratio : ratios_) {
            // Left (100, 300), right (200, 200) and ratio 0.5 give slope -0.5; with the right edge
            // at 400 the line ends at y 150.
            const double slope = (right.y - left.y) * ratio / (right.x - left.x);
            drawSegment(dc, left, TPoint(rightEdgeDevX_, toCoordinate((rightEdgeDevX_ - left.x) * slope + left.y)));
        }
    }
    dc.RestoreDC(-1);
}

void fanAnnotation::computeExtent()
{
    // Anchors in one column would divide by zero below, so the extent is left as it was.
    if (!troughAndPeak(pts_[0], pts_[1]) || pts_[0].x == pts_[1].x)
        return;
    rightEdgeDevX_ = toDevicePoint(TPoint(rightEdgeX_, 0)).x;
    const double slope = (pts_[1].y - pts_[0].y) * ratios_.back() / (pts_[1].x - pts_[0].x);
    // Only y is kept; the x just forms a point for the conversion.
    TPoint top(pts_[0].x, toCoordinate((rightEdgeDevX_ - pts_[0].x) * slope + pts_[0].y));
    // Without a device context the y stays in device units.
    if (dc_)
        dc_->DPtoLP(&top);
    extentTop_ = top.y;
    extentBottom_ = -1000;
}

fibonacciFan::fibonacciFan(quotes* series, TDC* dc, TFontPtr font, TPen* pen, int rightEdgeX)
    : fanAnnotation({troughPrompt, "Please click on peak.    "}, series, dc, std::move(font), pen, rightEdgeX,
                    {0.382, 0.5, 0.618})
{
}

std::unique_ptr<annotation> fibonacciFan::clone() const { return std::make_unique<fibonacciFan>(*this); }

speedResistance::speedResistance(quotes* series, TDC* dc, TFontPtr font, TPen* pen, int rightEdgeX)
    : fanAnnotation({troughPrompt, "Please click on peak.    "}, series, dc, std::move(font), pen, rightEdgeX,
                    {0.333, 0.667})
{
}

std::unique_ptr<annotation> speedResistance::clone() const { return std::make_unique<speedResistance>(*this); }

fibonacciRetracement::fibonacciRetracement(quotes* series, TDC* dc, TFontPtr font, TPen* pen, int rightEdgeX)
    : rightEdgeAnnotation({troughPrompt, "Please click on peak.   "}, series, dc, std::move(font), pen, rightEdgeX)
{
}

std::unique_ptr<annotation> fibonacciRetracement::clone() const
{
    return std::make_unique<fibonacciRetracement>(*this);
}

void fibonacciRetracement::draw(TDC& dc)
{
    beginDraw(dc);
    drawSegment(dc, pts_[0], pts_[1]);
    TPoint left, right;
    // Only the order by x is needed here, so a single column still draws its levels.
    anchors(left, right);
    const int height = std::abs(right.y - left.y);
    dc.SetTextAlign(TA_BASELINE);
    if (font_)
        dc.SelectObject(*font_);
    for (double ratio : {0.0, 0.236, 0.382, 0.5, 0.618, 1.0, 1.618, 2.618, 4.236}) {
        char label[32];
        // 0.618 prints as 61.8% with one leading blank, the number padded to five characters.
        std::snprintf(label, sizeof label, "%5.1f%%", ratio * 100);
        // Anchors at y 300 and 200 give height 100, so 61.8% lies at 261 and 161.8% at 361.
        const int y = toCoordinate(height * ratio + right.y);
        dc.TextOut(left.x, y, label);
        drawSegment(dc, TPoint(left.x, y), TPoint(rightEdgeDevX_, y));
    }
    dc.RestoreDC(-1);
}
