// Wilder's parabolic stop and reverse. The line holds one value more than
// there are bars: 0 for bar 0, then the stop in force at each bar, and last the
// stop for the bar after the last one.

#include "indicators/barsahead.h"
#include "indicators/stopandreverse.h"
#include "indicators/stopandreverseposition.h"

#include <algorithm>
#include <vector>

namespace {

// The position and the factor that draws the stop towards the extreme.
struct parabolicPosition {
    stopAndReversePosition sar;
    double acceleration = 0.0;
};

parabolicPosition run;
// Each bar's stop for the bar after it, and 0 for the second line.
barsAhead<2> nextStops;

// One bar of a position that has a direction: a long position runs with the
// highs and is stopped by the lows, a short one the other way round. (Always
// inlined, once for each side: a call would cost as much as the step.)
[[gnu::always_inline]] inline void followPosition(parabolicPosition& p, int t, const std::vector<double>& runsWith,
                                                  const std::vector<double>& stoppedBy, double step, double limit)
{
    stopAndReversePosition& sar = p.sar;
    sar.stop = sar.next;
    if (sar.beyond(runsWith[t], sar.extreme)) {
        sar.extreme = runsWith[t];
        p.acceleration = std::min(p.acceleration + step, limit);
    }
    if (sar.beyond(sar.stop, stoppedBy[t])) {
        // The stop for the new run starts at the extreme of the old one.
        sar.reverse();
        p.acceleration = step;
        sar.next = sar.extreme;
        sar.extreme = stoppedBy[t];
        return;
    }
    sar.next = sar.stop + (sar.extreme - sar.stop) * p.acceleration;
    // The stop never enters the range of this bar or the one before.
    const double today = stoppedBy[t];
    const double yesterday = stoppedBy[t - 1];
    if (sar.beyond(sar.next, today) || sar.beyond(sar.next, yesterday))
        sar.next = sar.beyond(today, yesterday) ? yesterday : today;
}

} // namespace

void parabolicSAR::computeBar(int p1, int p2, int p3)
{
    // A tail call, as in blockIndicator::computeBar.
    if (!appendedAhead(calcState.currentBar)) [[unlikely]]
        return computeBlock(p1, p2, p3);
}

void parabolicSAR::computeBlock(int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    const double step = p1 * 0.01;
    const double limit = p2 * 0.01;
    const int first = calcState.currentBar;
    parabolicPosition p = run; // in registers through the block
    stopAndReversePosition& sar = p.sar;
    double* next = nextStops.line(0);

    if (first == 0) {
        // Bar 0 is a block of its own: bar 1 appends the stop in force at it before its own value.
        sar.clearDirection();
        run = p;
        nextStops.startAt(0, 1);
        next[0] = 0.0;
        appendStops();
        markAppendedThrough(0);
        return;
    }
    const int count = nextStops.startAt(first, high.size());
    int i = 0;
    if (!sar.hasDirection() && count > 0) {
        // The first bar picks the direction; one inside or equal to bar 0 starts long without an extreme.
        const int t = first;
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
        p.acceleration = step;
        sar.stop = sar.isLong ? low[t - 1] : high[t - 1];
        pushOutput2(sar.stop, 0.0);
        sar.next = sar.stop + (sar.extreme - sar.stop) * p.acceleration;
        next[i++] = sar.next;
    }
    for (; i < count; ++i) {
        if (sar.isLong)
            followPosition(p, first + i, high, low, step, limit);
        else
            followPosition(p, first + i, low, high, step, limit);
        next[i] = sar.next;
    }
    run = p;
    appendStops();
    markAppendedThrough(first + count - 1);
}

void parabolicSAR::appendStops()
{
    nextStops.appendTo(calcState.outputLine1, 0);
    nextStops.appendTo(calcState.outputLine2, 1);
}
