#pragma once
// The accumulated swing index (p1 limit move): line 1 the index, line 2 a
// trailing stop p2 points from it.

#include "indicators/builtinindicator.h"

class swingIndex final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};
