// Annotation placement: the prototypes of every kind, the "Annotations:"
// list, the click protocol with its text entry, finishing with the price
// axis widened to what an annotation reaches, Cancel, Erase and the
// automatic overlays.

#include "chartwindow/xyplotwin.h"

#include "chartelements/annotationtrends.h"
#include "chartelements/axis.h"
#include "chartelements/fibonacci.h"
#include "chartelements/levels.h"
#include "chartelements/lineannotations.h"
#include "chartelements/plotconfignames.h"
#include "chartelements/quotes.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/inputdialog.h"
#include "platform/ui/listbox.h"
#include "platform/ui/static.h"

#include <algorithm>

namespace {

// Keeps one prototype annotation per kind, keyed by its list name, clones the picked kind into
// currentAnnotation and feeds it left clicks until it has enough clicks or its text prompt is
// answered; the result then joins userAnnotations. Finishing by clicks can widen the price axis,
// which relays out the price and bands series, the grid and every annotation placed before.
// Checked overlay boxes clone prototypes the same way over the plotted bar range. Finish, cancel
// and erase all end through endPlacement, which drops the current annotation and the list
// selection.
constexpr int textEntryBuffer = 80;

// A linear search that tells whether the series lists this kind, so a checked box for a kind the
// series lacks adds nothing.
bool offers(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

void xyPlotWin::makeAnnotationPrototypes(quotes* series, TDC& paneDC)
{
    // The keys must match the strings in the annotation list exactly, because selectAnnotationType
    // looks a prototype up by the selected string.
    annotationPrototypes.clear();
    const TFontPtr font = screenFonts[plotconfig::annotations];
    TPen* pen = &annotationPen;
    // The clamp stops seriesX from being read past its end. With lastVisibleBar 120 and 100 x
    // values, last is 99 and rightEdgeX is x[99]+1; with no x values last is -1 and rightEdgeX
    // falls back to 1.
    const int last = std::min(lastVisibleBar, static_cast<int>(seriesX->size()) - 1);
    const int rightEdgeX = last >= 0 ? (*seriesX)[last] + 1 : 1;
    auto& p = annotationPrototypes;
    p["line"] = std::make_unique<line>(font, pen);
    p["horizontal line"] = std::make_unique<HLine>(font, pen);
    p["text"] = std::make_unique<text>(TA_BASELINE, font);
    // The final flag is the only difference between the support and resistance prototypes.
    p["support trendline"] = std::make_unique<trendLine>(series, &paneDC, font, pen, true);
    p["resistance trendline"] = std::make_unique<trendLine>(series, &paneDC, font, pen, false);
    p["linear regression"] = std::make_unique<linearRegression>(series, &paneDC, font, pen);
    p["Raff channel"] = std::make_unique<raffChannel>(series, &paneDC, font, pen);
    p["Fibonacci arcs"] = std::make_unique<fibonacciArc>(series, &paneDC, font, pen);
    p["Fibonacci fan"] = std::make_unique<fibonacciFan>(series, &paneDC, font, pen, rightEdgeX);
    p["Fibonacci retracement"] = std::make_unique<fibonacciRetracement>(series, &paneDC, font, pen, rightEdgeX);
    p["speed resistance"] = std::make_unique<speedResistance>(series, &paneDC, font, pen, rightEdgeX);
    p["quadrant lines"] = std::make_unique<quadrantLines>(series, &paneDC, font, pen);
    p["Tirone midpoint"] = std::make_unique<tironeLevelsMidpoint>(series, &paneDC, font, pen);
    p["Tirone mean"] = std::make_unique<tironeLevelsMean>(series, &paneDC, font, pen);
}

void xyPlotWin::showAnnotationControls(bool show, bool setEnabled)
{
    // The erase and cancel buttons, the list and every overlay box change together; they are
    // enabled or disabled only when setEnabled asks. The label is only shown or hidden.
    std::vector<TWindow*> controls{eraseButton, cancelButton, annotationList};
    for (auto& [name, box] : overlayBoxes)
        controls.push_back(box);
    for (TWindow* control : controls) {
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
        if (setEnabled)
            control->EnableWindow(show);
    }
    annotationLabel->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void xyPlotWin::buildAnnotationPrototypes(quotes* series, TDC& paneDC)
{
    annotationList->ClearList();
    annotationList->AddStrings(series->annotationNames());
    makeAnnotationPrototypes(series, paneDC);
    // Quote editing began on the bars of the previous data: it would store
    // into a quote the chart no longer shows.
    leaveQuoteEditing();
    // The end of a symbol switch: the chart is the user's again.
    enablePlot();
    symbolList->SetFocus();
}

void xyPlotWin::rebuildAnnotationPrototypes(quotes* series, TDC& paneDC)
{
    // Unlike the build path, this drops every placed annotation and horizontal line, and it leaves
    // the list and the focus alone.
    userAnnotations.clear();
    horizontalLines.clear();
    makeAnnotationPrototypes(series, paneDC);
    leaveQuoteEditing();
}

void xyPlotWin::selectAnnotationType()
{
    setPaneMapping(pricePaneDC, priceMapping);
    const std::string name = annotationList->GetSelString();
    // A selection shorter than two characters leaves a placement in progress untouched. A longer
    // name with no prototype still ends it, because the reset comes before the lookup.
    if (name.size() < 2)
        return;
    currentAnnotation.reset();
    const auto prototype = annotationPrototypes.find(name);
    if (prototype == annotationPrototypes.end())
        return;
    // The clone collects the clicks, so the prototype stays blank for the next pick.
    currentAnnotation = prototype->second->clone();
    repaintChart(false); // the paint shows the first prompt
}

void xyPlotWin::placeAnnotationPoint(UINT modKeys, const TPoint& point)
{
    // The flags must equal MK_LBUTTON exactly, so a click with another key or button held does
    // nothing.
    if (modKeys != MK_LBUTTON || !currentAnnotation)
        return;
    annotation& placing = *currentAnnotation;
    // Free-point kinds take the click scaled to setup coordinates; the others take the bar index
    // under the cursor.
    if (placing.freePoints()) {
        const TPoint at = setupPointOf(point);
        placing.addPoint(at.x, at.y);
    } else {
        placing.addBar(dateIndexAt(point));
    }
    if (placing.clicksDone() >= placing.clicksNeeded()) {
        // Moving empties currentAnnotation, and placing is not touched after this.
        finishAnnotation(std::move(currentAnnotation));
        endPlacement();
        refreshReadout();
        return;
    }
    if (!placing.needsText()) {
        repaintChart(false); // the next prompt
        return;
    }
    std::string entered;
    if (TInputDialog(this, "Text Entry", "Please enter text:  ", entered, textEntryBuffer).Execute() != IDOK)
        return; // still placing: a further click files the label without text
    // The dialog ran modally: the chart may have been redrawn meanwhile,
    // which ends every placement.
    if (!currentAnnotation)
        return;
    // The text path stores the annotation without finishAnnotation, so its extent never widens the
    // price axis.
    currentAnnotation->setText(entered);
    currentAnnotation->compute();
    userAnnotations.push_back(std::move(currentAnnotation));
    endPlacement();
    refreshReadout();
}

void xyPlotWin::finishAnnotation(std::unique_ptr<annotation> placed)
{
    placed->computeExtent();
    // An extentTop of 0 means there is nothing to fit.
    if (placed->extentTop() != 0)
        widenPriceAxis(placed->extentTop(), placed->extentBottom());
    placed->compute();
    userAnnotations.push_back(std::move(placed));
}

void xyPlotWin::widenPriceAxis(int extentTop, int extentBottom)
{
    const double oldScale = priceAxis->scale();
    const int oldOffset = priceAxis->offset();
    // Pixels become prices as (pixel + offset) / scale. With scale 2, offset 100 and extentTop
    // 300, top is 200; an axis max of 180 then rises to 200.
    const double top = (extentTop + oldOffset) / oldScale;
    const double bottom = (extentBottom + oldOffset) / oldScale;
    const double maximum = std::max(top, priceAxis->max());
    // A level below zero is no price: the axis keeps its minimum then.
    const double minimum = bottom >= 0 ? std::min(priceAxis->min(), bottom) : priceAxis->min();
    priceAxis->rescale(maximum, minimum);

    // The negative y extent with its origin at the span's bottom makes higher values draw higher.
    priceMapping.windowExtent = TSize(dateAxis->span(), -priceAxis->span());
    priceMapping.windowOrigin = TPoint(0, priceAxis->span());
    setPaneMapping(pricePaneDC, priceMapping);
    layoutPanes();
    for (quotes* series : {priceSeries.get(), bandsSeries.get()}) {
        if (!series)
            continue;
        series->clearLayout();
        // Each series moves from the old scale and offset to the new ones; a missing bands series
        // is skipped.
        series->rescale(priceAxis->scale(), oldScale, priceAxis->offset(), oldOffset);
        series->layout(pricePaneDC);
    }
    priceAxis->layout(pricePaneDC, axisStripDC);
    if (gridOn)
        computeGrid(pricePaneDC);
    // Earlier annotations are recomputed so they follow the new axis.
    for (auto& placedBefore : userAnnotations)
        placedBefore->compute();
}

void xyPlotWin::endPlacement()
{
    currentAnnotation.reset();
    // No kind stays picked, so picking the same kind again starts the next one.
    annotationList->SetSelIndex(-1);
}

void xyPlotWin::cancelAnnotation()
{
    endPlacement();
    refreshReadout();
}

void xyPlotWin::eraseAnnotation()
{
    // Only the latest annotation goes. With none, a placement in progress also survives.
    if (userAnnotations.empty())
        return;
    userAnnotations.pop_back();
    endPlacement();
    repaintChart(true);
}

void xyPlotWin::addOverlays(bool finish)
{
    // Overlays are skipped when there is no price series or the plotted bars lie wholly outside
    // the visible ones. For example, plotFirstBar 50 with lastVisibleBar 40 returns here.
    if (!priceSeries || plotFirstBar > lastVisibleBar || plotLastBar < firstVisibleBar)
        return;
    const std::vector<std::string> names = priceSeries->annotationNames();
    for (auto& [name, box] : overlayBoxes) {
        const auto prototype = annotationPrototypes.find(name);
        if (box->GetCheck() != BF_CHECKED || !offers(names, name) || prototype == annotationPrototypes.end())
            continue;
        std::unique_ptr<annotation> overlay = prototype->second->clone();
        overlay->setRange(plotFirstBar, plotLastBar);
        // Only the finishing pass can widen the price axis; otherwise the overlay is only
        // computed.
        if (finish) {
            finishAnnotation(std::move(overlay));
        } else {
            overlay->compute();
            userAnnotations.push_back(std::move(overlay));
        }
    }
    cursorStep = cursorValueStep();
}

void xyPlotWin::repaintChart(bool erase)
{
    // This marks a full repaint rather than a readout-only one.
    readoutOnlyRepaint = false;
    fullRepaintActive = true;
    Invalidate(erase);
}

TPoint xyPlotWin::setupPointOf(const TPoint& clientPoint) const
{
    const TRect client = GetClientRect();
    // An empty rect returns the point unchanged, which avoids a zero divisor. Otherwise each
    // coordinate is scaled by setup size over current size: x 200 in an 800-wide client becomes
    // about 100 when the setup width was 400.
    if (client.IsEmpty() || setupClientRect.IsEmpty())
        return clientPoint;
    return TPoint(gdiMulDiv(clientPoint.x, setupClientRect.Width(), client.Width()),
                  gdiMulDiv(clientPoint.y, setupClientRect.Height(), client.Height()));
}
