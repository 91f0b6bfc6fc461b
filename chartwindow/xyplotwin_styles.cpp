// The screen or the print styles handed to the chart elements before every
// full paint: pens, markers and fonts from the style objects.

#include "chartelements/annotation.h"
#include "chartelements/axis.h"
#include "chartelements/lineannotations.h"
#include "chartelements/plotconfignames.h"
#include "chartelements/quotes.h"
#include "chartwindow/xyplotwin.h"

namespace pc = plotconfig;

// The user's annotations, placed or being placed, and the prototypes the
// next ones are cloned from all draw in the current "annotations" style.
template <class F>
void xyPlotWin::forEachUserDrawing(F&& restyle)
{
    for (auto& a : userAnnotations)
        restyle(*a);
    for (auto& [name, prototype] : annotationPrototypes)
        restyle(*prototype);
    if (currentAnnotation)
        restyle(*currentAnnotation);
}

TPen xyPlotWin::stylePen(const char* item, StyleSet set)
{
    if (set == StyleSet::Screen)
        return screenPen(item);
    return TPen(lineStyle->printColor(item), lineStyle->printWidth(item), lineStyle->printStyle(item));
}

TColor xyPlotWin::applyPaintStyles(TDC& dc)
{
    if (printing) {
        applyPrintLineConfig();
        applyPrintMarkerConfig();
        applyPrintFontConfig();
    } else {
        applyLineConfig();
        applyMarkerConfig();
        applyFontConfig();
    }
    const TColor background = printing ? lineStyle->printBackground() : lineStyle->screenBackground();
    dc.SetBkColor(background);
    dc.SetTextColor(printing ? lineStyle->printColor(pc::axes) : lineStyle->screenColor(pc::axes));
    return background;
}

void xyPlotWin::applyLineConfig() { applyLines(StyleSet::Screen); }
void xyPlotWin::applyPrintLineConfig() { applyLines(StyleSet::Print); }
void xyPlotWin::applyMarkerConfig() { applyMarkers(StyleSet::Screen); }
void xyPlotWin::applyPrintMarkerConfig() { applyMarkers(StyleSet::Print); }
void xyPlotWin::applyFontConfig() { applyFonts(StyleSet::Screen); }
void xyPlotWin::applyPrintFontConfig() { applyFonts(StyleSet::Print); }

void xyPlotWin::applyLines(StyleSet set)
{
    const TPen axesLine = stylePen(pc::axes, set);
    axesPen = axesLine;
    // Annotations keep a pointer to the pen, so the pens change in place.
    TPen& drawingPen = set == StyleSet::Screen ? annotationPen : printAnnotationPen;
    drawingPen = stylePen(pc::annotations, set);
    for (axis* a : {static_cast<axis*>(dateAxis.get()), static_cast<axis*>(priceAxis.get()),
                    static_cast<axis*>(indicatorAxis.get())})
        if (a)
            a->setPen(axesLine);
    if (priceSeries)
        priceSeries->setPen(stylePen(pc::quotes, set));
    if (bandsSeries) {
        bandsSeries->setPen(stylePen(pc::bands, set));
        bandsSeries->setHighlightPen(stylePen(pc::bandHighlight, set));
    }
    const char* lineItems[] = {pc::indicator1, pc::indicator2, pc::indicator3};
    for (int j = 0; j < 3; ++j)
        if (indicatorLines[j])
            indicatorLines[j]->setPen(stylePen(lineItems[j], set));
    for (annotation* border : {topBorder.get(), rightBorder.get()})
        if (border)
            border->setPen(&axesPen);
    forEachUserDrawing([&drawingPen](annotation& a) { a.setPen(&drawingPen); });
    // The reference lines belong to the indicator, not to the user's
    // drawings: they print with the screen pen.
    for (auto& a : horizontalLines)
        a->setPen(&annotationPen);
}

void xyPlotWin::applyMarkers(StyleSet set)
{
    const bool screen = set == StyleSet::Screen;
    const char* items[] = {pc::quotes, pc::indicator1, pc::indicator2, pc::indicator3};
    quotes* series[] = {priceSeries.get(), indicatorLines[0].get(), indicatorLines[1].get(),
                        indicatorLines[2].get()};
    for (int k = 0; k < 4; ++k) {
        if (!series[k])
            continue;
        const std::string shape = screen ? markerStyle->screenStyle(items[k]) : markerStyle->printStyle(items[k]);
        auto found = markers.find(shape);
        if (found == markers.end()) {
            // No marker; a line drawn as markers only still needs one to show.
            Marker* fallback = nullptr;
            if (k == 1 && !connectLine1) {
                fallback = markers.at("square").get();
                fallback->setPen(TPen(TColor::Black, screen ? 1 : 2, PS_SOLID));
                fallback->setSize(4);
            }
            series[k]->setMarker(fallback);
            continue;
        }
        // Printed markers are bolder, except those of the third line.
        const int penWidth = screen || k == 3 ? 1 : 2;
        Marker* marker = found->second.get();
        marker->setPen(TPen(screen ? markerStyle->screenColor(items[k]) : markerStyle->printColor(items[k]), penWidth,
                            PS_SOLID));
        marker->setSize(screen ? markerStyle->screenSize(items[k]) : markerStyle->printSize(items[k]));
        series[k]->setMarker(marker);
    }
}

void xyPlotWin::applyFonts(StyleSet set)
{
    const bool screen = set == StyleSet::Screen;
    FontMap& fonts = screen ? screenFonts : printFonts;
    fonts = screen ? fontStyle->screenFonts() : fontStyle->printFonts();
    if (dateAxis)
        dateAxis->setFont(fonts[verticalLabels ? pc::xAxisVertLabels : pc::xAxisLabels]);
    if (priceAxis)
        priceAxis->setFont(fonts[pc::yAxisLabels]);
    if (indicatorAxis)
        indicatorAxis->setFont(fonts[pc::yAxisLabels]);
    if (priceSeries) {
        priceSeries->setLegendFont(fonts[pc::legend]);
        priceSeries->setReadoutFont(fonts[pc::readout]);
    }
    for (int j = 0; j < 3; ++j)
        if (indicatorLines[j])
            indicatorLines[j]->setLegendFont(fonts[pc::legend]);
    // The indicator's readout is never printed: it keeps the screen font.
    if (indicatorLines[0] && screen)
        indicatorLines[0]->setReadoutFont(fonts[pc::readout]);
    if (plotTitle)
        plotTitle->setFont(fonts[pc::plotTitle]);
    if (indicatorTitleLabel)
        indicatorTitleLabel->setFont(fonts[pc::yAxisTitle]);
    const TFontPtr annotationFont = fonts[pc::annotations];
    forEachUserDrawing([&annotationFont](annotation& a) { a.setFont(annotationFont); });
}
