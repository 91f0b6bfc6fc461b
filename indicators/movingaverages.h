#pragma once
// Indicators built on moving averages of the close: the simple averages of up
// to three periods and the oscillators of exponential averages.

#include "indicators/blockindicator.h"
#include "indicators/builtinindicator.h"

#include <vector>

// Up to three simple averages; a period of 0 switches its average off.
// Worked out a block of bars ahead (blockindicator.h).
class movingAverage final : public blockIndicator<movingAverage, 3> {
public:
    using blockIndicator::blockIndicator;
    // Hands over one line per non-zero period, then forgets the periods, so
    // the set-up follows one computation once.
    void setupPlot(plotWin* window) override;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
    std::vector<int> activePeriods; // 1, 2, 3 for the non-zero periods, in order
};

// Worked out a block of bars ahead (blockindicator.h).
class priceOsc final : public blockIndicator<priceOsc, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// Worked out a block of bars ahead (blockindicator.h).
class macd final : public blockIndicator<macd, 2> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// Worked out a block of bars ahead (blockindicator.h).
class trix final : public blockIndicator<trix, 2> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// Worked out a block of bars ahead (blockindicator.h).
class detrendedPriceOscillator final : public blockIndicator<detrendedPriceOscillator, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};
