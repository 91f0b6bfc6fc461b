#pragma once
// The two stop-and-reverse indicators: a position that is long (stop below the
// prices) or short (stop above), a stop that moves with each bar, and a
// reversal when the stop is crossed. Their line is drawn as markers over the
// prices. Each keeps its own program-wide state, restarted at bar 0.

#include "indicators/blockindicator.h"
#include "indicators/builtinindicator.h"

// p1 acceleration step and p2 limit, both in hundredths. Worked out a block
// of bars ahead (barsahead.h).
class parabolicSAR final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;

private:
    // The block from the current bar on, appended to the lines at once; bar 0
    // restarts the run.
    [[gnu::noinline]] void computeBlock(int p1, int p2, int p3);
    static void appendStops();
};

// p1 span of the average true range. Worked out a block of bars ahead
// (blockindicator.h).
class volatilitySAR final : public blockIndicator<volatilitySAR, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};
