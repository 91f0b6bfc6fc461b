// The indicator lines drawn over the price pane, their axis and title, and
// the reference lines.

#include "chartelements/axis.h"
#include "chartelements/coordinate.h"
#include "chartelements/indicator.h"
#include "chartelements/lineannotations.h"
#include "chartelements/plotconfignames.h"
#include "chartwindow/valuerange.h"
#include "chartwindow/xyplotwin.h"
#include "platform/ui/gdiqtfont.h"
#include "platform/ui/static.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kIndicatorTickLength = 10;

} // namespace

void xyPlotWin::plotDouble(const std::vector<double>& line1, const std::vector<double>& line2,
                           const std::string& legend1, const std::string& legend2, const std::string& title,
                           double minimum, double increment, double maximum, bool priceScale, bool scaleShown,
                           bool hasReadout)
{
    plotIndicator({line1, line2, {}}, {legend1, legend2, {}}, title, {minimum, increment, maximum}, priceScale,
                  scaleShown, hasReadout, "Double");
}

void xyPlotWin::plotTriple(const std::vector<double>& line1, const std::vector<double>& line2,
                           const std::vector<double>& line3, const std::string& legend1, const std::string& legend2,
                           const std::string& legend3, const std::string& title, double minimum, double increment,
                           double maximum, bool priceScale, bool scaleShown, bool hasReadout)
{
    plotIndicator({line1, line2, line3}, {legend1, legend2, legend3}, title, {minimum, increment, maximum},
                  priceScale, scaleShown, hasReadout, "Triple");
}

void xyPlotWin::plotIndicator(std::array<std::vector<double>, 3> lines,
                              const std::array<std::string, 3>& names, const std::string& title,
                              const std::array<double, 3>& scale, bool priceScale, bool scaleShown, bool hasReadout,
                              const char* layoutName)
{
    // Nothing is stored or built without a price axis, because the indicator axis and its mapping
    // are derived from the price display.
    if (!priceAxis)
        return; // the price display is plotted first
    lineValues = std::move(lines);
    lineNames = names;
    // A line with a value beyond the last bar (the next bar's stop) shows it in its legend.
    const char* keys[] = {"PRIMARY", "SECONDARY", "TERTIARY"};
    // A line longer than barPositions has one value beyond the last bar; that last value goes to
    // readoutValues under PRIMARY, SECONDARY or TERTIARY, by line index.
    for (size_t j = 0; j < lineValues.size(); ++j)
        if (lineValues[j].size() > barPositions.size())
            readoutValues[keys[j]] = lineValues[j].back();
    usePriceScale = priceScale;
    showScale = scaleShown;
    scaleMin = scale[0];
    scaleIncrement = scale[1];
    scaleMax = scale[2];
    indicatorTitle = title;
    line1Readout = hasReadout;
    layout = layoutName;
    buildIndicatorLines();
    buildIndicatorTitle();
    const std::string priceTitle = plotTitle ? plotTitle->content() : std::string();
    // The price title and the indicator title are joined with a slash and centred across the title
    // strip, 70 of its 100 units down.
    plotTitle = std::make_unique<text>(priceTitle + "/" + title, TPoint(500, 70), TA_BASELINE | TA_CENTER,
                                       screenFonts[plotconfig::plotTitle]);
    plotTitle->toDevice(titleDC);
    SetCaption(symbol + "/" + names[0]);
}

void xyPlotWin::dropIndicator()
{
    // This clears the stored values, flags and built objects, but leaves the combined plot title,
    // the reference lines and their values in place.
    lineValues = {};
    lineNames = {};
    indicatorTitle.clear();
    layout.clear();
    usePriceScale = showScale = line1Readout = false;
    for (auto& lineSeries : indicatorLines)
        lineSeries.reset();
    indicatorAxis.reset();
    indicatorTitleLabel.reset();
}

void xyPlotWin::replotDouble() { buildIndicatorLines(); }

void xyPlotWin::replotTriple() { buildIndicatorLines(); }

