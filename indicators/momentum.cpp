#include "indicators/momentum.h"

#include "indicators/arithmetic.h"
#include "indicators/barsahead.h"
#include "indicators/safedivide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Where a block ends, the next one starts.
struct momentumState {
    std::vector<double> ratios; // close / close p1 bars before x 100, from bar p1 on
    double sum = 0.0;           // of the last `averaging` ratios
} momentumRun;

double performanceBase = 0.0;

struct channelState {
    std::vector<double> typicalPrices; // one per bar
    double typicalSum = 0.0;           // of the last `period` typical prices
    int equalRun = 0;                  // bars up to this one whose typical price equals this one's
} channelRun;

} // namespace

void momentum::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    momentumState& s = momentumRun;
    if (first == 0) {
        s.ratios.resize(close.size()); // each slot is filed before it is read
        s.sum = 0.0;
    }
    // Each ratio is worked out once and read again when it leaves the sum,
    // which runs in a register through the block.
    double* ratios = s.ratios.data();
    double sum = s.sum;
    double* line = blockLine(0);
    const long long warmUp = static_cast<long long>(p1) + p3;
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        if (t < p1) {
            sum = 0.0;
        } else {
            ratios[t] = ratioPercent(close[t], close[t - p1]);
            sum += ratios[t];
            if (t - p1 >= p3)
                sum -= ratios[t - p3];
        }
        line[i] = t >= warmUp ? sum / p3 : 0.0;
    }
    s.sum = sum;
}

void priceRateOfChange::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    double* line = blockLine(0);
    for (int i = 0, t = first; i < count; ++i, ++t)
        line[i] = t >= p1 ? percentChange(close[t], close[t - p1]) : 0.0;
}

void volumeRateOfChange::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    double* line = blockLine(0);
    for (int i = 0, t = first; i < count; ++i, ++t)
        line[i] = t >= p1 ? percentChange(volume[t], volume[t - p1]) : 0.0;
}

void performanceIndex::computeBlock(int first, int count, int p1, int /*p2*/, int /*p3*/)
{
    if (first == 0) {
        // The base lies p1 bars before the last bar. A negative p1 counts
        // bars like its absolute value, and a base before the first bar (a
        // history of p1 bars or fewer) is the first bar.
        const long long bars = static_cast<long long>(close.size());
        const long long position = bars - 1 - std::llabs(static_cast<long long>(p1));
        performanceBase = bars == 0 ? 0.0 : close[static_cast<std::size_t>(std::max(position, 0LL))];
    }
    double* line = blockLine(0);
    for (int i = 0; i < count; ++i)
        line[i] = percentChange(close[first + i], performanceBase);
}

namespace {

// The sums of the absolute deviations of the last p1 typical prices from
// each bar's mean, newest first, for `count` bars from bar t on: four bars
// side by side, so that their chains of additions overlap.
void deviationSums(const double* typical, int t, int count, int p1, const double* means, double* sums)
{
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const double* newest = typical + t + i;
        double sum0 = 0.0, sum1 = 0.0, sum2 = 0.0, sum3 = 0.0;
        for (int k = 0; k < p1; ++k) {
            sum0 += std::fabs(newest[-k] - means[i]);
            sum1 += std::fabs(newest[1 - k] - means[i + 1]);
            sum2 += std::fabs(newest[2 - k] - means[i + 2]);
            sum3 += std::fabs(newest[3 - k] - means[i + 3]);
        }
        sums[i] = sum0;
        sums[i + 1] = sum1;
        sums[i + 2] = sum2;
        sums[i + 3] = sum3;
    }
    for (; i < count; ++i) {
        double sum = 0.0;
        for (int k = 0; k < p1; ++k)
            sum += std::fabs(typical[t + i - k] - means[i]);
        sums[i] = sum;
    }
}

} // namespace

void commodityChannelIndex::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    channelState& s = channelRun;
    if (first == 0)
        s.typicalPrices.resize(close.size()); // each slot is filed before it is read
    double* typical = s.typicalPrices.data();
    double* line = blockLine(0);
    // First the typical prices, their runs and means, the sum and the run in
    // registers through the block; then the deviations of the bars that
    // have a mean; then the index.
    constexpr int blockBars = barsAhead<1>::blockBars;
    std::array<double, blockBars> means{};
    std::array<bool, blockBars> flat{};
    double typicalSum = s.typicalSum;
    int equalRun = s.equalRun;
    int firstMean = count; // the block's first bar with a mean
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        const double price = typicalPrice(high[t], low[t], close[t]);
        // A NaN equals nothing, not even itself: it starts no run.
        const int runStart = price == price ? 1 : 0;
        typical[t] = price;
        line[i] = 0.0;
        if (t == 0) {
            typicalSum = price;
            equalRun = runStart;
            continue;
        }
        equalRun = price == typical[t - 1] ? equalRun + 1 : runStart;
        typicalSum += price;
        if (t < p1)
            continue;
        typicalSum -= typical[t - p1];
        means[static_cast<std::size_t>(i)] = typicalSum / p1;
        // Equal typical prices have no deviation; the running sum's rounding
        // must not turn that into a deviation of a few units in the last place.
        flat[static_cast<std::size_t>(i)] = equalRun >= p1;
        firstMean = std::min(firstMean, i);
    }
    s.typicalSum = typicalSum;
    s.equalRun = equalRun;
    std::array<double, blockBars> deviations{};
    deviationSums(typical, first + firstMean, count - firstMean, p1, means.data() + firstMean,
                  deviations.data() + firstMean);
    for (int i = firstMean; i < count; ++i) {
        const auto b = static_cast<std::size_t>(i);
        const double meanDeviation = flat[b] ? 0.0 : deviations[b] / p1;
        line[i] = safeDivide(typical[first + i] - means[b], meanDeviation * 0.015);
    }
}
