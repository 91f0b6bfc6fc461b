// The band readout box: the value of every band line beside its icon, the
// distance between neighbouring lines, the last close beside the first line
// at or below it, and the indicator values on the price scale beside the
// lines they reach.

#include "chartelements/plotconfignames.h"
#include "chartelements/quotes.h"
#include "chartwindow/scaledtextheight.h"
#include "chartwindow/xyplotwin.h"
#include "platform/base/gdicoorddc.h"
#include "platform/ui/gdiqtfont.h"
#include "platform/ui/icon.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

bool has(const std::vector<double>& values, int index)
{
    return index >= 0 && index < static_cast<int>(values.size());
}

constexpr size_t kIcon144 = 5, kIcon138 = 6; // the two lowest icons: their distance is the row pitch
constexpr int kTextGap = 6;                    // between an icon and the texts beside it
constexpr const char* kWidestValue = "0000.000"; // a value right of the icons, "%8.3f"
// The widest texts left of the icons beside an indicator scale: a row's
// multiple of the band increment, "%5.2f" from 3 to -3 times it (one digit
// before the point while the increment stays below 3.34), and the delta
// caption; and the scale's widest label (a scale from 0 to 100).
constexpr const char* kLeftTexts[] = {"-0.00", "delta"};
constexpr const char* kWidestScaleLabel = "100";

int widestText(const TFontPtr& font, std::initializer_list<const char*> texts)
{
    TCoordinateDC measure(qtTextMeasure());
    if (font)
        measure.SelectObject(*font);
    int widest = 0;
    for (const char* text : texts)
        widest = std::max(widest, measure.GetTextExtent(text).cx);
    return widest;
}

} // namespace

xyPlotWin::BandRows xyPlotWin::bandRows(int lineHeight) const
{
    // The template's icon column, in set-up units.
    const TRect first = childPlacement.recorded(bandLineIcons[0]->GetHandle());
    const TRect second = childPlacement.recorded(bandLineIcons[1]->GetHandle());
    // Two lines a row: the close and the indicator values stand half a row
    // between two rows, the delta row a row above the first.
    const int pitch = std::max(second.top - first.top, 2 * lineHeight);
    return {std::max(first.top, pitch + lineHeight), pitch};
}

int xyPlotWin::bandBoxBottom(int lineHeight) const
{
    const BandRows rows = bandRows(lineHeight);
    const int iconHeight = childPlacement.recorded(bandLineIcons[0]->GetHandle()).Height();
    // The close may stand half a row below the last row: its descent below that.
    return rows.top + 6 * rows.pitch + iconHeight + rows.pitch / 2 + lineHeight / 3;
}

int xyPlotWin::bandIconLeft() const
{
    const int valueWidth = widestText(fontStyle->screenFont(plotconfig::readout), {kWidestValue});
    // The template's icon column and the area the chart draws in, in set-up units.
    const TRect first = childPlacement.recorded(bandLineIcons[0]->GetHandle());
    const TRect drawArea = childPlacement.recorded(layoutControl(101));
    return std::max(first.left, drawArea.right - valueWidth - kTextGap - first.Width());
}

int xyPlotWin::smallestWidthHoldingBandTexts(int from) const
{
    // The scale's labels start past the price pane's right edge, as the axis
    // strip's mapping (its width plus 0.01 of the plot area) sets them off.
    const double labelLeft = (leftMargin + axisStripWidth + priceWidth) * plotWidth + plotLeft +
                             valueLabelOffset * (axisStripWidth + 0.01) * plotWidth / 100;
    const double room = bandIconLeft() - kTextGap - labelLeft;
    const int needed = widestText(fontStyle->screenFont(plotconfig::yAxisLabels), {kWidestScaleLabel}) +
                       widestText(fontStyle->screenFont(plotconfig::readout), {kLeftTexts[0], kLeftTexts[1]});
    if (room <= 0)
        return from; // a template whose icons stand over the labels: no width helps
    // One pixel more for the rounding of each end.
    const int width = static_cast<int>(std::ceil(setupClientRect.Width() * (needed + 2) / room));
    return std::max(from, width);
}

void xyPlotWin::layoutBandIcons()
{
    const TFontPtr font = fontStyle->screenFont(plotconfig::readout);
    // Rows as high as the value's line at the smallest size the window may take.
    const BandRows rows = bandRows(tallestLine(font, kWidestValue, setupClientRect.Size(), smallestClientSize));
    const TRect first = childPlacement.recorded(bandLineIcons[0]->GetHandle());
    const int left = bandIconLeft();
    const TSize client = GetClientRect().Size();
    bandIconRects.clear();
    for (size_t k = 0; k < bandLineIcons.size(); ++k) {
        const TRect place(TPoint(left, rows.top + static_cast<int>(k) * rows.pitch), first.Size());
        bandIconRects.push_back(place);
        childPlacement.rerecord(bandLineIcons[k]->GetHandle(), place);
        bandLineIcons[k]->MoveWindow(scaledToClient(place, client), false);
    }
}

