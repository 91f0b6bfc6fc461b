// The four cumulative volume totals. They take no parameters: they neither
// clamp nor read the three values they are given.

#include "indicators/volumeindicators.h"

#include "indicators/arithmetic.h"
#include "indicators/branchfree.h"

#include <algorithm>

namespace {
double onBalanceTotal = 0.0;
double accumulationTotal = 0.0;
double priceVolumeTotal = 0.0;
double williamsTotal = 0.0;
} // namespace

// Each total runs in a register through the block.

void onBalanceVolume::computeBlock(int first, int count, int, int, int)
{
    double* line = blockLine(0);
    double total = onBalanceTotal;
    for (int b = 0; b < count; ++b) {
        const int t = first + b;
        if (t == 0)
            total = volume[0];
        else
            total = onBalanceVolumeStep(total, close[t] - close[t - 1], volume[t]);
        line[b] = total;
    }
    onBalanceTotal = total;
}

void accumulationDistribution::computeBlock(int first, int count, int, int, int)
{
    double* line = blockLine(0);
    double total = accumulationTotal;
    for (int b = 0; b < count; ++b) {
        const int t = first + b;
        if (t == 0)
            total = 0.0;
        // Bar 0 already contributes its own bar.
        total = accumulationDistributionStep(total, high[t], low[t], close[t], volume[t]);
        line[b] = total;
    }
    accumulationTotal = total;
}

void priceVolumeTrend::computeBlock(int first, int count, int, int, int)
{
    double* line = blockLine(0);
    double total = priceVolumeTotal;
    for (int b = 0; b < count; ++b) {
        const int t = first + b;
        if (t == 0)
            total = 0.0;
        else if (close[t - 1] != 0.0) // a change from a zero close has no ratio: the bar is skipped
            total += (close[t] / close[t - 1] - 1.0) * volume[t];
        line[b] = total;
    }
    priceVolumeTotal = total;
}

void williamsAd::computeBlock(int first, int count, int, int, int)
{
    double* line = blockLine(0);
    double total = williamsTotal;
    for (int b = 0; b < count; ++b) {
        const int t = first + b;
        if (t == 0) {
            total = 0.0;
        } else {
            // The true range reaches back to the previous close.
            const double previous = close[t - 1];
            const double trueHigh = std::max(previous, high[t]);
            const double trueLow = std::min(previous, low[t]);
            const double rise = close[t] - trueLow;
            const double fall = close[t] - trueHigh;
            total += pickWithoutBranch(close[t] > previous, rise, pickWithoutBranch(close[t] < previous, fall, addsNothing));
        }
        line[b] = total;
    }
    williamsTotal = total;
}
