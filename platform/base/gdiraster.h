#pragma once
// Pixel arithmetic for one-pixel lines and curves, shared by the contexts that
// draw: Bresenham lines, the pen style patterns and the outline of ellipses
// and arcs as a chain of such lines, so a styled curve keeps one pattern along
// its whole length.

#include "platform/base/gdiobjects.h"

#include <cstdint>
#include <vector>

// The pixels of a line from `from` towards `to` that fall inside `visible`
// (right and bottom excluded), the end pixel excluded so that consecutive
// LineTo calls never draw a pixel twice. They are consecutive pixels of the
// whole line, `first` the number of the first of them along it, so a pen
// pattern lies on them as on the whole line. The work is bounded by the size
// of `visible`, however long the line.
//
// GdiLineWalk sets a line up once (Bresenham's arithmetic at its first
// visible pixel, found in closed form) and walks those pixels in order,
// handing each to a visitor: a list gathers them, an image lays them at once.
class GdiLineWalk {
public:
    GdiLineWalk(const TPoint& from, const TPoint& to, const TRect& visible);
    // No more pixels than this are visible: those in the visible band along
    // the line's major axis.
    long long bound() const { return firstStep_ <= lastStep_ ? lastStep_ - firstStep_ + 1 : 0; }
    // Calls visit(index, x, y) for each visible pixel in order, index being
    // its number along the whole line; returns the number of the first (0
    // when none is visible).
    template <class Visit> long long walk(Visit&& visit) const;

private:
    template <bool Steep, class Visit> long long walkBand(Visit& visit) const;

    bool steep_ = false;
    int stepAlong_ = 1, stepAcross_ = 1;
    long long alongFrom_ = 0, acrossFrom_ = 0;
    long long acrossLow_ = 0, acrossHigh_ = -1;
    long long firstStep_ = 0, lastStep_ = -1;
    long long twoMajor_ = 0, twoMinor_ = 0;
    long long minorSteps_ = 0, remainder_ = 0; // at the first pixel of the band
};

template <class Visit> long long GdiLineWalk::walk(Visit&& visit) const
{
    return steep_ ? walkBand<true>(visit) : walkBand<false>(visit);
}

template <bool Steep, class Visit> long long GdiLineWalk::walkBand(Visit& visit) const
{
    // Both coordinates carried on from pixel to pixel, x and y known apart
    // at compile time, so that a visitor's address arithmetic steps too.
    long long along = alongFrom_ + firstStep_ * stepAlong_;
    long long across = acrossFrom_ + stepAcross_ * minorSteps_;
    long long remainder = remainder_;
    long long first = -1;
    for (long long i = firstStep_; i <= lastStep_; ++i, along += stepAlong_) {
        if (across >= acrossLow_ && across <= acrossHigh_) {
            if (first < 0)
                first = i;
            visit(i, static_cast<int>(Steep ? across : along), static_cast<int>(Steep ? along : across));
        }
        remainder += twoMinor_;
        if (remainder >= twoMajor_) {
            remainder -= twoMajor_;
            across += stepAcross_;
        }
    }
    return first < 0 ? 0 : first;
}

struct GdiLineRun {
    long long first = 0;
    std::vector<TPoint> pixels;
};
GdiLineRun gdiLinePixels(const TPoint& from, const TPoint& to, const TRect& visible);
// The same pixels appended to `pixels`, without allocating once `pixels` has
// room; returns the number of the first of them along the line (0 when none
// is visible).
long long gdiAppendLinePixels(const TPoint& from, const TPoint& to, const TRect& visible, std::vector<TPoint>& pixels);

// The on/off run lengths, in pixels, of a one-pixel pen style, starting with
// an "on" run; empty for a solid pen.
const std::vector<int>& gdiStylePattern(UINT style);

// Every style pattern repeats after this many pixels, so a position in a
// pattern can be kept modulo it whatever pen is selected next.
constexpr int kGdiStylePeriod = 24;

// The pattern over one common period: bit k is set when pixel k of the
// period is drawn in the pen colour (every bit for a solid pen).
std::uint32_t gdiStyleMask(UINT style);

// Whether pixel number `index` of a line is drawn in the pen colour (true) or
// is a gap (false), under `pattern`.
bool gdiStyleOn(const std::vector<int>& pattern, long long index);

// The pattern position after a line from `from` to `to` that began at
// `position`: the pattern runs on along consecutive lines as a cosmetic pen's
// does, one step per pixel laid.
int gdiStyleAfterLine(int position, const TPoint& from, const TPoint& to);
// The same after the lines through `count` vertices in turn.
int gdiStyleAfterChain(int position, const TPoint* vertices, size_t count);

// The outline of the ellipse that fills the device box (right and bottom
// excluded), as the vertices of a closed polyline in counter-clockwise order,
// first and last vertex the same. Up to a very large box the vertices are
// neighbouring pixels, so the outline is its own pixels.
std::vector<TPoint> gdiEllipseVertices(const TRect& box);

// The part of that outline counter-clockwise (as seen on the device) from the
// ray of the box centre towards `start` to the ray towards `end`, as an open
// polyline; equal rays give the whole ellipse.
std::vector<TPoint> gdiArcVertices(const TRect& box, const TPoint& start, const TPoint& end);
