// The band lines of the price pane and the per-symbol band settings they use.

#include "chartelements/axis.h"
#include "chartelements/bands.h"
#include "chartelements/coordinate.h"
#include "chartelements/plotconfignames.h"
#include "chartwindow/xyplotwin.h"
#include "platform/base/keystate.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/edit.h"
#include "platform/ui/icon.h"
#include "platform/ui/listbox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Band line of each state element: the middle line, then alternately one further up and one further down.
constexpr std::array<int, 7> kLineOfStateElement{3, 4, 2, 5, 1, 6, 0};
constexpr int kTopLine = 6; // band line of icon 0; icon k shows line 6 - k

int stateElementOfLine(int line)
{
    return static_cast<int>(std::find(kLineOfStateElement.begin(), kLineOfStateElement.end(), line) -
                            kLineOfStateElement.begin());
}

std::string formatIncrement(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%4.2f", value);
    return buffer;
}

bool inRange(const std::vector<double>& values, int index)
{
    return index >= 0 && index < static_cast<int>(values.size());
}

} // namespace

void xyPlotWin::refreshBandState()
{
    if (bandCount != 0) {
        if (!bandIncrements.count(symbol))
            changedBandSymbols.insert(symbol); // its first entry
        extraStates.try_emplace(symbol, noBandOffsetRule);
        std::string incrementText;
        if (auto it = bandIncrements.find(symbol); it != bandIncrements.end()) {
            incrementText = formatIncrement(it->second / bandCount);
        } else {
            incrementText = bandIncrementEdit->GetText().substr(0, 4);
            if (incrementText.empty())
                incrementText = formatIncrement(bandStep);
            bandIncrements[symbol] = bandCount * bandStep;
        }
        bandIncrementInUse = bandIncrements[symbol] / bandCount;
        bandIncrementEdit->SetText(incrementText);
        symbolBandLineStates(); // a symbol plotted with bands for the first time gets the default states
    }
    updateBandControls();
}

std::vector<int>& xyPlotWin::symbolBandLineStates()
{
    return bandLineStates.try_emplace(symbol, std::vector<int>(bandLineStateElements, defaultBandLineState))
        .first->second;
}

void xyPlotWin::showBandLineState(int iconIndex, int state)
{
    state = std::clamp(state, 0, bandLineStateCount - 1);
    if (std::exchange(shownBandLineStates[iconIndex], state) != state)
        bandLineIcons[iconIndex]->SetIcon(stateIcons[state].get());
}

void xyPlotWin::cycleBandLine(int line)
{
    // A symbol without an entry starts from the default states.
    const bool firstEntry = !bandLineStates.count(symbol);
    std::vector<int>& states = symbolBandLineStates();
    if (firstEntry && !bandIncrements.count(symbol))
        bandIncrements[symbol] = bandCount * bandStep;
    int& state = states[stateElementOfLine(line)];
    state = (state + 1) % bandLineStateCount;
    changedBandSymbols.insert(symbol);
    if (bandsSeries)
        bandsSeries->setLineVisible(line, state != defaultBandLineState);
    showBandLineState(kTopLine - line, state);
    redraw();
}

void xyPlotWin::resetBandIncrement()
{
    if (bandCount == 0)
        return;
    const double width = bandCount * bandStep;
    if (GetKeyState(VK_SHIFT) < 0) {
        for (const std::string& name : symbols) {
            bandIncrements[name] = width;
            changedBandSymbols.insert(name);
        }
    } else {
        bandIncrements[symbol] = width;
        changedBandSymbols.insert(symbol);
    }
    bandIncrementEdit->SetText(formatIncrement(bandStep));
    redraw();
    symbolList->SetFocus();
}

void xyPlotWin::toggleBandReadout()
{
    bandReadout = bandReadoutBox->GetCheck() == BF_CHECKED;
    updateBandControls();
    redraw();
    saveOverlays();
}

