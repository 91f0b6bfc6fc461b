// The volatility indicators built on exponential averages: Chaikin's
// volatility (the change of the averaged close over a span) and the mass index
// (the summed ratios of the single to the double average of the range).

#include "indicators/volatilityindicators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"
#include "indicators/seriesappend.h"

#include <vector>

namespace {

std::vector<double> closeAverages; // chaikinsVolatility: one average per bar
emaWeightOf closeAverageWeight;

// The two averages are no neighbours in memory: stored side by side, they
// were packed into one vector step, which put the double average's
// arithmetic on the single average's chain from bar to bar.
struct massIndexState {
    double rangeAverage = 0.0; // single average of high - low
    double ratioSum = 0.0;     // the last p1 ratios
    double doubleAverage = 0.0; // average of that average
    emaWeightOf weight;
    std::vector<double> ratios; // one ratio per bar
} mass;

// The ratio used while the double average is 0 (a history without range so far).
constexpr double ratioWithoutAverage = 40.0;

} // namespace

void chaikinsVolatility::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    if (t == 0) {
        closeAverages.clear();
        closeAverages.reserve(close.size());
    }
    const double previous = t == 0 ? 0.0 : closeAverages[t - 1];
    appendValue(closeAverages, emaStepWeighted(previous, close[t], closeAverageWeight(p3)));
    if (t < static_cast<long long>(p1) + p3) {
        pushOutput2(0.0, 0.0);
        return;
    }
    pushOutput2(percentChange(closeAverages[t], closeAverages[t - p1]), 0.0);
}

void massIndex::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    if (t == 0) {
        // The ratios' storage stays from run to run; only the values restart.
        mass.rangeAverage = 0.0;
        mass.doubleAverage = 0.0;
        mass.ratios.clear();
        mass.ratios.reserve(high.size());
        mass.ratioSum = 0.0;
    }
    const double weight = mass.weight(p3);
    mass.rangeAverage = emaStepWeighted(mass.rangeAverage, high[t] - low[t], weight);
    mass.doubleAverage = emaStepWeighted(mass.doubleAverage, mass.rangeAverage, weight);
    appendValue(mass.ratios, mass.doubleAverage == 0.0 ? ratioWithoutAverage
                                                    : safeDivide(mass.rangeAverage, mass.doubleAverage));
    mass.ratioSum += mass.ratios.back();
    if (t >= p1)
        mass.ratioSum -= mass.ratios[t - p1];
    pushAfterWarmUp(p1, mass.ratioSum);
}
