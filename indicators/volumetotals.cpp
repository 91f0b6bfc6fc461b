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

// Files the running total of bars first to first + count - 1 in line[0] to
// line[count - 1] and returns it: bar 0 starts it at start(), each later bar
// t makes it next(total, t). The total and the series' data stay in
// registers through the block.
template <class Start, class Next>
double fillTotals(double total, int first, int count, double* line, Start start, Next next)
{
    int b = 0;
    if (first == 0 && count > 0) {
        total = start();
        line[b++] = total;
    }
    for (; b < count; ++b) {
        total = next(total, first + b);
        line[b] = total;
    }
    return total;
}

} // namespace

void onBalanceVolume::computeBlock(int first, int count, int, int, int)
{
    const double* c = close.data();
    const double* v = volume.data();
    onBalanceTotal = fillTotals(
        onBalanceTotal, first, count, blockLine(0), [v] { return v[0]; },
        [c, v](double total, int t) { return onBalanceVolumeStep(total, c[t] - c[t - 1], v[t]); });
}

void accumulationDistribution::computeBlock(int first, int count, int, int, int)
{
    const double *h = high.data(), *l = low.data(), *c = close.data(), *v = volume.data();
    const auto next = [h, l, c, v](double total, int t) {
        return accumulationDistributionStep(total, h[t], l[t], c[t], v[t]);
    };
    // Bar 0 already contributes its own bar.
    accumulationTotal =
        fillTotals(accumulationTotal, first, count, blockLine(0), [&next] { return next(0.0, 0); }, next);
}

void priceVolumeTrend::computeBlock(int first, int count, int, int, int)
{
    const double* c = close.data();
    const double* v = volume.data();
    priceVolumeTotal = fillTotals(
        priceVolumeTotal, first, count, blockLine(0), [] { return 0.0; },
        [c, v](double total, int t) {
            // A change from a zero close has no ratio: the bar is skipped.
            return c[t - 1] != 0.0 ? total + (c[t] / c[t - 1] - 1.0) * v[t] : total;
        });
}

void williamsAd::computeBlock(int first, int count, int, int, int)
{
    const double *h = high.data(), *l = low.data(), *c = close.data();
    williamsTotal = fillTotals(williamsTotal, first, count, blockLine(0), [] { return 0.0; },
                               [h, l, c](double total, int t) {
                                   // The true range reaches back to the previous close.
                                   const double previous = c[t - 1];
                                   const double rise = c[t] - std::min(previous, l[t]);
                                   const double fall = c[t] - std::max(previous, h[t]);
                                   return total + pickWithoutBranch(c[t] > previous, rise,
                                                                    pickWithoutBranch(c[t] < previous, fall,
                                                                                      addsNothing));
                               });
}
