#include "chartelements/logicaltodevice.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

int clampToInt(std::int64_t v)
{
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace

LogicalToDevice::LogicalToDevice(const TDC& dc)
{
    const TPoint vo = dc.GetViewportOrg(), wo = dc.GetWindowOrg();
    const TSize ve = dc.GetViewportExt(), we = dc.GetWindowExt();
    x_ = {wo.x, ve.cx, we.cx, vo.x};
    y_ = {wo.y, ve.cy, we.cy, vo.y};
}

int LogicalToDevice::Axis::convert(int v) const
{
    const std::int64_t scaled = (std::int64_t(v) - windowOrg) * viewportExt;
    // Below 2^52 the quotient of doubles truncates to the integer quotient
    // (its rounding error stays under half the distance to the next
    // integer), and a double division costs a fraction of a 64-bit one.
    constexpr std::int64_t exactInDouble = std::int64_t{1} << 52;
    const std::int64_t quotient = std::llabs(scaled) < exactInDouble
                                      ? static_cast<std::int64_t>(static_cast<double>(scaled) / windowExt)
                                      : scaled / windowExt;
    return clampToInt(quotient + viewportOrg);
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
