#pragma once
// Pixel arithmetic for one-pixel lines, shared by the contexts that draw.

#include "platform/base/gdiobjects.h"

#include <vector>

// The pixels of a line from `from` towards `to`, the end pixel excluded (so
// consecutive LineTo calls never draw a pixel twice). Empty when from == to.
std::vector<TPoint> gdiLinePixels(const TPoint& from, const TPoint& to);

// The on/off run lengths, in pixels, of a one-pixel pen style, starting with
// an "on" run; empty for a solid pen.
const std::vector<int>& gdiStylePattern(UINT style);

// Whether pixel number `index` of a line is drawn in the pen colour (true) or
// is a gap (false), under `pattern`.
bool gdiStyleOn(const std::vector<int>& pattern, int index);
