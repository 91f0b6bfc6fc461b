#pragma once
// A pane's mapping: logical chart units onto device units of the client area
// as it was at set-up, applied to a coordinate context in the anisotropic
// mapping mode. Every pane and strip of a chart is mapped through it.

#include "platform/base/gdidc.h"

struct PaneMapping {
    TSize viewportExtent{1, 1};
    TSize windowExtent{1, 1};
    TPoint viewportOrigin;
    TPoint windowOrigin;

    friend bool operator==(const PaneMapping&, const PaneMapping&) = default;
};

// MM_ANISOTROPIC, then the viewport extent, the window extent, the viewport
// origin and the window origin, in that order. A zero extent (a window that
// was never laid out) leaves that extent as it was.
void setPaneMapping(TDC& dc, const PaneMapping& mapping);
void setPaneMapping(TDC& dc, const TSize& viewportExtent, const TPoint& viewportOrigin, const TSize& windowExtent,
                    const TPoint& windowOrigin);
