#include "chartelements/logicaltodevice.h"

#include <cstdint>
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

int convert(int v, int windowOrg, int viewportExt, int windowExt, int viewportOrg)
{
    const std::int64_t scaled = (std::int64_t(v) - windowOrg) * viewportExt;
    return clampToInt(scaled / windowExt + viewportOrg);
}

} // namespace

void logicalToDevice(const TDC& dc, TPoint* points, int count)
{
    if (count <= 0)
        return;
    const TPoint vo = dc.GetViewportOrg(), wo = dc.GetWindowOrg();
    const TSize ve = dc.GetViewportExt(), we = dc.GetWindowExt();
    for (int i = 0; i < count; ++i) {
        points[i].x = convert(points[i].x, wo.x, ve.cx, we.cx, vo.x);
        points[i].y = convert(points[i].y, wo.y, ve.cy, we.cy, vo.y);
    }
}

TPoint logicalToDevice(const TDC& dc, const TPoint& point)
{
    TPoint p = point;
    logicalToDevice(dc, &p, 1);
    return p;
}
