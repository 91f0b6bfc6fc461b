#pragma once
// Indicators built on moving averages of the close: the simple averages of up
// to three periods and the oscillators of exponential averages.

#include "indicators/builtinindicator.h"

#include <vector>

// Up to three simple averages; a period of 0 switches its average off.
// Worked out a block of bars ahead (barsahead.h).
class movingAverage final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
    // Hands over one line per non-zero period, then forgets the periods, so
    // the set-up follows one computation once.
    void setupPlot(plotWin* window) override;

private:
    // The block from the current bar on; bar 0 restarts the run.
    [[gnu::noinline]] void computeBlock(int p1, int p2, int p3);
    std::vector<int> activePeriods; // 1, 2, 3 for the non-zero periods, in order
};

class priceOsc final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class macd final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

// Worked out a block of bars ahead (barsahead.h).
class trix final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;

private:
    // The block from the current bar on; bar 0 restarts the run.
    [[gnu::noinline]] void computeBlock(int p1, int p3);
};

// Worked out a block of bars ahead (barsahead.h).
class detrendedPriceOscillator final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;

private:
    // The block from the current bar on; bar 0 restarts the run.
    [[gnu::noinline]] void computeBlock(int p1);
};
