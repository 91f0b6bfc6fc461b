/*
 * GoogleTest picks up these PrintTo overloads, so failed expectations on points, sizes and
 * rectangles print their coordinates instead of raw bytes.
 */
#pragma once
// Readable failure messages for points, sizes and rectangles.

#include "platform/base/geometry.h"

#include <ostream>

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const TSize& s, std::ostream* os) { *os << s.cx << " x " << s.cy; }
inline void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "[" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
