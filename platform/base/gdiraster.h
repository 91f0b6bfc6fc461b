#pragma once
// Pixel arithmetic for one-pixel lines and curves, shared by the contexts that
// draw: Bresenham lines, the pen style patterns and the outline of ellipses
// and arcs as a chain of such lines, so a styled curve keeps one pattern along
// its whole length.

#include "platform/base/gdiobjects.h"

#include <vector>

// The pixels of a line from `from` towards `to`, the end pixel excluded (so
// consecutive LineTo calls never draw a pixel twice). Empty when from == to.
std::vector<TPoint> gdiLinePixels(const TPoint& from, const TPoint& to);

// The on/off run lengths, in pixels, of a one-pixel pen style, starting with
// an "on" run; empty for a solid pen.
const std::vector<int>& gdiStylePattern(UINT style);

// Every style pattern repeats after this many pixels, so a position in a
// pattern can be kept modulo it whatever pen is selected next.
constexpr int kGdiStylePeriod = 24;

// Whether pixel number `index` of a line is drawn in the pen colour (true) or
// is a gap (false), under `pattern`.
bool gdiStyleOn(const std::vector<int>& pattern, int index);

// The pattern position after a line from `from` to `to` that began at
// `position`: the pattern runs on along consecutive lines as a cosmetic pen's
// does, one step per pixel laid.
int gdiStyleAfterLine(int position, const TPoint& from, const TPoint& to);

// The outline of the ellipse that fills the device box (right and bottom
// excluded), as the vertices of a closed polyline in counter-clockwise order,
// first and last vertex the same.
std::vector<TPoint> gdiEllipseVertices(const TRect& box);

// The part of that outline counter-clockwise (as seen on the device) from the
// ray of the box centre towards `start` to the ray towards `end`, as an open
// polyline; equal rays give the whole ellipse.
std::vector<TPoint> gdiArcVertices(const TRect& box, const TPoint& start, const TPoint& end);

// The pixels of a polyline, segment after segment, each end pixel excluded as
// in gdiLinePixels.
std::vector<TPoint> gdiPolylinePixels(const std::vector<TPoint>& vertices);