void xyPlotWin::drawBandReadoutBox(TDC& dc)
{
    const int n = bandCount;
    const int a = std::min(n, 3);
    const int b = plotLastBar;
    // Lag reads the bands one bar earlier; bar 0 has no bar before it.
    const int i = std::max(lagOn ? b - 1 : b, 0);
    if (a <= 0 || bandIconRects.size() < 7 || !has(upperBandValues, i) || !has(middleBandValues, i) ||
        !has(closeValues, b))
        return;
    const double distance = upperBandValues[i] - middleBandValues[i];
    const double rowStep = bandStep == 0.0 ? 0.0 : bandIncrementInUse / bandStep * distance / n;
    const TFontPtr font = fontStyle->screenFont(plotconfig::readout);

    dc.SaveDC();
    if (font)
        dc.SelectObject(*font);
    const int lastRow = 3 + a, unset = lastRow + 1;
    int priceRow = unset;
    std::array<int, 3> lineRows{unset, unset, unset};
    for (int k = 3 - a; k <= lastRow; ++k) {
        const TRect& icon = bandIconRects[k];
        const int multiplier = 3 - k;
        dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
        dc.TextOut(icon.left - kTextGap, icon.bottom, formatValue("%5.2f", multiplier * bandIncrementInUse));
        const double v = multiplier * rowStep + middleBandValues[i] + bandOffset;
        dc.SetTextAlign(TA_BASELINE);
        dc.TextOut(icon.right + kTextGap, icon.bottom, formatValue("%8.3f", v));
        if (closeValues[b] >= v && priceRow == unset)
            priceRow = k;
        for (size_t j = 0; j < lineRows.size(); ++j) {
            // Values on a scale of their own are not compared with band values.
            if (!usePriceScale || !indicatorLines[j] || !has(lineValues[j], i))
                lineRows[j] = -1;
            else if (lineValues[j][i] >= v && lineRows[j] == unset)
                lineRows[j] = k;
        }
    }
    const int h = bandIconRects[kIcon144].top - bandIconRects[kIcon138].top;
    const TRect& top = bandIconRects[0];
    dc.SetTextAlign(TA_BOTTOM);
    dc.TextOut(top.right + kTextGap, top.top + h, formatValue("%8.3f", rowStep));
    dc.SetTextAlign(TA_BOTTOM | TA_RIGHT);
    dc.TextOut(top.left - kTextGap, top.top + h, "delta");

    int d = h;
    if (priceRow == unset) {
        // The close lies below every line: half a row under the last one.
        d = -h;
        priceRow = lastRow;
    }
    const TRect& priceIcon = bandIconRects[priceRow];
    dc.SetTextAlign(TA_BASELINE);
    dc.SetTextColor(TColor(255, 255, 255));
    dc.SetBkColor(TColor(255, 0, 0));
    dc.TextOut(priceIcon.right + kTextGap, priceIcon.bottom + d / 2, formatValue("%8.3f", closeValues[b]));
    dc.RestoreDC(-1);

    const char* items[] = {plotconfig::indicator1, plotconfig::indicator2, plotconfig::indicator3};
    for (int j = 0; j < 3; ++j) {
        const int row = lineRows[j];
        const bool taken = (j >= 1 && row == lineRows[0]) || (j == 2 && row == lineRows[1]);
        if (row >= 0 && !taken)
            drawValueBeside(dc, row, lastRow, lineValues[j][i], h, lineStyle->screenColor(items[j]));
    }
}

void xyPlotWin::drawValueBeside(TDC& dc, int iconIndex, int lastIconIndex, double value, int spacing, TColor colour)
{
    dc.SaveDC();
    if (iconIndex > lastIconIndex) {
        spacing = -spacing;
        --iconIndex;
    }
    const TRect& icon = bandIconRects[iconIndex];
    dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
    dc.SetTextColor(colour);
    if (const TFontPtr font = fontStyle->screenFont(plotconfig::readout))
        dc.SelectObject(*font);
    dc.TextOut(icon.left - kTextGap, icon.bottom + spacing / 2, formatValue("%8.3f", value));
    dc.RestoreDC(-1);
}
