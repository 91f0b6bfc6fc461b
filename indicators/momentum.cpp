#include "indicators/momentum.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"
#include "indicators/seriesappend.h"

#include <algorithm>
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

void priceRateOfChange::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    pushOutput2(t >= p1 ? percentChange(close[t], close[t - p1]) : 0.0, 0.0);
}

void volumeRateOfChange::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    pushOutput2(t >= p1 ? percentChange(volume[t], volume[t - p1]) : 0.0, 0.0);
}

void performanceIndex::computeBar(int p1, int /*p2*/, int /*p3*/)
{
    const int t = calcState.currentBar;
    if (t == 0) {
        // The base lies p1 bars before the last bar. A negative p1 counts
        // bars like its absolute value, and a base before the first bar (a
        // history of p1 bars or fewer) is the first bar.
        const long long bars = static_cast<long long>(close.size());
        const long long position = bars - 1 - std::llabs(static_cast<long long>(p1));
        performanceBase = bars == 0 ? 0.0 : close[static_cast<std::size_t>(std::max(position, 0LL))];
    }
    pushOutput2(percentChange(close[t], performanceBase), 0.0);
}

void commodityChannelIndex::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    channelState& s = channelRun;
    const double typical = typicalPrice(high[t], low[t], close[t]);
    // A NaN equals nothing, not even itself: it starts no run.
    const int runStart = typical == typical ? 1 : 0;
    if (t == 0) {
        s.typicalPrices.clear();
        s.typicalPrices.reserve(close.size());
        appendValue(s.typicalPrices, typical);
        s.typicalSum = typical;
        s.equalRun = runStart;
        pushOutput2(0.0, 0.0);
        return;
    }
    s.equalRun = typical == s.typicalPrices.back() ? s.equalRun + 1 : runStart;
    appendValue(s.typicalPrices, typical);
    s.typicalSum += typical;
    if (t < p1) {
        pushOutput2(0.0, 0.0);
        return;
    }
    s.typicalSum -= s.typicalPrices[t - p1];
    const double mean = s.typicalSum / p1;
    double deviationSum = 0.0;
    for (int k = 0; k < p1; ++k)
        deviationSum += std::fabs(s.typicalPrices[t - k] - mean);
    // Equal typical prices have no deviation; the running sum's rounding
    // must not turn that into a deviation of a few units in the last place.
    const bool flat = s.equalRun >= p1;
    const double meanDeviation = flat ? 0.0 : deviationSum / p1;
    pushOutput2(safeDivide(typical - mean, meanDeviation * 0.015), 0.0);
}
