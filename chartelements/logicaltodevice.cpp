#include "chartelements/logicaltodevice.h"

#include <algorithm>

LogicalToDevice::LogicalToDevice(const TDC& dc)
{
    const TPoint vo = dc.GetViewportOrg(), wo = dc.GetWindowOrg();
    const TSize ve = dc.GetViewportExt(), we = dc.GetWindowExt();
    x_ = {wo.x, ve.cx, we.cx, vo.x};
    y_ = {wo.y, ve.cy, we.cy, vo.y};
}

// A series is converted in doubles, the arithmetic convert(v) does below
// 2^52, in a loop the compiler vectorises; its least and greatest value are
// noted on the way. The conversion is monotonic in v, so when both of those
// convert in doubles without the int clamps, every value between does too.
// Otherwise the series is converted again one value at a time. The loop runs
// in blocks of fixed length, the only loops GCC vectorises at -O2, each of
// its lanes noting its own least and greatest value.
void LogicalToDevice::Axis::convert(const int* __restrict in, std::size_t count, int* __restrict out) const
{
    if (count == 0)
        return;
    const double origin = windowOrg, scale = viewportExt, divisor = windowExt;
    const auto quotient = [&](double v) { return (v - origin) * scale / divisor; };
    // int(q) + viewportOrg is an int for every q in [lowest, highest].
    constexpr std::int64_t intMin = std::numeric_limits<int>::min(), intMax = std::numeric_limits<int>::max();
    const double lowest = static_cast<double>(std::max(intMin, intMin - viewportOrg));
    const double highest = static_cast<double>(std::min(intMax, intMax - viewportOrg));

    constexpr std::size_t block = 8;
    double least[block], greatest[block];
    std::fill_n(least, block, in[0]);
    std::fill_n(greatest, block, in[0]);
    const auto convertInDouble = [&](std::size_t k, std::size_t lane) {
        const double v = in[k];
        least[lane] = v < least[lane] ? v : least[lane];
        greatest[lane] = v > greatest[lane] ? v : greatest[lane];
        // Bounded, so a value the check below rejects converts without overflow.
        const double q = quotient(v);
        const double notBelow = q > lowest ? q : lowest;
        const double bounded = notBelow < highest ? notBelow : highest;
        out[k] = static_cast<int>(bounded) + viewportOrg;
    };
    std::size_t k = 0;
    for (; k + block <= count; k += block)
        for (std::size_t lane = 0; lane < block; ++lane)
            convertInDouble(k + lane, lane);
    for (; k < count; ++k)
        convertInDouble(k, 0);

    const auto convertsInDouble = [&](double v) {
        const std::int64_t scaled = (static_cast<std::int64_t>(v) - windowOrg) * viewportExt;
        return std::llabs(scaled) < exactInDouble && quotient(v) >= lowest && quotient(v) <= highest;
    };
    if (convertsInDouble(*std::min_element(least, least + block)) &&
        convertsInDouble(*std::max_element(greatest, greatest + block)))
        return;
    for (k = 0; k < count; ++k)
        out[k] = convert(in[k]);
}

void logicalToDevice(const TDC& dc, TPoint* points, int count)
{
    if (count <= 0)
        return;
    const LogicalToDevice convert(dc);
    for (int i = 0; i < count; ++i)
        points[i] = convert(points[i]);
}

TPoint logicalToDevice(const TDC& dc, const TPoint& point)
{
    return LogicalToDevice(dc)(point);
}
