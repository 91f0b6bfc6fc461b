#pragma once
// The accumulated swing index (p1 limit move): line 1 the index, line 2 a
// trailing stop p2 points from it.

#include "indicators/blockindicator.h"

// Worked out a block of bars ahead (blockindicator.h).
class swingIndex final : public blockIndicator<swingIndex, 2> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};
