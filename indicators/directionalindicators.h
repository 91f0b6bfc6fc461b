#pragma once
// Wilder's directional movement with one period p1: +DI, -DI and ADX as three
// lines, and the ADXR (the average of the ADX and the ADX p1 bars earlier) as
// one. Both show zeros for bars 0 to 2 x p1 - 1.

#include "indicators/blockindicator.h"

// Both worked out a block of bars ahead (blockindicator.h).
class directionalMovement final : public blockIndicator<directionalMovement, 3> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class ADXR final : public blockIndicator<ADXR, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};
