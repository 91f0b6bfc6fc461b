// The volatility stop and reverse: a stop three average true ranges from the
// extreme close of the current position. One value per bar: the stop in force
// (on a reversal bar, the stop that was crossed).

#include "indicators/stopandreverse.h"

#include "indicators/arithmetic.h"
#include "indicators/stopandreverseposition.h"

#include <vector>

namespace {

stopAndReversePosition vsar;

// Distance of the stop from the extreme close, in average true ranges.
constexpr double rangesFromExtreme = 3.0;

// Bar t's stop, the position moved on by the bar; 0 until the position has a
// direction and through the average's warm-up.
[[gnu::always_inline]] inline double volatilityStop(stopAndReversePosition& sar, const std::vector<double>& close,
                                                    int t, int p1, double averageTrueRange)
{
    if (t == 0) {
        sar.clearDirection();
        return 0.0;
    }
    const double band = rangesFromExtreme * averageTrueRange;
    if (sar.hasDirection()) {
        sar.stop = sar.next;
        if (sar.beyond(close[t], sar.extreme))
            sar.extreme = close[t];
        if (sar.beyond(sar.stop, close[t])) {
            sar.reverse();
            sar.extreme = close[t];
        }
        sar.next = sar.behind(sar.extreme, band);
    } else {
        // The first change of the close gives the direction; until then each bar shows 0.
        if (close[t] == close[t - 1])
            return 0.0;
        sar.isLong = close[t] > close[t - 1];
        sar.isShort = !sar.isLong;
        sar.extreme = close[t];
        sar.stop = sar.behind(sar.extreme, band);
        sar.next = sar.stop;
    }
    return t >= p1 ? sar.stop : 0.0;
}

} // namespace

void volatilitySAR::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    stopAndReversePosition sar = vsar; // in registers through the block
    trueRangeWilderRoutine trueRanges = indicatorArithmetic.trueRangeWilder;
    double* line = blockLine(0);
    for (int i = 0, t = first; i < count; ++i, ++t)
        line[i] = volatilityStop(sar, close, t, p1, trueRanges(t, p1, high, low, close) / p1);
    vsar = sar;
    indicatorArithmetic.trueRangeWilder = trueRanges;
}
