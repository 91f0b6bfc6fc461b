#include "chartelements/logicaltodevice.h"

LogicalToDevice::LogicalToDevice(const TDC& dc)
{
    const TPoint vo = dc.GetViewportOrg(), wo = dc.GetWindowOrg();
    const TSize ve = dc.GetViewportExt(), we = dc.GetWindowExt();
    x_ = {wo.x, ve.cx, we.cx, vo.x};
    y_ = {wo.y, ve.cy, we.cy, vo.y};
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
