// The band lines of the price pane and the per-symbol band settings they use.

#include "chartelements/axis.h"
#include "chartelements/bands.h"
#include "chartelements/coordinate.h"
#include "chartelements/plotconfignames.h"
#include "chartwindow/xyplotwin.h"
#include "platform/ui/edit.h"
#include "platform/ui/static.h"

#include <algorithm>
#include <cstdio>

namespace {

// Band line of each state element: the middle line, then alternately one further up and one further down.
constexpr std::array<int, 7> kLineOfStateElement{3, 4, 2, 5, 1, 6, 0};
constexpr int kDefaultLineState = 2; // drawn with the "bands" pen
constexpr int kNoOffsetRule = 2;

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
        extraStates.try_emplace(symbol, kNoOffsetRule);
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
        bandLineStates.try_emplace(symbol, std::vector<int>(7, kDefaultLineState));
    }
    updateBandControls();
}

void xyPlotWin::updateBandControls()
{
    for (TStatic* frame : {priceFrame, line1Frame, line2Frame, line3Frame}) {
        frame->EnableWindow(!bandReadout);
        frame->ShowWindow(bandReadout ? SW_HIDE : SW_SHOW);
    }
    for (TStatic* icon : bandLineIcons) {
        icon->ShowWindow(SW_HIDE);
        icon->EnableWindow(false);
    }
    if (!bandReadout || bandCount == 0)
        return;
    const int a = std::min(bandCount, 3);
    for (int k = 3 - a; k <= 3 + a; ++k) {
        bandLineIcons[k]->ShowWindow(SW_SHOW);
        bandLineIcons[k]->EnableWindow(true);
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
    while (start <= lastVisibleBar && inRange(middle, start) && upper[start] == 0.0 && middle[start] == 0.0 &&
           inRange(lower, start) && lower[start] == 0.0)
        ++start;
    std::vector<int> U, M, Lo;
    for (int b = start; b <= lastVisibleBar; ++b) {
        if (!inRange(upper, b) || !inRange(middle, b) || !inRange(lower, b))
            break; // bands shorter than the bars end early
        U.push_back(toCoordinate((upper[b] + bandOffset) * scale - offset));
        M.push_back(toCoordinate((middle[b] + bandOffset) * scale - offset));
        Lo.push_back(toCoordinate((lower[b] + bandOffset) * scale - offset));
    }
    const double ratio = bandStep == 0.0 ? 1.0 : bandIncrementInUse / bandStep;
    bandsSeries = std::make_unique<bands>(this, seriesX, start, lastVisibleBar,
                                          screenPen(plotconfig::bands), screenPen(plotconfig::bandHighlight), U, M,
                                          Lo, ratio, bandCount);
    const std::vector<int>& states = bandLineStates[symbol];
    for (size_t e = 0; e < kLineOfStateElement.size() && e < states.size(); ++e)
        bandsSeries->setLineVisible(kLineOfStateElement[e], states[e] != kDefaultLineState);
    bandsSeries->layout(pricePaneDC);
}
