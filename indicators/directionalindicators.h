#pragma once
// Wilder's directional movement with one period p1: +DI, -DI and ADX as three
// lines, and the ADXR (the average of the ADX and the ADX p1 bars earlier) as
// one. Both show zeros for bars 0 to 2 x p1 - 1.

#include "indicators/builtinindicator.h"

class directionalMovement final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class ADXR final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};
