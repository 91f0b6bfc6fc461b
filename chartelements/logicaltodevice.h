#pragma once
// Converts the logical points of a chart element to device points of a pane
// context: x' = (x - window origin x) * viewport extent x / window extent x
// + viewport origin x, likewise for y, in integers truncating toward zero
// (unlike LPtoDP, which rounds). Nothing happens when count <= 0.

#include "platform/base/gdidc.h"

void logicalToDevice(const TDC& dc, TPoint* points, int count);
TPoint logicalToDevice(const TDC& dc, const TPoint& point);
