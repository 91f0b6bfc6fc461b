#include "platform/base/gdiraster.h"

#include <cstdlib>

std::vector<TPoint> gdiLinePixels(const TPoint& from, const TPoint& to)
{
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    const bool steep = dy > dx;
    // Bresenham along the major axis; the minor coordinate steps when the error passes zero.
    long long x = from.x, y = from.y;
    long long& along = steep ? y : x;
    long long& across = steep ? x : y;
    const int stepAlong = (steep ? to.y >= from.y : to.x >= from.x) ? 1 : -1;
    const int stepAcross = (steep ? to.x >= from.x : to.y >= from.y) ? 1 : -1;
    const long long major = steep ? dy : dx, minor = steep ? dx : dy;
    std::vector<TPoint> pixels;
    pixels.reserve(static_cast<size_t>(major));
    long long error = 2 * minor - major;
    for (long long i = 0; i < major; ++i) {
        pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
        if (error > 0) {
            across += stepAcross;
            error -= 2 * major;
        }
        error += 2 * minor;
        along += stepAlong;
    }
    return pixels;
}

const std::vector<int>& gdiStylePattern(UINT style)
{
    static const std::vector<int> solid;
    static const std::vector<int> dash{18, 6};
    static const std::vector<int> dot{3, 3};
    static const std::vector<int> dashDot{9, 6, 3, 6};
    static const std::vector<int> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return solid;
    }
}

bool gdiStyleOn(const std::vector<int>& pattern, int index)
{
    if (pattern.empty())
        return true;
    int period = 0;
    for (int run : pattern)
        period += run;
    int position = index % period;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (position < pattern[i])
            return i % 2 == 0;
        position -= pattern[i];
    }
    return true;
}