void xyPlotWin::updateBandControls()
{
    for (TStatic* frame : {priceFrame, line1Frame, line2Frame, line3Frame}) {
        frame->EnableWindow(!bandReadout);
        frame->ShowWindow(bandReadout ? SW_HIDE : SW_SHOW);
    }
    // The band readout shows the icons of the lines drawn, each with its
    // line's state: the middle line and up to three a side. Each icon is
    // shown or hidden once, as a control hidden and shown again costs its
    // whole layout, and a hidden icon keeps its image until it is shown.
    const int linesASide = bandReadout && bandCount != 0 ? std::min(bandCount, 3) : -1;
    const std::vector<int>* states = linesASide >= 0 ? &symbolBandLineStates() : nullptr;
    for (int k = 0; k < static_cast<int>(bandLineIcons.size()); ++k) {
        const bool shown = std::abs(k - 3) <= linesASide;
        if (shown)
            showBandLineState(k, (*states)[stateElementOfLine(kTopLine - k)]);
        bandLineIcons[k]->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        bandLineIcons[k]->EnableWindow(shown);
    }
}

void xyPlotWin::computeBandOffset()
{
    if (bandCount == 0)
        return;
    const int i = std::max(plotLastBar - (lagOn ? 1 : 0), 0);
    const int rule = extraStates[symbol];
    bandOffset = 0.0;
    // The rules anchor the outermost line but one to the last bar's high or
    // low; a display without highs and lows, or bands that do not reach that
    // bar, get no offset.
    const std::vector<double>& anchor = rule == 0 ? highValues : lowValues;
    const std::vector<double>& band = rule == 0 ? upperBandValues : lowerBandValues;
    if ((rule != 0 && rule != 1) || !inRange(anchor, plotLastBar) || !inRange(band, i) ||
        !inRange(middleBandValues, i))
        return;
    const double distance = bandStep == 0.0 ? 0.0
                                            : ((bandIncrementInUse * (band[i] - middleBandValues[i])) / bandStep) *
                                                  (bandCount - 1) / bandCount;
    bandOffset = anchor[plotLastBar] - (middleBandValues[i] + distance);
}

void xyPlotWin::setupBands(const std::vector<double>& upper, const std::vector<double>& middle,
                           const std::vector<double>& lower)
{
    if (bandCount == 0 || middle.empty() || !priceAxis) {
        bandsSeries.reset();
        return;
    }
    const double scale = priceAxis->scale();
    const int offset = priceAxis->offset();
    computeBandOffset();
    // The warm-up bars, whose band values are all 0.0, are not drawn: a line
    // would drop from each band to price 0 there.
    int start = firstVisibleBar;
    while (start <= lastVisibleBar && inRange(upper, start) && inRange(middle, start) && inRange(lower, start) &&
           upper[start] == 0.0 && middle[start] == 0.0 && lower[start] == 0.0)
        ++start;
    // Bands shorter than the bars end early.
    int end = std::max(start, lastVisibleBar + 1);
    for (const std::vector<double>* band : {&upper, &middle, &lower})
        end = std::min(end, static_cast<int>(band->size()));
    const size_t visible = static_cast<size_t>(std::max(end - start, 0));
    std::vector<int> U(visible), M(visible);
    for (size_t k = 0; k < visible; ++k) {
        const size_t b = static_cast<size_t>(start) + k;
        U[k] = toCoordinate((upper[b] + bandOffset) * scale - offset);
        M[k] = toCoordinate((middle[b] + bandOffset) * scale - offset);
    }
    const double ratio = bandStep == 0.0 ? 1.0 : bandIncrementInUse / bandStep;
    bandsSeries = std::make_unique<bands>(this, seriesX, start, lastVisibleBar, screenPen(plotconfig::bands),
                                          screenPen(plotconfig::bandHighlight), std::move(U), std::move(M), visible,
                                          ratio, bandCount);
    const std::vector<int>& states = symbolBandLineStates();
    for (size_t e = 0; e < kLineOfStateElement.size() && e < states.size(); ++e)
        bandsSeries->setLineVisible(kLineOfStateElement[e], states[e] != defaultBandLineState);
    bandsSeries->layout(pricePaneDC);
}