std::vector<int> xyPlotWin::indicatorValuesY(const std::vector<double>& values) const
{
    // Values before the first visible bar are not drawn; a line shorter than
    // the bars ends where its values end.
    const double s = indicatorAxis->scale();
    const int o = indicatorAxis->offset();
    // The result is indexed by bar number, and entries before firstVisibleBar stay 0: with 50
    // values and lastVisibleBar 99, the vector holds 50 entries. indicatorAxis must already exist.
    const int end = std::min(static_cast<int>(values.size()), lastVisibleBar + 1);
    std::vector<int> y(std::max(end, 0), 0);
    for (int i = firstVisibleBar; i < end; ++i)
        y[i] = toCoordinate(values[i] * s - o);
    return y;
}

void xyPlotWin::buildIndicatorLines()
{
    if (!priceAxis)
        return;
    const int W = plotWidth, H = plotHeight, L = plotLeft, T = plotTop;
    const TPen axisPen = screenPen(plotconfig::axes);
    // On the price scale, the axis takes the price axis's scale, span, offset and label offset,
    // and the pane mapping is copied, so indicator values land on the same y as prices.
    if (usePriceScale) {
        indicatorAxis = std::make_unique<y2Axis>(this, 10.0, 0.0, 0.0, axisPen, priceAxis->labelOffset(), false,
                                                 visibleRightX, kIndicatorTickLength);
        indicatorAxis->setScale(priceAxis->scale());
        indicatorAxis->setSpan(priceAxis->span());
        indicatorAxis->setOffset(priceAxis->offset());
        indicatorAxis->setLabelOffset(priceAxis->labelOffset());
        indicatorMapping = priceMapping;
    } else {
        double maximum = scaleMax, minimum = scaleMin;
        if (scaleIncrement == 0.0) {
            // The automatic range follows lines 1 and 2 over the visible bars;
            // line 3 never widens it.
            maximum = -std::numeric_limits<double>::max();
            minimum = std::numeric_limits<double>::max();
            for (const std::vector<double>* line : {&lineValues[0], &lineValues[1]}) {
                maximum = largestOf(*line, firstVisibleBar, lastVisibleBar, maximum);
                minimum = smallestOf(*line, firstVisibleBar, lastVisibleBar, minimum);
            }
        }
        indicatorAxis = std::make_unique<y2Axis>(this, maximum, minimum, scaleIncrement, axisPen,
                                                 priceAxis->labelOffset(), showScale, visibleRightX,
                                                 kIndicatorTickLength);
        const int span = indicatorAxis->span();
        // The indicator pane shares the price pane's viewport and x window but gets its own y
        // span, flipped like the price pane so that logical 0 sits at the bottom.
        indicatorMapping.viewportExtent = priceMapping.viewportExtent;
        indicatorMapping.viewportOrigin =
            TPoint(toCoordinate((leftMargin + axisStripWidth) * W + L), toCoordinate(topMargin * H + T));
        indicatorMapping.windowExtent = TSize(priceMapping.windowExtent.cx, -span);
        indicatorMapping.windowOrigin = TPoint(priceMapping.windowOrigin.x, span);
    }

    // Both DCs are saved so the indicator mappings apply only while its axis and lines are laid
    // out; the restores below put back the mappings that were in force before.
    pricePaneDC.SaveDC();
    axisStripDC.SaveDC();
    setPaneMapping(pricePaneDC, indicatorMapping);
    // The axis strip is moved to the right edge of the price pane, 0.01 of the width inside it, so
    // the indicator's labels stand on the right.
    setPaneMapping(axisStripDC,
                   TSize(toCoordinate((axisStripWidth + 0.01) * W), toCoordinate((pricePaneHeight + 0.02) * H)),
                   TPoint(toCoordinate((leftMargin + axisStripWidth + priceWidth - 0.01) * W + L),
                          toCoordinate((topMargin - 0.01) * H + T)),
                   TSize(100, 1000), TPoint(0, 0));
    indicatorAxis->layout(pricePaneDC, axisStripDC);

    const char* penItems[] = {plotconfig::indicator1, plotconfig::indicator2, plotconfig::indicator3};
    TStatic* frames[] = {line1Frame, line2Frame, line3Frame};
    for (int j = 0; j < 3; ++j) {
        indicatorLines[j].reset();
        // A two-line plot has no line 3, nor a line 2 when it shows one line;
        // a three-line plot always has all three.
        if (layout != "Triple" && (j == 2 || lineValues[j].empty()))
            continue;
        const bool first = j == 0;
        indicatorLines[j] = std::make_unique<indicator>(
            this, seriesX, firstVisibleBar, lastVisibleBar, lineNames[j], nullptr, false, first ? connectLine1 : true,
            screenPen(penItems[j]), indicatorValuesY(lineValues[j]), j + 2, first && line1Readout);
        indicatorLines[j]->layout(pricePaneDC);
        indicatorLines[j]->layoutLegendIn(setupRectOf(frames[j]));
    }
    // A plot whose first line is empty has no line 1 to give fonts to.
    if (indicatorLines[0]) {
        indicatorLines[0]->setLegendFont(screenFonts[plotconfig::legend]);
        indicatorLines[0]->setReadoutFont(screenFonts[plotconfig::readout]);
    }

    pricePaneDC.RestoreDC(-1);
    axisStripDC.RestoreDC(-1);
}

