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

void onBalanceVolume::computeBar(int, int, int)
{
    const int t = calcState.currentBar;
    if (t == 0)
        onBalanceTotal = volume[0];
    else
        onBalanceTotal = onBalanceVolumeStep(onBalanceTotal, close[t] - close[t - 1], volume[t]);
    pushOutput2(onBalanceTotal, 0.0);
}

void accumulationDistribution::computeBar(int, int, int)
{
    const int t = calcState.currentBar;
    if (t == 0)
        accumulationTotal = 0.0;
    // Bar 0 already contributes its own bar.
    accumulationTotal = accumulationDistributionStep(accumulationTotal, high[t], low[t], close[t], volume[t]);
    pushOutput2(accumulationTotal, 0.0);
}

void priceVolumeTrend::computeBar(int, int, int)
{
    const int t = calcState.currentBar;
    if (t == 0)
        priceVolumeTotal = 0.0;
    else if (close[t - 1] != 0.0) // a change from a zero close has no ratio: the bar is skipped
        priceVolumeTotal += (close[t] / close[t - 1] - 1.0) * volume[t];
    pushOutput2(priceVolumeTotal, 0.0);
}

void williamsAd::computeBar(int, int, int)
{
    const int t = calcState.currentBar;
    if (t == 0) {
        williamsTotal = 0.0;
    } else {
        // The true range reaches back to the previous close.
        const double previous = close[t - 1];
        const double trueHigh = std::max(previous, high[t]);
        const double trueLow = std::min(previous, low[t]);
        const double rise = close[t] - trueLow;
        const double fall = close[t] - trueHigh;
        williamsTotal += pickWithoutBranch(close[t] > previous, rise,
                                           pickWithoutBranch(close[t] < previous, fall, addsNothing));
    }
    pushOutput2(williamsTotal, 0.0);
}
