#include "platform/base/gdiraster.h"

#include <cstdlib>

std::vector<TPoint> gdiLinePixels(const TPoint& from, const TPoint& to)
{
    std::vector<TPoint> pixels;
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    const int sx = to.x >= from.x ? 1 : -1;
    const int sy = to.y >= from.y ? 1 : -1;
    const long long steps = dx > dy ? dx : dy;
    pixels.reserve(static_cast<size_t>(steps));
    long long x = from.x, y = from.y;
    if (dx >= dy) {
        long long error = 2 * dy - dx;
        for (long long i = 0; i < steps; ++i) {
            pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
            if (error > 0) {
                y += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
            x += sx;
        }
    } else {
        long long error = 2 * dx - dy;
        for (long long i = 0; i < steps; ++i) {
            pixels.emplace_back(static_cast<int>(x), static_cast<int>(y));
            if (error > 0) {
                x += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += sy;
        }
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
