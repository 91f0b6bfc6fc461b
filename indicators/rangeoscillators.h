#pragma once
// The bounded oscillators: relative strength, stochastics, Williams' %R, money
// flow and the vertical horizontal filter.

#include "indicators/blockindicator.h"

// Registered twice: "Relative Strength Index" and "Relative Strength
// Indicator". Worked out a block of bars ahead (blockindicator.h), like the
// others here.
class relativeStrength final : public blockIndicator<relativeStrength, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class stochasticOsc final : public blockIndicator<stochasticOsc, 2> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class williamsPr final : public blockIndicator<williamsPr, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class moneyFlowIndex final : public blockIndicator<moneyFlowIndex, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class verticalHorizontal final : public blockIndicator<verticalHorizontal, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};
