// Wilder's average true range, plain and in percent of the mean close, both on
// the indicators' true-range sum.

#include "indicators/volatilityindicators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"

namespace {
double percentCloseSum = 0.0; // percentATR: the last p1 closes
} // namespace

void averageTrueRange::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    // Until bar p1 the sum holds fewer ranges and is still divided by p1.
    pushOutput2(indicatorArithmetic.trueRangeWilder(t, p1, high, low, close) / p1, 0.0);
}

void percentATR::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    if (t == 0)
        percentCloseSum = 0.0;
    percentCloseSum += close[t];
    if (t >= p1)
        percentCloseSum -= close[t - p1];
    // Both sums cover the same bars, so the two divisions by p1 cancel.
    const double trueRangeSum = indicatorArithmetic.trueRangeWilder(t, p1, high, low, close);
    pushOutput2(safeDivide(trueRangeSum, percentCloseSum) * 100.0, 0.0);
}
