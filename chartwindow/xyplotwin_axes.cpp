// Axes, pane mappings, the shared logical x of every bar, and the grid.

#include "chartelements/axis.h"
#include "chartelements/coordinate.h"
#include "chartelements/lineannotations.h"
#include "chartelements/logicaltodevice.h"
#include "chartelements/plotconfignames.h"
#include "chartwindow/valuerange.h"
#include "chartwindow/xyplotwin.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The number of band values equal to 0.0 (warm-up bars) in values[from..to].
int zeroCount(const std::vector<double>& values, int from, int to)
{
    // Clamping to the last index lets a caller pass a visible range that runs past a shorter band;
    // an empty band makes to -1, so the from > to test returns 0 instead of reading outside the
    // vector.
    to = std::min(to, static_cast<int>(values.size()) - 1);
    if (from < 0 || from > to)
        return 0;
    return static_cast<int>(std::count(values.begin() + from, values.begin() + to + 1, 0.0));
}

} // namespace

void xyPlotWin::setupAxes(const std::vector<int>& labelPositionsIn, const std::vector<int>& barPositionsIn,
                          const std::vector<std::string>& labelsIn, const std::vector<int>& datesIn)
{
    // Every plot and redraw reads out the price series first, and the next
    // SHIFT+click selects the indicator.
    readoutShowsIndicator = false;
    shiftSelectsIndicator = true;
    const int first = firstVisibleBar, last = lastVisibleBar;
    const int W = plotWidth, H = plotHeight, L = plotLeft, T = plotTop;

    // Price range over the visible bars, widened by the bands after their warm-up.
    const double none = std::numeric_limits<double>::max();
    // Bars without highs and lows fall back to the closes; the opposite extreme is passed as the
    // starting value, and each result becomes the start for the next call.
    double yMax = largestOf(highValues.empty() ? closeValues : highValues, first, last, -none);
    double yMin = smallestOf(lowValues.empty() ? closeValues : lowValues, first, last, none);
    // Only the upper band's zeros are counted, and the same count skips the lower band too, so
    // both bands join the range from the same bar: with first 0 and 20 zero bars, both are read
    // from bar 20.
    const int warmUp = zeroCount(upperBandValues, first, last);
    yMax = largestOf(upperBandValues, first + warmUp, last, yMax);
    yMin = smallestOf(lowerBandValues, first + warmUp, last, yMin);

    // Date labels inside the visible range.
    std::vector<int> keptPositions;
    std::vector<std::string> keptLabels;
    // A label is kept only if its position lies between the positions of the first and last
    // visible bars, inclusive. A label with no matching text keeps its place with an empty string.
    for (size_t i = 0; i < labelPositionsIn.size(); ++i) {
        const int p = labelPositionsIn[i];
        if (p >= barPositionsIn[first] && p <= barPositionsIn[last]) {
            keptPositions.push_back(p);
            keptLabels.push_back(i < labelsIn.size() ? labelsIn[i] : std::string());
        }
    }

    plotAreaCorners = {TPoint(L, T), TPoint(L + W, T + H)};

    // With nine or more labels they are drawn vertically, and the label strip grows from 0.08 to
    // 0.19 of the plot height; with a top margin of 0.05, the price pane then gets 0.76 instead of
    // 0.87.
    verticalLabels = keptPositions.size() >= 9;
    const double labelStrip = verticalLabels ? 0.19 : 0.08;
    pricePaneHeight = 1.0 - labelStrip - topMargin;
    const PaneMapping labelStripMapping{
        TSize(toCoordinate((priceWidth + axisStripWidth) * W), toCoordinate((labelStrip + 0.01) * H)),
        TSize(1000, 100), TPoint(toCoordinate(leftMargin * W + L), toCoordinate((1.0 - labelStrip - 0.01) * H + T)),
        TPoint(0, 0)};
    setPaneMapping(axisLabelDC, labelStripMapping);
    const int dateLabelOffset = verticalLabels ? 11 : 25;
    const int dateTickLength = verticalLabels ? 3 : 10;
    xLabelAlign = verticalLabels ? (TA_BASELINE | TA_RIGHT) : (TA_CENTER | TA_TOP);

    const TPen pen = screenPen(plotconfig::axes);
    priceAxis = std::make_unique<yAxis>(this, yMax, yMin, 0.0, pen, valueLabelOffset, 10);
    priceMapping.viewportExtent = TSize(toCoordinate(W * priceWidth), toCoordinate(H * pricePaneHeight));

    // Bar 0 has no bar before it: the axis starts at the left end of its slot,
    // one position before it, or 0 where positions count cumulative volume.
    const double leftEnd = first > 0 ? barPositionsIn[first - 1] : xToBar.empty() ? barPositionsIn[0] - 1.0 : 0.0;
    dateAxis = std::make_unique<xAxis>(this, barPositionsIn[last] + 1.0, leftEnd, 0.0, pen, dateLabelOffset,
                                       dateTickLength, std::move(keptLabels), keptPositions);
    const int spanX = dateAxis->span(), spanY = priceAxis->span();
    const double scaleX = dateAxis->scale();
    const int offsetX = dateAxis->offset();
    const auto logicalX = [&](double position) { return toCoordinate(position * scaleX - offsetX); };

    const int positionRange = barPositionsIn[last] - barPositionsIn[first];
    // This is integer division: a span of 1000 logical units over 300 positions gives 3 units per
    // position, and a range of zero positions falls back to 1.
    xPerPosition = positionRange > 0 ? spanX / positionRange : 1;
    visibleLeftX = logicalX(leftEnd);
    visibleRightX = logicalX(barPositionsIn[last] + 1.0);

    // The logical x of every bar the plot may show, shared by all series.
    const int lo = std::min(firstVisibleBar, plotFirstBar);
    const int hi = std::min(std::max(lastVisibleBar, plotLastBar), static_cast<int>(barPositionsIn.size()) - 1);
    // The first lo entries are placeholder zeros, so seriesX can be indexed directly by bar
    // number.
    std::vector<int> x(lo, 0);
    x.reserve(static_cast<size_t>(std::max(hi + 1, lo)));
    if (lo <= hi && lo < static_cast<int>(datesIn.size()))
        barDates.extendTo(std::min(hi + 1, static_cast<int>(datesIn.size())));
    for (int k = lo; k <= hi; ++k) {
        x.push_back(logicalX(barPositionsIn[k]));
        if (k < static_cast<int>(datesIn.size()))
            barDates.set(k, datesIn[k]);
    }
    seriesX = std::move(x);

    priceMapping.viewportOrigin =
        TPoint(toCoordinate((leftMargin + axisStripWidth) * W + L), toCoordinate(H * topMargin + T));
    setPaneMapping(titleDC, TSize(toCoordinate(W * priceWidth), toCoordinate(H * topMargin)),
                   TPoint(priceMapping.viewportOrigin.x, T), TSize(1000, 100), TPoint(0, 0));
    // The negative y extent flips the pane so logical y grows upward, and the origin at spanY puts
    // logical 0 at the pane's bottom edge.
    priceMapping.windowExtent = TSize(spanX, -spanY);
    priceMapping.windowOrigin = TPoint(0, spanY);
    setPaneMapping(pricePaneDC, priceMapping);
    layoutPanes();

    setPaneMapping(axisStripDC, TSize(toCoordinate((axisStripWidth + 0.01) * W), toCoordinate((pricePaneHeight + 0.02) * H)),
                   TPoint(toCoordinate(leftMargin * W + L), toCoordinate((topMargin - 0.01) * H + T)), TSize(100, 1000),
                   TPoint(0, 0));
    priceAxis->layout(pricePaneDC, axisStripDC);

    topBorder = std::make_unique<line>(TPoint(visibleLeftX, spanY), TPoint(visibleRightX, spanY), &axesPen);
    rightBorder = std::make_unique<line>(TPoint(visibleRightX, 0), TPoint(visibleRightX, spanY), &axesPen);
    topBorder->toDevice(pricePaneDC);
    rightBorder->toDevice(pricePaneDC);

    setPaneMapping(axisLabelDC, labelStripMapping);
    dateAxis->layoutTicks(pricePaneDC, axisLabelDC);

    // The band increment and band controls are refreshed for the current symbol only after the
    // axes and pane mappings are in place.
    refreshBandState();
}

