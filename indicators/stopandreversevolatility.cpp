// The volatility stop and reverse: a stop three average true ranges from the
// extreme close of the current position. One value per bar: the stop in force
// (on a reversal bar, the stop that was crossed).

#include "indicators/stopandreverse.h"

#include "indicators/arithmetic.h"
#include "indicators/stopandreverseposition.h"

namespace {

stopAndReversePosition vsar;

// Distance of the stop from the extreme close, in average true ranges.
constexpr double rangesFromExtreme = 3.0;

} // namespace

void volatilitySAR::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const int t = calcState.currentBar;
    const double averageTrueRange = indicatorArithmetic.trueRangeWilder(t, p1, high, low, close) / p1;

    if (t == 0) {
        vsar.clearDirection();
        pushOutput2(0.0, 0.0);
        return;
    }

    const double band = rangesFromExtreme * averageTrueRange;
    if (vsar.hasDirection()) {
        vsar.stop = vsar.next;
        if (vsar.beyond(close[t], vsar.extreme))
            vsar.extreme = close[t];
        if (vsar.beyond(vsar.stop, close[t])) {
            vsar.reverse();
            vsar.extreme = close[t];
        }
        vsar.next = vsar.behind(vsar.extreme, band);
    } else {
        // The first change of the close gives the direction; until then each bar shows 0.
        if (close[t] == close[t - 1]) {
            pushOutput2(0.0, 0.0);
            return;
        }
        vsar.isLong = close[t] > close[t - 1];
        vsar.isShort = !vsar.isLong;
        vsar.extreme = close[t];
        vsar.stop = vsar.behind(vsar.extreme, band);
        vsar.next = vsar.stop;
    }
    pushAfterWarmUp(p1, vsar.stop);
}
