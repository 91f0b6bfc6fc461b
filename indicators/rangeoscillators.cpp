#include "indicators/rangeoscillators.h"

#include "indicators/arithmetic.h"
#include "indicators/branchfree.h"
#include "indicators/safedivide.h"
#include "indicators/seriesappend.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Wilder's averages of the up and down changes.
double upAverage = 0.0;
double downAverage = 0.0;

struct stochasticState {
    std::vector<double> kValues; // %K, one per bar
    double kSum = 0.0;           // of the last `averaging` %K values
    std::vector<double> highestHighs; // of the `periods` bars ending at each bar
    std::vector<double> lowestLows;
} stochasticRun;

// The flows of the money flow index, one pair a bar: the rising side's flow
// and the other side's, the side a bar is not on holding -0.0. Adding -0.0
// leaves a sum as it is, so the pairs of a window summed newest first give
// each side's sum to the last bit, two sides in one vector addition a bar
// and no branch on whether the price rose.
using flowPair = double __attribute__((vector_size(16)));
struct moneyFlowState {
    double previousTypical = 0.0;
    std::vector<flowPair> flows; // one per bar
} moneyFlowRun;

} // namespace

void relativeStrength::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    if (t == 0) {
        upAverage = 0.0;
        downAverage = 0.0;
        pushOutput2(0.0, 0.0);
        return;
    }
    const double change = close[t] - close[t - 1];
    const double size = std::fabs(change);
    if (t <= p1) {
        // The first p1 changes seed the averages as plain means.
        if (change > 0)
            upAverage += size / p1;
        else
            downAverage += size / p1;
        pushOutput2(0.0, 0.0);
        return;
    }
    if (change > 0) {
        upAverage = (size + (p1 - 1) * upAverage) / p1;
        downAverage = (p1 - 1) * downAverage / p1;
    } else {
        downAverage = (size + (p1 - 1) * downAverage) / p1;
        upAverage = (p1 - 1) * upAverage / p1;
    }
    const double index = downAverage == 0.0 ? 100.0 : 100.0 - 100.0 / (upAverage / downAverage + 1.0);
    pushOutput2(index, 0.0);
}

void stochasticOsc::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    stochasticState& s = stochasticRun;
    if (t == 0) {
        for (std::vector<double>* v : {&s.kValues, &s.highestHighs, &s.lowestLows}) {
            v->clear();
            v->reserve(close.size());
        }
        s.kSum = 0.0;
    }
    // Before bar p1 the window is the bars so far.
    const highLow range = windowHighLow(high, low, std::max(t - p1 + 1, 0), t);
    appendValue(s.highestHighs, range.highest);
    appendValue(s.lowestLows, range.lowest);
    appendValue(s.kValues, stochasticKOfExtremes(t, close, p1, p2, [&](int last) {
        const auto i = static_cast<std::size_t>(last);
        return std::pair{s.highestHighs[i], s.lowestLows[i]};
    }));
    s.kSum += s.kValues[t];
    if (t >= p3)
        s.kSum -= s.kValues[t - p3];
    if (t >= p1)
        pushOutput2(s.kValues[t], s.kSum / p3);
    else
        pushOutput2(0.0, 0.0);
}

void williamsPr::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    if (t < p1) {
        pushOutput2(0.0, 0.0);
        return;
    }
    const highLow range = windowHighLow(high, low, t - p1 + 1, t);
    pushOutput2(safeDivide(range.highest - close[t], range.highest - range.lowest) * -100.0, 0.0);
}

void moneyFlowIndex::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    moneyFlowState& s = moneyFlowRun;
    const double typical = typicalPrice(high[t], low[t], close[t]);
    if (t == 0) {
        s.flows.assign(close.size(), flowPair{addsNothing, addsNothing});
    } else {
        const double flow = typical * volume[t];
        const bool rises = typical > s.previousTypical;
        s.flows[static_cast<std::size_t>(t)] =
            flowPair{pickWithoutBranch(rises, flow, addsNothing), pickWithoutBranch(rises, addsNothing, flow)};
    }
    s.previousTypical = typical;
    double index = 0.0;
    if (t > p1) {
        // The window is bars t - p1 to t.
        flowPair sums{0.0, 0.0};
        for (int k = t; k >= t - p1; --k)
            sums += s.flows[static_cast<std::size_t>(k)];
        index = moneyFlowIndexOfFlows(sums[0], sums[1]);
    }
    pushAfterWarmUp(static_cast<long long>(p1) + 1, index);
}

void verticalHorizontal::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    const double filter = verticalHorizontalFilter(t, close, p1, t == 0);
    pushAfterWarmUp(p1, filter);
}
