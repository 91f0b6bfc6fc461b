// The date sliders and the visible range they give, the redraw that every
// control of the chart ends in, and the display toggles.

#include "chartwindow/xyplotwin.h"

#include "chartelements/annotation.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/edit.h"
#include "platform/ui/slider.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The index of the first label at or after x, or `none`.
int firstLabelAtOrAfter(const std::vector<int>& labelPositions, int x, int none)
{
    const auto it = std::find_if(labelPositions.begin(), labelPositions.end(), [x](int p) { return p >= x; });
    return it == labelPositions.end() ? none : static_cast<int>(it - labelPositions.begin());
}

} // namespace

void xyPlotWin::setupSliders(const std::vector<int>& labelPositionsIn, int firstBar, int lastBar)
{
    const int n = static_cast<int>(labelPositionsIn.size());
    for (THSlider* slider : {startSlider, endSlider}) {
        slider->SetRange(0, n);
        slider->SetRuler(1, true);
    }
    if (stickyOn) {
        // A symbol with fewer months than the offsets count back shows from its first label.
        startSlider->SetPosition(std::clamp(n - sliderOffsets.start, 0, n));
        endSlider->SetPosition(std::clamp(n - sliderOffsets.end, 0, n));
        return;
    }
    int endPosition = n, startPosition = 0;
    if (n > 0 && lastBar < static_cast<int>(barPositions.size()) && firstBar >= 0) {
        const int lastX = barPositions[lastBar], firstX = barPositions[firstBar];
        if (labelPositionsIn.back() > lastX)
            endPosition = firstLabelAtOrAfter(labelPositionsIn, lastX, n);
        if (firstX > labelPositionsIn.front())
            startPosition = firstLabelAtOrAfter(labelPositionsIn, firstX, 0);
        if (startPosition >= endPosition)
            startPosition = endPosition - 1;
    }
    startSlider->SetPosition(startPosition);
    endSlider->SetPosition(endPosition);
    sliderOffsets.start = n - startSlider->GetPosition();
    sliderOffsets.end = n - endSlider->GetPosition();
}

void xyPlotWin::visibleRange(int& first, int& last)
{
    const int n = static_cast<int>(labelPositions.size());
    if (n == 0 || barPositions.empty()) {
        // Without month labels the sliders stand for nothing: the plotted range.
        first = plotFirstBar;
        last = plotLastBar;
        return;
    }
    // A position the volume-width map does not hold gives bar 0.
    const auto barAt = [this](int x) {
        if (xToBar.empty())
            return x;
        const auto it = xToBar.find(x);
        return it == xToBar.end() ? 0 : it->second;
    };
    int s = startSlider->GetPosition(), e = endSlider->GetPosition();
    if (e == 0) {
        e = 1;
        s = 0;
        startSlider->SetPosition(0);
        endSlider->SetPosition(1);
    }
    last = barAt(e < n ? labelPositions[e] : barPositions.back());
    if (s >= e) {
        s = e - 1;
        startSlider->SetPosition(s);
    }
    first = barAt(labelPositions[s]);
    if (first == 0)
        first = 1;
}

void xyPlotWin::dateSliderReleased()
{
    int minimum = 0, maximum = 0;
    startSlider->GetRange(minimum, maximum);
    sliderOffsets.start = maximum - startSlider->GetPosition();
    sliderOffsets.end = maximum - endSlider->GetPosition();
    redraw();
}

void xyPlotWin::redraw()
{
    EnableWindow(false);
    // A band count below 1 (none, or the middle band alone) has no increment to keep.
    if (bandCount >= 1) {
        bandIncrements[symbol] = std::atof(bandIncrementEdit->GetText().substr(0, 4).c_str()) * bandCount;
        changedBandSymbols.insert(symbol);
    }
    int first = 0, last = 0;
    visibleRange(first, last);
    if (displayMode == "Candlesticks")
        replotCandlesticks(first, last);
    else if (displayMode == "Bars")
        replotBars(first, last);
    else if (displayMode == "Closing")
        replotClosing(first, last);
    else if (displayMode == "Equivolume")
        replotEquivolume(first, last);
    else if (displayMode == "Candlevolume")
        replotCandlevolume(first, last);
    if (layout == "Triple")
        replotTriple();
    else if (layout == "Double")
        replotDouble();
    // The lines drawn for the old mapping go; each value is drawn once again.
    horizontalLines.clear();
    for (double value : horizontalLineValues)
        drawHorizontalLine(value);
    repaintChart(false);
    EnableWindow(true);
}

void xyPlotWin::toggleLag()
{
    lagOn = lagBox->GetCheck() == BF_CHECKED;
    redraw();
    saveOverlays();
}

void xyPlotWin::toggleSticky() { stickyOn = stickyBox->GetCheck() == BF_CHECKED; }

void xyPlotWin::togglePriceSeries()
{
    showPrice = !showPrice;
    redraw();
}

void xyPlotWin::toggleLine1()
{
    showLine1 = !showLine1;
    redraw();
}

void xyPlotWin::toggleLine2()
{
    showLine2 = !showLine2;
    redraw();
}

void xyPlotWin::toggleLine3()
{
    showLine3 = !showLine3;
    redraw();
}
