// The volatility indicators built on exponential averages: Chaikin's
// volatility (the change of the averaged close over a span) and the mass index
// (the summed ratios of the single to the double average of the range).

#include "indicators/volatilityindicators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"

#include <vector>

namespace {

struct chaikinsVolatilityState {
    std::vector<double> closeAverages; // one average per bar
    emaWeightOf weight;
} closeRun;

// Where a block ends, the next one starts.
struct massIndexState {
    double rangeAverage = 0.0;  // single average of high - low
    double doubleAverage = 0.0; // average of that average
    double ratioSum = 0.0;      // the last p1 ratios
    emaWeightOf weight;
    std::vector<double> ratios; // one ratio per bar
} mass;

// The ratio used while the double average is 0 (a history without range so far).
constexpr double ratioWithoutAverage = 40.0;

} // namespace

void chaikinsVolatility::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    chaikinsVolatilityState& s = closeRun;
    if (first == 0)
        s.closeAverages.resize(close.size()); // each slot is filed before it is read
    double* change = blockLine(0);
    // The average runs in a register through the block, and the averages
    // are filed in place: an append would store and load the series' end
    // on every bar, a chain from bar to bar.
    const double weight = s.weight(p3);
    double* averages = s.closeAverages.data();
    double average = first == 0 ? 0.0 : averages[first - 1];
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        average = emaStepWeighted(average, close[t], weight);
        averages[t] = average;
        change[i] = t < static_cast<long long>(p1) + p3 ? 0.0 : percentChange(average, averages[t - p1]);
    }
}

void massIndex::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    massIndexState& s = mass;
    if (first == 0) {
        // The ratios' storage stays from run to run; only the values restart.
        s.rangeAverage = 0.0;
        s.doubleAverage = 0.0;
        s.ratios.resize(high.size()); // each slot is filed before it is read
        s.ratioSum = 0.0;
    }
    double* sum = blockLine(0);
    // The averages and the sum run in registers through the block, and the
    // ratios are filed in place.
    const double weight = s.weight(p3);
    double* ratios = s.ratios.data();
    double rangeAverage = s.rangeAverage, doubleAverage = s.doubleAverage, ratioSum = s.ratioSum;
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        rangeAverage = emaStepWeighted(rangeAverage, high[t] - low[t], weight);
        doubleAverage = emaStepWeighted(doubleAverage, rangeAverage, weight);
        const double ratio = doubleAverage == 0.0 ? ratioWithoutAverage : safeDivide(rangeAverage, doubleAverage);
        ratios[t] = ratio;
        ratioSum += ratio;
        if (t >= p1)
            ratioSum -= ratios[t - p1];
        sum[i] = t >= p1 ? ratioSum : 0.0;
    }
    s.rangeAverage = rangeAverage;
    s.doubleAverage = doubleAverage;
    s.ratioSum = ratioSum;
}
