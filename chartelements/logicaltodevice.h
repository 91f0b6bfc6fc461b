#pragma once
// Converts the logical points of a chart element to device points of a pane
// context: x' = (x - window origin x) * viewport extent x / window extent x
// + viewport origin x, likewise for y, in integers truncating toward zero
// (unlike LPtoDP, which rounds). Nothing happens when count <= 0.

#include "platform/base/gdidc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

void logicalToDevice(const TDC& dc, TPoint* points, int count);
TPoint logicalToDevice(const TDC& dc, const TPoint& point);

// The same conversion with the context's mapping read once, for laying out
// many points; x and y convert one coordinate each.
class LogicalToDevice {
public:
    // The identity, until a context's mapping is read.
    LogicalToDevice() = default;
    explicit LogicalToDevice(const TDC& dc);
    int x(int v) const { return x_.convert(v); }
    int y(int v) const { return y_.convert(v); }
    TPoint operator()(const TPoint& p) const { return {x(p.x), y(p.y)}; }
    // out[k] = x(in[k]) (or y) for k < count, for laying out a whole series;
    // in and out must not overlap.
    void x(const int* in, std::size_t count, int* out) const { x_.convert(in, count, out); }
    void y(const int* in, std::size_t count, int* out) const { y_.convert(in, count, out); }

private:
    struct Axis {
        int windowOrg = 0, viewportExt = 1, windowExt = 1, viewportOrg = 0;
        // Below 2^52 the quotient of doubles truncates to the integer
        // quotient (its rounding error stays under half the distance to the
        // next integer), and a double division costs a fraction of a 64-bit one.
        static constexpr std::int64_t exactInDouble = std::int64_t{1} << 52;
        int convert(int v) const;
        void convert(const int* in, std::size_t count, int* out) const;
    };
    Axis x_, y_;
};

// Inline: a chart's layout converts every point of every series here.
inline int LogicalToDevice::Axis::convert(int v) const
{
    const std::int64_t scaled = (std::int64_t(v) - windowOrg) * viewportExt;
    const std::int64_t quotient = std::llabs(scaled) < exactInDouble
                                      ? static_cast<std::int64_t>(static_cast<double>(scaled) / windowExt)
                                      : scaled / windowExt;
    const std::int64_t device = quotient + viewportOrg;
    if (device > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (device < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(device);
}