void xyPlotWin::computeGrid(TDC& dc)
{
    gridStarts.clear();
    gridEnds.clear();
    gridOn = true;
    const std::vector<int> xt = dateAxis->ticks();
    const std::vector<int> yt = priceAxis->ticks();
    // Without price ticks the vertical lines have nothing to run between, so no grid lines are
    // made at all, not even vertical ones.
    if (yt.empty())
        return;
    for (int t : xt) {
        gridStarts.push_back(logicalToDevice(dc, {t, yt.front()}));
        gridEnds.push_back(logicalToDevice(dc, {t, yt.back()}));
    }
    // The first and last price ticks get no horizontal line: with five ticks, three lines are
    // made, each spanning the visible left to right x.
    for (size_t j = 1; j + 1 < yt.size(); ++j) {
        gridStarts.push_back(logicalToDevice(dc, {visibleLeftX, yt[j]}));
        gridEnds.push_back(logicalToDevice(dc, {visibleRightX, yt[j]}));
    }
}

void xyPlotWin::drawGrid(TDC& dc)
{
    using plotconfig::grid;
    dc.SaveDC();
    if (printing)
        dc.SelectObject(TPen(lineStyle->printColor(grid), lineStyle->printWidth(grid), lineStyle->printStyle(grid)));
    else
        dc.SelectObject(screenPen(grid));
    // One batch: each grid line starts its own pattern, as after a MoveTo.
    std::vector<TPoint> ends;
    ends.reserve(2 * gridStarts.size());
    for (size_t i = 0; i < gridStarts.size(); ++i) {
        ends.push_back(gridStarts[i]);
        ends.push_back(gridEnds[i]);
    }
    // Each grid line is a separate two-point polyline, so a dashed grid pen starts its pattern
    // afresh on every line.
    const std::vector<int> pointsPerLine(gridStarts.size(), 2);
    dc.PolyPolyline(ends.data(), pointsPerLine.data(), static_cast<int>(pointsPerLine.size()));
    dc.RestoreDC(-1);
}
