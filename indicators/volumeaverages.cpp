// The volume indicators built on averages: Chaikin oscillator, ease of
// movement, the volume itself (averaged) and the volume oscillator.

#include "indicators/volumeindicators.h"

#include "indicators/arithmetic.h"

namespace {
double volumeSum = 0.0; // volumePlot: the last p1 volumes
} // namespace

void chaikinOsc::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    // The averages run from bar 0; the line shows them once the long period has passed.
    const double value = chaikinOscillatorStep(high[t], low[t], close[t], p1, p2, volume[t], t == 0);
    pushAfterWarmUp(p1, value);
}

void armsEaseOfMovement::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    const double value = easeOfMovement(t, high, low, volume, p1, p3, t == 0);
    pushAfterWarmUp(p1, value);
}

void volumePlot::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    if (t == 0) {
        volumeSum = volume[0];
        pushOutput2(0.0, 0.0);
        return;
    }
    volumeSum += volume[t];
    if (t >= p1)
        volumeSum -= volume[t - p1];
    pushAfterWarmUp(p1, volumeSum / p1);
}

void volumeOscillator::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    if (t == 0) {
        percentOscillator(volume[0], p1, p2, true);
        pushOutput2(0.0, 0.0);
        return;
    }
    const double value = percentOscillator(volume[t], p1, p2, false);
    pushAfterWarmUp(p1, value);
}
