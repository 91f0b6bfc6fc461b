/*
 * Implements GdiMapping and its rounding division. Every conversion scales through gdiMulDiv in
 * 64-bit arithmetic, apart from equal extents, which skip the division. viewportExt() applies the
 * isotropic correction on each call, so conversions always use the effective extent.
 */
#include "platform/base/gdimapping.h"

#include <cstdlib>
#include <limits>

int gdiMulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // A zero divisor yields 0 rather than dividing.
    if (c == 0)
        return 0;
    std::int64_t n = a * b;
    if (c < 0) {
        n = -n;
        c = -c;
    }
    // The sign is moved onto n so that c is positive. For example, 5 / 2 gives (10 + 2) / 4 = 3
    // and -5 / 2 gives -3.
    std::int64_t q = n >= 0 ? (2 * n + c) / (2 * c) : -((-2 * n + c) / (2 * c));
    if (q > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (q < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(q);
}

void GdiMapping::setMode(int mode)
{
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        return;
    mode_ = mode;
    // Only a switch to MM_TEXT resets the extents; the isotropic and anisotropic modes keep the
    // extents set before.
    if (mode == MM_TEXT) {
        windowExt_ = {1, 1};
        viewportExt_ = {1, 1};
    }
}

bool GdiMapping::setWindowExt(const TSize& extent)
{
    if (mode_ == MM_TEXT || extent.cx == 0 || extent.cy == 0)
        return false;
    windowExt_ = extent;
    return true;
}

bool GdiMapping::setViewportExt(const TSize& extent)
{
    if (mode_ == MM_TEXT || extent.cx == 0 || extent.cy == 0)
        return false;
    viewportExt_ = extent;
    return true;
}

TSize GdiMapping::viewportExt() const
{
    if (mode_ != MM_ISOTROPIC)
        return viewportExt_;
    // Compare the unit sizes |vx/wx| and |vy/wy| and shrink the larger one.
    const std::int64_t vx = std::llabs(viewportExt_.cx), vy = std::llabs(viewportExt_.cy);
    const std::int64_t wx = std::llabs(windowExt_.cx), wy = std::llabs(windowExt_.cy);
    TSize result = viewportExt_;
    // Window 100x100 with viewport 200x50: 20000 > 5000, so cx becomes 100 * 50 / 100 = 50, giving
    // 50x50. The shrunk side keeps its sign and is at least 1.
    if (vx * wy < vy * wx) {
        int cy = gdiMulDiv(wy, vx, wx);
        result.cy = (viewportExt_.cy < 0 ? -1 : 1) * (cy == 0 ? 1 : cy);
    } else if (vx * wy > vy * wx) {
        int cx = gdiMulDiv(wx, vy, wy);
        result.cx = (viewportExt_.cx < 0 ? -1 : 1) * (cx == 0 ? 1 : cx);
    }
    return result;
}

namespace {

// a * b / c as gdiMulDiv gives it; equal extents (a window painted at its
// set-up size) need no division.
int scaleExtent(std::int64_t a, int b, int c)
{
    // Equal extents leave the offset unscaled, clamped to int.
    if (b == c) {
        if (a > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        if (a < std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        return static_cast<int>(a);
    }
    return gdiMulDiv(a, b, c);
}

} // namespace

TPoint GdiMapping::toDevice(const TPoint& logical) const
{
    const TSize v = viewportExt();
    // The offset from the window origin is taken in 64 bits before scaling.
    return {scaleExtent(std::int64_t(logical.x) - windowOrg_.x, v.cx, windowExt_.cx) + viewportOrg_.x,
            scaleExtent(std::int64_t(logical.y) - windowOrg_.y, v.cy, windowExt_.cy) + viewportOrg_.y};
}

TPoint GdiMapping::toLogical(const TPoint& device) const
{
    const TSize v = viewportExt();
    return {gdiMulDiv(std::int64_t(device.x) - viewportOrg_.x, windowExt_.cx, v.cx) + windowOrg_.x,
            gdiMulDiv(std::int64_t(device.y) - viewportOrg_.y, windowExt_.cy, v.cy) + windowOrg_.y};
}

int GdiMapping::widthToDevice(int logicalWidth) const
{
    // Lengths are returned unsigned, so a flipped axis still gives a positive width.
    return std::abs(gdiMulDiv(logicalWidth, viewportExt().cx, windowExt_.cx));
}

int GdiMapping::heightToDevice(int logicalHeight) const
{
    return std::abs(gdiMulDiv(logicalHeight, viewportExt().cy, windowExt_.cy));
}

int GdiMapping::widthToLogical(int deviceWidth) const
{
    return std::abs(gdiMulDiv(deviceWidth, windowExt_.cx, viewportExt().cx));
}

int GdiMapping::heightToLogical(int deviceHeight) const
{
    return std::abs(gdiMulDiv(deviceHeight, windowExt_.cy, viewportExt().cy));
}
