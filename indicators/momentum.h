#pragma once
// Indicators that compare the close (or volume) with an earlier one, and the
// commodity channel index.

#include "indicators/builtinindicator.h"

class momentum : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class priceRateOfChange : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class volumeRateOfChange : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

// Every close as a percentage gain over the close p1 bars before the last bar.
class performanceIndex : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class commodityChannelIndex : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};
