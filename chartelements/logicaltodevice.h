#pragma once
// Converts the logical points of a chart element to device points of a pane
// context: x' = (x - window origin x) * viewport extent x / window extent x
// + viewport origin x, likewise for y, in integers truncating toward zero
// (unlike LPtoDP, which rounds). Nothing happens when count <= 0.

#include "platform/base/gdidc.h"

void logicalToDevice(const TDC& dc, TPoint* points, int count);
TPoint logicalToDevice(const TDC& dc, const TPoint& point);

// The same conversion with the context's mapping read once, for laying out
// many points; x and y convert one coordinate each.
class LogicalToDevice {
public:
    explicit LogicalToDevice(const TDC& dc);
    int x(int v) const { return x_.convert(v); }
    int y(int v) const { return y_.convert(v); }
    TPoint operator()(const TPoint& p) const { return {x(p.x), y(p.y)}; }

private:
    struct Axis {
        int windowOrg, viewportExt, windowExt, viewportOrg;
        int convert(int v) const;
    };
    Axis x_, y_;
};
