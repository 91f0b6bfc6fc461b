// Painting: the whole chart in a fixed order, scaled from the set-up client
// size to the current one, and the readout-only repaint of mouse tracking.

#include "chartelements/annotation.h"
#include "chartelements/axis.h"
#include "chartelements/coordinate.h"
#include "chartelements/lineannotations.h"
#include "chartelements/plotconfignames.h"
#include "chartelements/quotes.h"
#include "chartwindow/xyplotwin.h"

#include "platform/base/gdimapping.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>

void xyPlotWin::paint(TDC& dc)
{
    fullRepaintActive = !readoutOnlyRepaint;
    // The window is not disabled around the drawing: nothing is pumped while
    // it runs, and a window disabled for a symbol switch must stay disabled.
    const TRect client = GetClientRect();
    if (setupClientRect.IsEmpty() || client.IsEmpty())
        return;
    dc.SaveDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(setupClientRect.Size());
    dc.SetViewportExt(client.Size());
    const bool fullPaint = fullRepaintActive;
    paintPlot(dc);
    // A full paint clears the readout box: the values and the cursor label
    // go back at once, not only at the next mouse move.
    if (fullPaint)
        paintReadout(dc);
    dc.RestoreDC(-1);
}

void xyPlotWin::clearBesidePlotArea(QPainter& painter) const
{
    // The controls' captions are painted over what lies beneath them, as Qt
    // paints the window's dirty area again: not cleared, a caption painted
    // once more lies over itself, its edges darker each time.
    const QWidget* widget = GetHandle();
    const TRect client = GetClientRect();
    if (!widget || setupClientRect.IsEmpty() || client.IsEmpty())
        return;
    const int right = gdiMulDiv(plotWidth, client.Width(), setupClientRect.Width());
    const int bottom = gdiMulDiv(plotHeight, client.Height(), setupClientRect.Height());
    const QRegion beside = QRegion(0, 0, client.Width(), client.Height()) - QRegion(0, 0, right, bottom);
    for (const QRect& part : beside)
        painter.fillRect(part, widget->palette().window());
}

void xyPlotWin::drawSeries(TDC& dc, quotes& series, int lag)
{
    dc.SaveDC();
    dc.IntersectClipRect(pricePaneRect);
    series.draw(dc, lag);
    dc.RestoreDC(-1);
}

void xyPlotWin::drawAnnotationsClipped(TDC& dc, const std::vector<std::unique_ptr<annotation>>& list)
{
    if (list.empty())
        return;
    dc.SaveDC();
    dc.IntersectClipRect(pricePaneRect);
    for (const auto& a : list)
        a->draw(dc);
    dc.RestoreDC(-1);
}

void xyPlotWin::paintPlot(TDC& dc)
{
    if (readoutOnlyRepaint && !fullRepaintActive) {
        paintReadout(dc);
        readoutOnlyRepaint = false;
        return;
    }
    if (!priceAxis)
        return;

    const TColor background = applyPaintStyles(dc);

    dc.SaveDC();
    dc.SelectObject(TBrush(background));
    dc.SelectObject(TPen(background, 1, PS_SOLID));
    dc.Rectangle(plotAreaCorners[0], plotAreaCorners[1]);
    dc.RestoreDC(-1);

    if (gridOn)
        drawGrid(dc);

    dc.SaveDC();
    dc.SetTextAlign(xLabelAlign);
    dateAxis->draw(dc);
    dc.SetTextAlign(TA_BOTTOM | TA_RIGHT);
    priceAxis->draw(dc);
    dc.RestoreDC(-1);

    if (indicatorAxis) {
        dc.SaveDC();
        dc.SetTextAlign(TA_BOTTOM);
        indicatorAxis->draw(dc);
        if (!bandReadout && indicatorTitleLabel)
            indicatorTitleLabel->draw(dc);
        dc.RestoreDC(-1);
    }

    topBorder->draw(dc);
    rightBorder->draw(dc);

    const int lag = lagOn ? 1 : 0;
    if (!bandReadout)
        fitLegendNames(dc);
    if (bandsSeries)
        drawSeries(dc, *bandsSeries, lag);
    if (priceSeries) {
        if (showPrice)
            drawSeries(dc, *priceSeries, 0);
        if (!bandReadout)
            priceSeries->drawLegend(dc);
        if (!printing && !readoutShowsIndicator) {
            priceSeries->drawReadoutLabels(dc);
            priceSeries->drawReadoutValues(dc);
        }
    }
    const bool shown[] = {showLine1, showLine2, showLine3};
    const char* keys[] = {"PRIMARY", "SECONDARY", "TERTIARY"};
    for (int j = 0; j < 3; ++j) {
        quotes* lineSeries = indicatorLines[j].get();
        if (!lineSeries)
            continue;
        if (shown[j])
            drawSeries(dc, *lineSeries, lag);
        if (!bandReadout) {
            if (auto it = readoutValues.find(keys[j]); it != readoutValues.end())
                lineSeries->drawLegendValue(dc, it->second);
            else
                lineSeries->drawLegend(dc);
        }
        if (j != 0 || printing)
            continue;
        if (lineSeries->hasReadout())
            drawReadoutHint(dc);
        if (readoutShowsIndicator) {
            lineSeries->drawReadoutLabels(dc);
            lineSeries->drawReadoutValues(dc);
        }
    }

    drawPlotTitle(dc);
    drawAnnotationsClipped(dc, userAnnotations);
    drawAnnotationsClipped(dc, horizontalLines);
    // Where the next click of the annotation being placed goes.
    if (currentAnnotation && !printing)
        currentAnnotation->drawPrompt(dc, promptPoint.x, promptPoint.y);
    if (bandReadout && bandCount != 0)
        drawBandReadoutBox(dc);
    fullRepaintActive = false;
}

void xyPlotWin::drawReadoutHint(TDC& dc)
{
    dc.SaveDC();
    const TPoint origin = readoutDC.GetViewportOrg();
    const int w = toCoordinate(0.06 * plotHeight);
    dc.SetTextAlign(TA_BASELINE);
    if (TFontPtr font = fontStyle->screenFont(plotconfig::readout))
        dc.SelectObject(*font);
    // The second line a line of the font below the first, where half of w is less.
    const int lineStep = std::max(w / 2, dc.GetTextExtent("SHIFT+Click").cy);
    dc.TextOut(origin.x, origin.y + 10 - w, "SHIFT+Click");
    dc.TextOut(origin.x, origin.y + 10 - w + lineStep, "toggles readout");
    dc.RestoreDC(-1);
}

void xyPlotWin::paintReadout(TDC& dc)
{
    if (!priceAxis || printing)
        return;
    dc.SetBkColor(lineStyle->screenBackground());
    dc.SetTextColor(lineStyle->screenColor(plotconfig::axes));
    if (priceSeries && !readoutShowsIndicator) {
        priceSeries->drawReadoutValues(dc);
        priceSeries->drawCursorLabel(dc);
    }
    if (quotes* line1 = indicatorLines[0].get()) {
        if (line1->hasReadout())
            drawReadoutHint(dc);
        if (readoutShowsIndicator) {
            line1->drawReadoutValues(dc);
            line1->drawCursorLabel(dc);
        }
    }
}

