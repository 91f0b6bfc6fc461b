// Standard deviation of the close and the same in percent of the mean close,
// both on the indicators' running standard deviation.

#include "indicators/volatilityindicators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"

namespace {

double relativeCloseSum = 0.0; // relStdDev: the closes of the deviation's window

// Feeds bar t's close into the window of the last p1 closes (restarting at bar
// 0) and returns the deviation, or 0 while the window is still filling.
double closeDeviation(movingStdDevRoutine& window, const std::vector<double>& close, int t, int p1)
{
    if (t < p1) {
        window(close[t], 0.0, p1, t == 0);
        return 0.0;
    }
    return window(close[t], close[t - p1], p1, false);
}

} // namespace

void stdDev::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    movingStdDevRoutine window = indicatorArithmetic.movingStdDev; // in registers through the block
    double* line = blockLine(0);
    for (int i = 0, t = first; i < count; ++i, ++t)
        line[i] = closeDeviation(window, close, t, p1);
    indicatorArithmetic.movingStdDev = window;
}

void relStdDev::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    movingStdDevRoutine window = indicatorArithmetic.movingStdDev; // in registers through the block
    double closeSum = relativeCloseSum;
    double* line = blockLine(0);
    for (int i = 0, t = first; i < count; ++i, ++t) {
        const double deviation = closeDeviation(window, close, t, p1);
        if (t == 0)
            closeSum = 0.0;
        closeSum += close[t];
        if (t < p1) {
            line[i] = 0.0;
            continue;
        }
        closeSum -= close[t - p1];
        // p1 times the deviation over the window's sum: the deviation in percent of the mean.
        line[i] = safeDivide(p1 * deviation, closeSum) * 100.0;
    }
    indicatorArithmetic.movingStdDev = window;
    relativeCloseSum = closeSum;
}
