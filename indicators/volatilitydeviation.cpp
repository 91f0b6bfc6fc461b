// Standard deviation of the close and the same in percent of the mean close,
// both on the indicators' running standard deviation.

#include "indicators/volatilityindicators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"

namespace {

double relativeCloseSum = 0.0; // relStdDev: the closes of the deviation's window

// Feeds bar t's close into the window of the last p1 closes (restarting at bar
// 0) and returns the deviation, or 0 while the window is still filling.
double closeDeviation(const std::vector<double>& close, int t, int p1)
{
    if (t < p1) {
        indicatorArithmetic.movingStdDev(close[t], 0.0, p1, t == 0);
        return 0.0;
    }
    return indicatorArithmetic.movingStdDev(close[t], close[t - p1], p1, false);
}

} // namespace

void stdDev::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    pushOutput2(closeDeviation(close, calcState.currentBar, p1), 0.0);
}

void relStdDev::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    const double deviation = closeDeviation(close, t, p1);
    if (t == 0)
        relativeCloseSum = 0.0;
    relativeCloseSum += close[t];
    if (t < p1) {
        pushOutput2(0.0, 0.0);
        return;
    }
    relativeCloseSum -= close[t - p1];
    // p1 times the deviation over the window's sum: the deviation in percent of the mean.
    pushOutput2(safeDivide(p1 * deviation, relativeCloseSum) * 100.0, 0.0);
}
