#pragma once
// Points, sizes and rectangles with the Win32 meaning: a rectangle holds
// left and top, and excludes right and bottom.

#include <algorithm>
#include <cstdint>

struct TPoint {
    int x = 0;
    int y = 0;
    TPoint() = default;
    TPoint(int px, int py) : x(px), y(py) {}
    friend bool operator==(const TPoint&, const TPoint&) = default;
    TPoint operator+(const TPoint& o) const { return {x + o.x, y + o.y}; }
    TPoint operator-(const TPoint& o) const { return {x - o.x, y - o.y}; }
};

struct TSize {
    int cx = 0;
    int cy = 0;
    TSize() = default;
    TSize(int w, int h) : cx(w), cy(h) {}
    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    TRect() = default;
    TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    TRect(const TPoint& topLeft, const TSize& size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}
    friend bool operator==(const TRect&, const TRect&) = default;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    TSize Size() const { return {Width(), Height()}; }
    TPoint TopLeft() const { return {left, top}; }
    TPoint BottomRight() const { return {right, bottom}; }
    bool IsEmpty() const { return left >= right || top >= bottom; }
    bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool Contains(const TRect& r) const { return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom; }
};

// The area two rectangles share, 0 where they do not meet (wide enough for
// any two rectangles of int coordinates).
inline std::int64_t overlapArea(const TRect& a, const TRect& b)
{
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}
