// The volume indicators built on averages: Chaikin oscillator, ease of
// movement, the volume itself (averaged) and the volume oscillator.

#include "indicators/volumeindicators.h"

#include "indicators/arithmetic.h"
#include "indicators/safedivide.h"

#include <algorithm>
#include <vector>

namespace {
// Where a block ends, the next one starts.
chaikinAverages chaikinRun;
double volumeSum = 0.0; // volumePlot: the last p1 volumes
percentAverages volumeOscillatorRun;
struct easeState {
    std::vector<double> terms; // one per bar, 0 up to bar `span`
    double sum = 0.0;          // of the last `averaging` terms
} easeRun;
} // namespace

void chaikinOsc::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    if (first == 0)
        chaikinRun = {};
    const double longWeight = emaWeight(p1);
    const double shortWeight = emaWeight(p2);
    chaikinAverages averages = chaikinRun; // in registers through the block
    double* line = blockLine(0);
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        // The averages run from bar 0; the line shows them once the long period has passed.
        const double value = averages.next(high[t], low[t], close[t], volume[t], longWeight, shortWeight);
        line[i] = t >= p1 ? value : 0.0;
    }
    chaikinRun = averages;
}

void armsEaseOfMovement::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    if (first == 0) {
        easeRun.terms.resize(high.size()); // each slot is filed before it is read
        easeRun.sum = 0.0;
    }
    // The terms of the block's bars after the span, worked out together; the
    // sum runs in a register through the block.
    const long long from = std::max(static_cast<long long>(first), p1 + 1LL);
    const int to = first + count;
    double* terms = easeRun.terms.data();
    if (from < to)
        easeOfMovementTerms(static_cast<int>(from), to - static_cast<int>(from), high, low, volume, p1, terms + from);
    double sum = easeRun.sum;
    double* line = blockLine(0);
    for (int i = 0; i < count; ++i) {
        const int t = first + i;
        if (t <= p1) {
            sum = 0.0;
            line[i] = 0.0;
            continue;
        }
        sum += terms[t];
        if (t - p3 > p1)
            sum -= terms[t - p3];
        line[i] = safeDivide(sum, p3);
    }
    easeRun.sum = sum;
}

void volumePlot::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    if (count == 0)
        return;
    double* average = blockLine(0);
    int i = 0;
    if (first == 0) {
        volumeSum = volume[0];
        average[0] = 0.0;
        i = 1;
    }
    volumeSum = simpleAverageBlock(volume.data(), first, i, count, p1, volumeSum, average);
}

void volumeOscillator::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    percentOscillatorBlock(volumeOscillatorRun, volume.data(), first, count, p1, p2, blockLine(0));
}
