// Wilder's accumulated swing index, rounded to whole points, and a trailing
// stop that follows it at a fixed distance and flips side after swing highs
// and lows.

#include "indicators/swingindex.h"

#include "indicators/safedivide.h"

#include <algorithm>
#include <cmath>

namespace {

// A range term below this in magnitude contributes no swing.
constexpr double smallestRangeTerm = 1e-10;

struct swingState {
    double accumulated = 0.0; // ASI
    double swingHigh = 0.0;
    double swingLow = 0.0;
    double stop = 0.0;
    bool rising = false;    // the last bar made a new swing high
    bool falling = false;   // the last bar made a new swing low
    bool stopAbove = false; // the stop lies above the index
    bool armed = false;     // the next new swing high or low may flip the stop
} swingRun;

// Nearest whole number, halves towards +infinity (2.5 gives 3, -2.5 gives -2).
double roundHalfUp(double value)
{
    const double up = std::ceil(value);
    const double down = std::floor(value);
    return up - value <= value - down ? up : down;
}

// Wilder's swing index of a bar against the previous close and open.
double swingOfBar(double open, double high, double low, double close, double previousOpen,
                  double previousClose, int limitMove)
{
    const double a = std::fabs(high - previousClose);
    const double b = std::fabs(low - previousClose);
    const double span = std::fabs(high - low);
    const double openDrift = 0.25 * (previousClose - previousOpen);
    double range;
    if (a > b && a > span)
        range = (high - previousClose) - 0.5 * (low - previousClose) + openDrift;
    else if (b > a && b > span)
        range = (low - previousClose) - 0.5 * (high - previousClose) + openDrift;
    else
        range = (high - low) + openDrift;
    const double largestMove = std::max(a, b);
    const double net = ((close - open) * 0.5 + (close - previousClose) + (previousClose - previousOpen) * 0.25) * 50;
    if (std::fabs(range) < smallestRangeTerm)
        return 0.0;
    return safeDivide(net * (largestMove / limitMove), std::fabs(range));
}

// Moves the trailing stop after the index has taken its new value.
void trailStop(swingState& swing, int distance)
{
    if ((swing.stopAbove && swing.accumulated > swing.stop) || (!swing.stopAbove && swing.accumulated < swing.stop))
        swing.armed = true; // the index has crossed the stop

    if (swing.accumulated > swing.swingHigh) {
        swing.swingHigh = swing.accumulated;
        if (swing.armed && swing.stopAbove) {
            swing.stopAbove = false;
            swing.stop = swing.swingHigh - distance;
            swing.armed = false;
        }
        swing.rising = true;
        swing.falling = false;
    } else if (swing.accumulated < swing.swingLow) {
        swing.swingLow = swing.accumulated;
        if (swing.armed && !swing.stopAbove) {
            swing.stopAbove = true;
            swing.stop = swing.swingLow + distance;
            swing.armed = false;
        }
        swing.falling = true;
        swing.rising = false;
    } else if (swing.rising) {
        // The first value after a run of new highs is the swing-low reference.
        swing.swingLow = swing.accumulated;
        swing.rising = false;
        swing.armed = swing.stopAbove;
    } else if (swing.falling) {
        swing.swingHigh = swing.accumulated;
        swing.falling = false;
        swing.armed = !swing.stopAbove;
    } else {
        swing.armed = true;
    }

    // The stop only moves towards the index.
    if (swing.stopAbove)
        swing.stop = std::min(swing.stop, swing.swingLow + distance);
    else
        swing.stop = std::max(swing.stop, swing.swingHigh - distance);
}

} // namespace

void swingIndex::computeBlock(int first, int count, int p1, int p2, int p3)
{
    clampParameters(p1, p2, p3);
    swingState swing = swingRun; // in registers through the block
    double* index = blockLine(0);
    double* stop = blockLine(1);
    for (int i = 0, t = first; i < count; ++i, ++t) {
        if (t == 0) {
            swing = swingState{};
            index[i] = 0.0;
            stop[i] = 0.0;
            continue;
        }
        swing.accumulated +=
            roundHalfUp(swingOfBar(open[t], high[t], low[t], close[t], open[t - 1], close[t - 1], p1));
        trailStop(swing, p2);
        index[i] = swing.accumulated;
        stop[i] = swing.stop;
    }
    swingRun = swing;
}
