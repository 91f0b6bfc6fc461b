#include "indicators/rangeoscillators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"
#include "indicators/slidingextreme.h"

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
    s.highestHighs.push_back(s.highs.next(high, t, p1));
    s.lowestLows.push_back(s.lows.next(low, t, p1));
    s.kValues.push_back(stochasticKOfExtremes(t, close, p1, p2, [&](int last) {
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
    const double index = computeMoneyFlowIndex(t, high, low, close, volume, p1);
    pushAfterWarmUp(static_cast<long long>(p1) + 1, index);
}

void verticalHorizontal::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    const double filter = verticalHorizontalFilter(t, close, p1, t == 0);
    pushAfterWarmUp(p1, filter);
}
