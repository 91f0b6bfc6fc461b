// Wilder's average true range, plain and in percent of the mean close, both on
// the indicators' true-range sum.

#include "indicators/volatilityindicators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"

namespace {
double percentCloseSum = 0.0; // percentATR: the last p1 closes
} // namespace

// The true-range sum (and the close sum) in registers through the block.

void averageTrueRange::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    double* line = blockLine(0);
    trueRangeWilderRoutine trueRangeWilder = indicatorArithmetic.trueRangeWilder;
    for (int b = 0; b < count; ++b) {
        // Until bar p1 the sum holds fewer ranges and is still divided by p1.
        line[b] = trueRangeWilder(first + b, p1, high, low, close) / p1;
    }
    indicatorArithmetic.trueRangeWilder = trueRangeWilder;
}

void percentATR::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    double* line = blockLine(0);
    trueRangeWilderRoutine trueRangeWilder = indicatorArithmetic.trueRangeWilder;
    double closeSum = percentCloseSum;
    for (int b = 0; b < count; ++b) {
        const int t = first + b;
        if (t == 0)
            closeSum = 0.0;
        closeSum += close[t];
        if (t >= p1)
            closeSum -= close[t - p1];
        // Both sums cover the same bars, so the two divisions by p1 cancel.
        const double trueRangeSum = trueRangeWilder(t, p1, high, low, close);
        line[b] = safeDivide(trueRangeSum, closeSum) * 100.0;
    }
    indicatorArithmetic.trueRangeWilder = trueRangeWilder;
    percentCloseSum = closeSum;
}
