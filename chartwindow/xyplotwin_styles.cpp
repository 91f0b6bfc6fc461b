// The screen styles handed to the chart elements before every screen paint.

#include "chartelements/annotation.h"
#include "chartelements/axis.h"
#include "chartelements/lineannotations.h"
#include "chartelements/plotconfignames.h"
#include "chartelements/quotes.h"
#include "chartwindow/xyplotwin.h"

namespace pc = plotconfig;

void xyPlotWin::applyLineConfig()
{
    const TPen axesLine = screenPen(pc::axes);
    annotationPen = screenPen(pc::annotations);
    axesPen = axesLine;
    for (axis* a : {static_cast<axis*>(dateAxis.get()), static_cast<axis*>(priceAxis.get()),
                    static_cast<axis*>(indicatorAxis.get())})
        if (a)
            a->setPen(axesLine);
    if (priceSeries)
        priceSeries->setPen(screenPen(pc::quotes));
    if (bandsSeries) {
        bandsSeries->setPen(screenPen(pc::bands));
        bandsSeries->setHighlightPen(screenPen(pc::bandHighlight));
    }
    const char* lineItems[] = {pc::indicator1, pc::indicator2, pc::indicator3};
    for (int j = 0; j < 3; ++j)
        if (indicatorLines[j])
            indicatorLines[j]->setPen(screenPen(lineItems[j]));
    for (annotation* border : {topBorder.get(), rightBorder.get()})
        if (border)
            border->setPen(&axesPen);
    for (auto* list : {&userAnnotations, &horizontalLines})
        for (auto& a : *list)
            a->setPen(&annotationPen);
}

void xyPlotWin::applyMarkerConfig()
{
    const char* items[] = {pc::quotes, pc::indicator1, pc::indicator2, pc::indicator3};
    quotes* series[] = {priceSeries.get(), indicatorLines[0].get(), indicatorLines[1].get(),
                          indicatorLines[2].get()};
    for (int k = 0; k < 4; ++k) {
        if (!series[k])
            continue;
        const std::string shape = markerStyle->screenStyle(items[k]);
        auto found = markers.find(shape);
        if (found == markers.end()) {
            // No marker; a line drawn as markers only still needs one to show.
            Marker* fallback = nullptr;
            if (k == 1 && !connectLine1) {
                fallback = markers.at("square").get();
                fallback->setPen(TPen(TColor::Black, 1, PS_SOLID));
                fallback->setSize(4);
            }
            series[k]->setMarker(fallback);
            continue;
        }
        Marker* marker = found->second.get();
        marker->setPen(TPen(markerStyle->screenColor(items[k]), 1, PS_SOLID));
        marker->setSize(markerStyle->screenSize(items[k]));
        series[k]->setMarker(marker);
    }
}

void xyPlotWin::applyFontConfig()
{
    screenFonts = fontStyle->screenFonts();
    if (dateAxis)
        dateAxis->setFont(screenFonts[verticalLabels ? pc::xAxisVertLabels : pc::xAxisLabels]);
    if (priceAxis)
        priceAxis->setFont(screenFonts[pc::yAxisLabels]);
    if (indicatorAxis)
        indicatorAxis->setFont(screenFonts[pc::yAxisLabels]);
    if (priceSeries) {
        priceSeries->setLegendFont(screenFonts[pc::legend]);
        priceSeries->setReadoutFont(screenFonts[pc::readout]);
    }
    for (int j = 0; j < 3; ++j)
        if (indicatorLines[j])
            indicatorLines[j]->setLegendFont(screenFonts[pc::legend]);
    if (indicatorLines[0])
        indicatorLines[0]->setReadoutFont(screenFonts[pc::readout]);
    if (plotTitle)
        plotTitle->setFont(screenFonts[plotconfig::plotTitle]);
    if (indicatorTitleLabel)
        indicatorTitleLabel->setFont(screenFonts[pc::yAxisTitle]);
}
