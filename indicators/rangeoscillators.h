#pragma once
// The bounded oscillators: relative strength, stochastics, Williams' %R, money
// flow and the vertical horizontal filter.

#include "indicators/builtinindicator.h"

// Registered twice: "Relative Strength Index" and "Relative Strength Indicator".
class relativeStrength final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class stochasticOsc final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class williamsPr final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class moneyFlowIndex final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class verticalHorizontal final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};
