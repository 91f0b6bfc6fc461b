// Cursor readouts: the price at the cursor's height, the values of the bar
// under it, SHIFT+click between the price and indicator readouts, and the
// bar under a point.

#include "chartwindow/xyplotwin.h"

#include "chartelements/axis.h"
#include "chartelements/coordinate.h"
#include "chartelements/quotes.h"
#include "chartwindow/chartsharedstate.h"
#include "platform/base/gdicoorddc.h"
#include "platform/base/gdimapping.h"
#include "platform/ui/cursorpos.h"

#include <algorithm>

namespace {

constexpr int maximumCursorStep = 64;

double valueAt(const std::vector<double>& values, int bar)
{
    // A bar outside the series gives 0.0, so a series shorter than barDates reads as zero there.
    return bar >= 0 && bar < static_cast<int>(values.size()) ? values[bar] : 0.0;
}

} // namespace

bool xyPlotWin::inPricePane(const TPoint& point) const
{
    // The pane as the hit-test context maps it at the current client size;
    // two pixel rows below it still count.
    const TPoint origin = priceHitDC.GetViewportOrg();
    const TSize extent = priceHitDC.GetViewportExt();
    return point.x >= origin.x && point.x < origin.x + extent.cx && point.y >= origin.y &&
           point.y < origin.y + extent.cy + 2;
}

void xyPlotWin::requestReadoutRepaint(const TRect& rect)
{
    chartSharedState& shared = sharedChartState();
    readoutOnlyRepaint = true;
    // A pending full redraw wins: it turns readout-only painting off, clears the flag once, and
    // invalidates the whole window.
    if (shared.fullRedrawPending) {
        readoutOnlyRepaint = false;
        shared.fullRedrawPending = false;
        Invalidate(false);
        return;
    }
    // The rectangle is in set-up units; the window may have another size now.
    const TRect client = GetClientRect();
    if (setupClientRect.IsEmpty() || client.IsEmpty())
        return;
    // Both axes scale from set-up size to client size. For example, a left edge of 600 in a set-up
    // width of 800 at a client width of 1200 becomes 900.
    const auto x = [&](int v) { return gdiMulDiv(v, client.Width(), setupClientRect.Width()); };
    const auto y = [&](int v) { return gdiMulDiv(v, client.Height(), setupClientRect.Height()); };
    // Each scaled far edge is widened by one pixel before invalidating.
    InvalidateRect(TRect(x(rect.left), y(rect.top), x(rect.right) + 1, y(rect.bottom) + 1), false);
}

void xyPlotWin::EvMouseMove(UINT modKeys, const TPoint& point)
{
    // Mouse moves leave the readouts alone while refreshReadout's full repaint is active.
    if (fullRepaintActive)
        return;
    trackBarReadout(modKeys, point, false);
    trackCursorValue(point, false);
}

void xyPlotWin::trackCursorValue(const TPoint& point, bool force)
{
    if (!priceAxis || !priceSeries)
        return;
    if (!inPricePane(point)) {
        // The last close is shown once on leaving the pane. Further moves outside do nothing until
        // the cursor re-enters, unless the call is forced.
        if (cursorWasInside || force)
            showCursorValue(valueAt(closeValues, plotLastBar));
        cursorWasInside = false;
        return;
    }
    cursorWasInside = true;
    const reentryThrottle::entry running{sharedChartState().cursorTracker};
    // If the throttle grants no entry, this move is dropped.
    if (!running)
        return;
    TPoint logical = point;
    priceHitDC.DPtoLP(&logical);
    priceSeries->setCursorPrice(readoutValueDC, logical.x, logical.y, priceAxis->scale(), priceAxis->offset(),
                                cursorStep);
    // The indicator readout shows line 1's cursor label: the value at the
    // cursor's height on the line's own scale, so that label is not left empty.
    if (quotes* line1 = indicatorLines[0].get(); line1 && indicatorAxis) {
        TCoordinateDC indicatorHit;
        setPaneMapping(indicatorHit, priceHitDC.GetViewportExt(), priceHitDC.GetViewportOrg(),
                       indicatorMapping.windowExtent, indicatorMapping.windowOrigin);
        TPoint onScale = point;
        indicatorHit.DPtoLP(&onScale);
        line1->setCursorPrice(readoutValueDC, onScale.x, onScale.y, indicatorAxis->scale(), indicatorAxis->offset(),
                              cursorStep);
    }
    requestReadoutRepaint(cursorValueRect);
}

void xyPlotWin::showCursorValue(double value)
{
    if (!priceSeries)
        return;
    const reentryThrottle::entry running{sharedChartState().valueLabel};
    if (!running)
        return;
    priceSeries->setCursorValue(readoutValueDC, value);
    // Outside the pane the indicator readout shows line 1 at the last bar.
    if (quotes* line1 = indicatorLines[0].get())
        line1->setCursorValue(readoutValueDC, valueAt(lineValues[0], plotLastBar));
    requestReadoutRepaint(cursorValueRect);
}

