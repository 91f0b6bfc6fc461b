#include "indicators/rangeoscillators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"

#include <cmath>
#include <vector>

namespace {

// Wilder's averages of the up and down changes.
double upAverage = 0.0;
double downAverage = 0.0;

struct stochasticState {
    std::vector<double> kValues; // %K, one per bar
    double kSum = 0.0;           // of the last `averaging` %K values
} stochasticRun;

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
        s.kValues.clear();
        s.kValues.reserve(300);
        s.kSum = 0.0;
    }
    s.kValues.push_back(stochasticK(t, close, high, low, p1, p2));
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
    const auto first = static_cast<std::ptrdiff_t>(t - p1 + 1);
    const auto end = static_cast<std::ptrdiff_t>(t + 1);
    const double highest = *rangeMax(high.begin() + first, high.begin() + end);
    const double lowest = *rangeMin(low.begin() + first, low.begin() + end);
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