void xyPlotWin::buildIndicatorTitle()
{
    const int W = plotWidth, H = plotHeight, L = plotLeft, T = plotTop;
    TCoordinateDC titleStrip(qtTextMeasure());
    // The title strip begins where the right-hand axis strip ends, at that strip's origin plus its
    // width. It is 0.08 of the plot wide and as tall as the price pane.
    setPaneMapping(titleStrip, TSize(toCoordinate(0.08 * W), toCoordinate(pricePaneHeight * H)),
                   TPoint(toCoordinate((axisStripWidth + 0.01) * W) +
                              toCoordinate((leftMargin + axisStripWidth + priceWidth - 0.01) * W + L),
                          toCoordinate(topMargin * H + T)),
                   TSize(100, 1000), TPoint(0, 0));
    // At (25, 500) in 100 by 1000 units, the title sits a quarter of the way across and halfway
    // down the strip.
    indicatorTitleLabel =
        std::make_unique<text>(indicatorTitle, TPoint(25, 500), TA_CENTER, screenFonts[plotconfig::yAxisTitle]);
    indicatorTitleLabel->toDevice(titleStrip);
}

void xyPlotWin::addHorizontalLine(double value)
{
    // The value is stored before drawing, so it is kept even when drawHorizontalLine returns
    // early.
    horizontalLineValues.push_back(value);
    drawHorizontalLine(value);
}

void xyPlotWin::drawHorizontalLine(double value)
{
    // Nothing is drawn until an indicator axis exists and bar x positions have been computed.
    if (!indicatorAxis || seriesX->empty())
        return;
    const int y = toCoordinate(value * indicatorAxis->scale() - indicatorAxis->offset());
    pricePaneDC.SaveDC();
    setPaneMapping(pricePaneDC, indicatorMapping);
    // The line runs from the x of the bar before the first visible one (or from 0) to one unit
    // past the last visible bar, clamped to the bars that have an x.
    const int last = std::min(lastVisibleBar, static_cast<int>(seriesX->size()) - 1);
    const int startX = firstVisibleBar > 0 ? (*seriesX)[firstVisibleBar - 1] : 0;
    auto reference = std::make_unique<line>(TPoint(startX, y), TPoint((*seriesX)[last] + 1, y), &annotationPen);
    reference->toDevice(pricePaneDC);
    horizontalLines.push_back(std::move(reference));
    pricePaneDC.RestoreDC(-1);
}

void xyPlotWin::setMarkersOnly() { connectLine1 = false; }
