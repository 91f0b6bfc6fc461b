// Wilder's parabolic stop and reverse. The line holds one value more than
// there are bars: 0 for bar 0, then the stop in force at each bar, and last the
// stop for the bar after the last one.

#include "indicators/stopandreverse.h"
#include "indicators/stopandreverseposition.h"

#include <algorithm>
#include <vector>

namespace {

stopAndReversePosition sar;
double acceleration = 0.0; // the factor that draws the stop towards the extreme

// One bar of a position that has a direction: a long position runs with the
// highs and is stopped by the lows, a short one the other way round. (Always
// inlined, once for each side: a call would cost as much as the step.)
[[gnu::always_inline]] inline void followPosition(int t, const std::vector<double>& runsWith,
                                                  const std::vector<double>& stoppedBy, double step, double limit)
{
    sar.stop = sar.next;
    if (sar.beyond(runsWith[t], sar.extreme)) {
        sar.extreme = runsWith[t];
        acceleration = std::min(acceleration + step, limit);
    }
    if (sar.beyond(sar.stop, stoppedBy[t])) {
        // The stop for the new run starts at the extreme of the old one.
        sar.reverse();
        acceleration = step;
        sar.next = sar.extreme;
        sar.extreme = stoppedBy[t];
        return;
    }
    sar.next = sar.stop + (sar.extreme - sar.stop) * acceleration;
    // The stop never enters the range of this bar or the one before.
    const double today = stoppedBy[t];
    const double yesterday = stoppedBy[t - 1];
    if (sar.beyond(sar.next, today) || sar.beyond(sar.next, yesterday))
        sar.next = sar.beyond(today, yesterday) ? yesterday : today;
}

} // namespace

void parabolicSAR::computeBar(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const double step = p1 * 0.01;
    const double limit = p2 * 0.01;
    const int t = calcState.currentBar;

    if (t == 0) {
        sar.clearDirection();
        pushOutput2(0.0, 0.0);
        return;
    }

    if (!sar.hasDirection()) {
        // The first bar picks the direction; one inside or equal to bar 0 starts long without an extreme.
        if (high[t] > high[t - 1]) {
            sar.isLong = true;
            sar.extreme = high[t];
        } else if (low[t] < low[t - 1]) {
            sar.isShort = true;
            sar.extreme = low[t];
        } else {
            sar.isLong = true;
            sar.extreme = 0.0;
        }
        acceleration = step;
        sar.stop = sar.isLong ? low[t - 1] : high[t - 1];
        pushOutput2(sar.stop, 0.0);
        sar.next = sar.stop + (sar.extreme - sar.stop) * acceleration;
    } else if (sar.isLong) {
        followPosition(t, high, low, step, limit);
    } else {
        followPosition(t, low, high, step, limit);
    }
    pushOutput2(sar.next, 0.0);
}
