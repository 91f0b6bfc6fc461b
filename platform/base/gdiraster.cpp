#include "platform/base/gdiraster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

GdiLineWalk::GdiLineWalk(const TPoint& from, const TPoint& to, const TRect& visible)
{
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = std::llabs(static_cast<long long>(to.y) - from.y);
    steep_ = dy > dx;
    const long long major = steep_ ? dy : dx, minor = steep_ ? dx : dy;
    alongFrom_ = steep_ ? from.y : from.x;
    acrossFrom_ = steep_ ? from.x : from.y;
    stepAlong_ = (steep_ ? to.y >= from.y : to.x >= from.x) ? 1 : -1;
    stepAcross_ = (steep_ ? to.x >= from.x : to.y >= from.y) ? 1 : -1;
    // Visible coordinates, inclusive, along and across the major axis.
    const long long alongLow = steep_ ? visible.top : visible.left;
    const long long alongHigh = (steep_ ? visible.bottom : visible.right) - 1;
    acrossLow_ = steep_ ? visible.left : visible.top;
    acrossHigh_ = (steep_ ? visible.right : visible.bottom) - 1;

    // Pixel i lies at alongFrom + i * stepAlong; keep the i inside the visible band.
    firstStep_ = std::max(stepAlong_ > 0 ? alongLow - alongFrom_ : alongFrom_ - alongHigh, 0LL);
    lastStep_ = std::min(stepAlong_ > 0 ? alongHigh - alongFrom_ : alongFrom_ - alongLow, major - 1);
    if (firstStep_ > lastStep_)
        return;
    // Bresenham's error term starts at 2 * minor - major and steps while
    // positive, so the minor steps taken before pixel i are
    // (2 * i * minor + major - 1) / (2 * major): found once in closed form
    // (more than 64 bits on lines longer than 2^31 pixels), then carried on
    // as quotient and remainder, at most one step per pixel.
    twoMajor_ = 2 * major;
    twoMinor_ = 2 * minor;
    remainder_ = major - 1; // at the first pixel of the line
    if (firstStep_ > 0) {
        const __int128 numerator = static_cast<__int128>(twoMinor_) * firstStep_ + major - 1;
        minorSteps_ = static_cast<long long>(numerator / twoMajor_);
        remainder_ = static_cast<long long>(numerator % twoMajor_);
    }
}

long long gdiAppendLinePixels(const TPoint& from, const TPoint& to, const TRect& visible, std::vector<TPoint>& pixels)
{
    const GdiLineWalk line(from, to, visible);
    // Room for every pixel of the band made at once (growing geometrically),
    // so that the walk, run once per pixel of every line drawn, never moves them.
    const size_t need = pixels.size() + static_cast<size_t>(line.bound());
    if (pixels.capacity() < need)
        pixels.reserve(std::max(need, 2 * pixels.capacity()));
    return line.walk([&](long long, int x, int y) { pixels.emplace_back(x, y); });
}

GdiLineRun gdiLinePixels(const TPoint& from, const TPoint& to, const TRect& visible)
{
    GdiLineRun run;
    run.first = gdiAppendLinePixels(from, to, visible, run.pixels);
    return run;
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

std::uint32_t gdiStyleMask(UINT style)
{
    static const auto masks = [] {
        std::array<std::uint32_t, PS_DASHDOTDOT + 2> result{};
        for (UINT s = 0; s < result.size(); ++s)
            for (int k = 0; k < kGdiStylePeriod; ++k)
                if (gdiStyleOn(gdiStylePattern(s), k))
                    result[s] |= std::uint32_t{1} << k;
        return result;
    }();
    // Every style past the named patterns draws solid.
    return masks[std::min<size_t>(style, masks.size() - 1)];
}

bool gdiStyleOn(const std::vector<int>& pattern, long long index)
{
    if (pattern.empty())
        return true;
    int period = 0;
    for (int run : pattern)
        period += run;
    auto position = static_cast<int>(index % period);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (position < pattern[i])
            return i % 2 == 0;
        position -= pattern[i];
    }
    return true;
}

int gdiStyleAfterLine(int position, const TPoint& from, const TPoint& to)
{
    const long long laid = std::max(std::llabs(static_cast<long long>(to.x) - from.x),
                                    std::llabs(static_cast<long long>(to.y) - from.y));
    return static_cast<int>((position + laid) % kGdiStylePeriod);
}

int gdiStyleAfterChain(int position, const TPoint* vertices, size_t count)
{
    // Summed first and reduced once: one division for the whole chain.
    constexpr long long reduceAbove = 1LL << 40;
    long long laid = position;
    for (size_t i = 0; i + 1 < count; ++i) {
        laid += std::max(std::llabs(static_cast<long long>(vertices[i + 1].x) - vertices[i].x),
                         std::llabs(static_cast<long long>(vertices[i + 1].y) - vertices[i].y));
        if (laid > reduceAbove)
            laid %= kGdiStylePeriod;
    }
    return static_cast<int>(laid % kGdiStylePeriod);
}

namespace {

// The ellipse inscribed in a device box, centred between pixel centres where
// the box has an even size, so that its outline touches the first and the
// last column and row of the box.
struct BoxEllipse {
    double cx, cy, rx, ry;

    explicit BoxEllipse(const TRect& box)
        : cx((box.left + box.right - 1) / 2.0), cy((box.top + box.bottom - 1) / 2.0),
          rx(std::max(box.right - box.left - 1, 0) / 2.0), ry(std::max(box.bottom - box.top - 1, 0) / 2.0)
    {
    }

    // The eccentric angle of the point where the ray towards p meets the
    // ellipse, counter-clockwise on the device (y grows downward).
    double angleTowards(const TPoint& p) const { return std::atan2((cy - p.y) * rx, (p.x - cx) * ry); }

    TPoint at(double angle) const
    {
        return {static_cast<int>(std::floor(cx + rx * std::cos(angle) + 0.5)),
                static_cast<int>(std::floor(cy - ry * std::sin(angle) + 0.5))};
    }

    // Vertices at most a pixel apart along `span` radians from `start`.
    std::vector<TPoint> vertices(double start, double span) const
    {
        // No step is longer than a pixel along either axis, so rounded
        // vertices are neighbouring pixels; the cap keeps a huge box from
        // costing more than a long polyline.
        const double wanted = std::ceil(std::max(rx, ry) * span);
        const int steps = static_cast<int>(std::clamp(wanted, 4.0, 65536.0));
        std::vector<TPoint> result;
        result.reserve(static_cast<size_t>(steps) + 1);
        for (int k = 0; k <= steps; ++k) {
            const TPoint p = at(start + span * k / steps);
            if (result.empty() || result.back() != p)
                result.push_back(p);
        }
        return result;
    }
};

} // namespace

std::vector<TPoint> gdiEllipseVertices(const TRect& box)
{
    std::vector<TPoint> result = BoxEllipse(box).vertices(0, 2 * std::numbers::pi);
    if (result.back() != result.front())
        result.push_back(result.front()); // closed, whatever the rounding of the last step
    return result;
}

std::vector<TPoint> gdiArcVertices(const TRect& box, const TPoint& start, const TPoint& end)
{
    const BoxEllipse ellipse(box);
    const double from = ellipse.angleTowards(start);
    double span = ellipse.angleTowards(end) - from;
    if (span <= 0)
        span += 2 * std::numbers::pi; // equal rays draw the whole ellipse
    return ellipse.vertices(from, span);
}