void xyPlotWin::trackBarReadout(UINT modKeys, const TPoint& point, bool force)
{
    if (!priceSeries || !dateAxis)
        return;
    const reentryThrottle::entry running{sharedChartState().barTracker};
    if (!running)
        return;
    // The date is read before the same-bar check, so bar must index barDates.
    const int bar = inPricePane(point) ? dateIndexAt(point) : plotLastBar;
    const std::string date = barDates[bar];
    // A middle-button flag or force rewrites the readout of the same bar. EvLButtonDown passes
    // MK_MBUTTON to redraw after swapping layouts.
    if (bar == lastReadoutBar && !(modKeys & MK_MBUTTON) && !force)
        return;
    lastReadoutBar = bar;
    if (readoutShowsIndicator) {
        if (quotes* line1 = indicatorLines[0].get())
            line1->setReadout(readoutDC, bar, {valueAt(lineValues[0], bar)}, date);
    } else {
        // Rows are open, high, low, close and volume, in that order.
        std::vector<double> values(5, 0.0);
        const std::vector<double>* series[] = {&openValues, &highValues, &lowValues, &closeValues, &volumeValues};
        for (size_t k = 0; k < values.size(); ++k)
            values[k] = valueAt(*series[k], bar);
        priceSeries->setReadout(readoutDC, bar, values, date);
    }
    requestReadoutRepaint(readoutRect);
}

int xyPlotWin::dateIndexAt(const TPoint& point)
{
    if (!dateAxis)
        return firstVisibleBar;
    const double s = dateAxis->scale();
    const int o = dateAxis->offset();
    TPoint logical = point;
    priceHitDC.DPtoLP(&logical);
    int bar = priceSeries ? priceSeries->barAtX(logical.x) : 0;
    // When barAtX gives 0, the axis formula is used. With s = 10, o = 0 and x = 42 it takes (42 +
    // 0 + 5) / 10 = 4.7 before toCoordinate.
    if (bar == 0 && s != 0.0)
        bar = toCoordinate((logical.x + o + 0.5 * s) / s);
    // The result is clamped into the visible bars.
    if (bar <= firstVisibleBar)
        bar = firstVisibleBar;
    if (bar >= lastVisibleBar)
        bar = lastVisibleBar;
    return bar;
}

int xyPlotWin::cursorValueStep() const
{
    if (!priceAxis)
        return 1;
    // The step is the largest power of two not above the pixels per scale unit, at most 64. For
    // example, with a viewport height of 600, a span of 100 and a scale of 2, units = 50, pixels =
    // 12 and the step is 8.
    const int wholeScale = std::max(1, toCoordinate(priceAxis->scale()));
    const int units = std::max(1, priceAxis->span() / wholeScale);
    const int pixels = priceMapping.viewportExtent.cy / units;
    int step = 1;
    while (step * 2 <= pixels && step < maximumCursorStep)
        step *= 2;
    return step;
}

void xyPlotWin::EvLButtonDown(UINT modKeys, const TPoint& point)
{
    readoutShowsIndicator = false;
    quotes* line1 = indicatorLines[0].get();
    // Without SHIFT, or without a line-1 readout, the click places an annotation point, and the
    // price readout stays selected.
    if (!(modKeys & MK_SHIFT) || !line1 || !line1->hasReadout()) {
        placeAnnotationPoint(modKeys, point);
        return;
    }
    // Successive SHIFT+clicks alternate between the indicator layout and the price layout.
    if (shiftSelectsIndicator) {
        line1->layoutReadout(readoutDC);
        shiftSelectsIndicator = false;
        readoutShowsIndicator = true;
    } else {
        priceSeries->layoutReadout(readoutDC);
        shiftSelectsIndicator = true;
        readoutShowsIndicator = false;
    }
    refreshReadout();
    trackBarReadout(modKeys | MK_MBUTTON, point, false);
}

void xyPlotWin::refreshReadout()
{
    if (priceSeries && !setupClientRect.IsEmpty()) {
        // Right of the price pane, half way down: both readouts show the last bar.
        const TRect client = GetClientRect();
        // The point lies 10 set-up units right of the price pane, then is scaled to the client;
        // the cursor is moved there too.
        const int x = priceMapping.viewportOrigin.x + priceMapping.viewportExtent.cx + 10;
        const int y = priceMapping.viewportOrigin.y + priceMapping.viewportExtent.cy / 2;
        TPoint point(gdiMulDiv(x, client.Width(), setupClientRect.Width()),
                     gdiMulDiv(y, client.Height(), setupClientRect.Height()));
        TPoint screen = point;
        ClientToScreen(screen);
        SetCursorPos(screen.x, screen.y);
        trackBarReadout(0, point, true);
        trackCursorValue(point, true);
    }
    // One full paint draws the chart and then the readouts just set.
    readoutOnlyRepaint = false;
    // UpdateWindow paints at once, with mouse-move tracking held off by fullRepaintActive.
    fullRepaintActive = true;
    Invalidate(false);
    UpdateWindow();
}
