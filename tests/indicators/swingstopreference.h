#pragma once
// The swing index's trailing stop as its rules state it, step by step: the
// test's direct computation and the benchmark's floor loop both follow it.

#include <algorithm>

namespace kestrova::test {

// The stop lies `distance` points below the index's last swing high (or above
// its last swing low) and flips side when the index, having crossed it, makes
// a new swing extreme.
struct swingStopReference {
    double swingHigh = 0.0, swingLow = 0.0, stop = 0.0;
    bool rising = false, falling = false, above = false, armed = false;

    // The stop after the index has taken the value asi.
    double next(double asi, int distance)
    {
        if (above ? asi > stop : asi < stop)
            armed = true;
        if (asi > swingHigh) {
            swingHigh = asi;
            if (armed && above) {
                above = armed = false;
                stop = swingHigh - distance;
            }
            rising = true;
            falling = false;
        } else if (asi < swingLow) {
            swingLow = asi;
            if (armed && !above) {
                above = true;
                armed = false;
                stop = swingLow + distance;
            }
            falling = true;
            rising = false;
        } else if (rising) {
            swingLow = asi;
            rising = false;
            armed = above;
        } else if (falling) {
            swingHigh = asi;
            falling = false;
            armed = !above;
        } else {
            armed = true;
        }
        stop = above ? std::min(stop, swingLow + distance) : std::max(stop, swingHigh - distance);
        return stop;
    }
};

} // namespace kestrova::test
