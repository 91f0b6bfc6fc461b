#include "indicators/rangeoscillators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"
#include "indicators/slidingextreme.h"
#include "indicators/seriesappend.h"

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
    slidingMax highs;
    slidingMin lows;
    std::vector<double> highestHighs; // of the `periods` bars ending at each bar
    std::vector<double> lowestLows;
} stochasticRun;

// The flows of the money flow index, kept per side in bar order, so that
// summing the flows of one side in a window adds only that side's flows, in
// the same order as a scan of the window newest first.
struct moneyFlowState {
    double previousTypical = 0.0;
    // One slot per bar; the first risingCount (otherCount) hold the flows.
    std::vector<double> risingFlows;
    std::vector<double> otherFlows;
    int risingCount = 0;
    int otherCount = 0;
    std::vector<int> risingUpTo; // rising flows among bars 1 to t, one per bar
} moneyFlowRun;

// The sum of the elements first to end - 1 of flows, the last one added first.
double sumNewestFirst(const std::vector<double>& flows, long first, long end)
{
    double sum = 0.0;
    for (long i = end - 1; i >= first; --i)
        sum += flows[static_cast<std::size_t>(i)];
    return sum;
}

struct williamsState {
    slidingMax highs;
    slidingMin lows;
} williamsRun;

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
        s.highs.restart(close.size());
        s.lows.restart(close.size());
        s.kSum = 0.0;
    }
    appendValue(s.highestHighs, s.highs.next(high, t, p1));
    appendValue(s.lowestLows, s.lows.next(low, t, p1));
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
    williamsState& s = williamsRun;
    if (t == 0) {
        s.highs.restart(high.size());
        s.lows.restart(low.size());
    }
    const double highest = s.highs.next(high, t, p1);
    const double lowest = s.lows.next(low, t, p1);
    if (t < p1) {
        pushOutput2(0.0, 0.0);
        return;
    }
    pushOutput2(safeDivide(highest - close[t], highest - lowest) * -100.0, 0.0);
}

void moneyFlowIndex::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    moneyFlowState& s = moneyFlowRun;
    const double typical = typicalPrice(high[t], low[t], close[t]);
    if (t == 0) {
        s.risingFlows.assign(close.size(), 0.0);
        s.otherFlows.assign(close.size(), 0.0);
        s.risingCount = 0;
        s.otherCount = 0;
        s.risingUpTo.assign(1, 0);
        s.risingUpTo.reserve(close.size());
    } else {
        // The flow goes into the next slot of both sides and only its own
        // side counts it: rising and falling prices would mispredict a branch.
        const double flow = typical * volume[t];
        const bool rises = typical > s.previousTypical;
        s.risingFlows[static_cast<std::size_t>(s.risingCount)] = flow;
        s.otherFlows[static_cast<std::size_t>(s.otherCount)] = flow;
        s.risingCount += rises ? 1 : 0;
        s.otherCount += rises ? 0 : 1;
        s.risingUpTo.push_back(s.risingCount);
    }
    s.previousTypical = typical;
    double index = 0.0;
    if (t > p1) {
        // The window is bars t - p1 to t; `before` is the bar ahead of it.
        const long before = t - p1 - 1;
        const long risingBefore = s.risingUpTo[static_cast<std::size_t>(before)];
        const long risingNow = s.risingUpTo[static_cast<std::size_t>(t)];
        index = moneyFlowIndexOfFlows(sumNewestFirst(s.risingFlows, risingBefore, risingNow),
                                      sumNewestFirst(s.otherFlows, before - risingBefore, t - risingNow));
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
