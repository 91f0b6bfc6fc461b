/*
 * Sets a coordinate context to a pane's mapping; the loose overload takes its parts in a different
 * order from the one the struct holds them in, and packs them to match.
 */
#include "chartwindow/panemapping.h"

void setPaneMapping(TDC& dc, const PaneMapping& mapping)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(mapping.viewportExtent);
    dc.SetWindowExt(mapping.windowExtent);
    dc.SetViewportOrg(mapping.viewportOrigin);
    dc.SetWindowOrg(mapping.windowOrigin);
}

void setPaneMapping(TDC& dc, const TSize& viewportExtent, const TPoint& viewportOrigin, const TSize& windowExtent,
                    const TPoint& windowOrigin)
{
    setPaneMapping(dc, PaneMapping{viewportExtent, windowExtent, viewportOrigin, windowOrigin});
}
