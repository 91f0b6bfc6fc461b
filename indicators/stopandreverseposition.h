#pragma once
// The position both stop-and-reverse indicators follow: long (the stop lies
// below the prices) or short (above), or no direction yet. The comparisons
// read the same for both sides, so one rule serves the long and the short run.

struct stopAndReversePosition {
    bool isLong = false;
    bool isShort = false;
    double stop = 0.0;    // in force at the current bar
    double next = 0.0;    // for the next bar
    double extreme = 0.0; // the best price of the current run

    bool hasDirection() const { return isLong || isShort; }
    void clearDirection() { isLong = isShort = false; }
    void reverse()
    {
        isLong = !isLong;
        isShort = !isShort;
    }
    // True when a lies further in the position's direction than b (higher
    // for a long position, lower for a short one).
    bool beyond(double a, double b) const { return isLong ? a > b : a < b; }
    // The price `distance` behind `from`, on the side of the stop.
    double behind(double from, double distance) const { return isLong ? from - distance : from + distance; }
};
