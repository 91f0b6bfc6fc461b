#pragma once
// Indicators that compare the close (or volume) with an earlier one, and the
// commodity channel index.

#include "indicators/builtinindicator.h"

class momentum final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class priceRateOfChange final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class volumeRateOfChange final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

// Every close as a percentage gain over the close p1 bars before the last bar.
class performanceIndex final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};

class commodityChannelIndex final : public builtinIndicator {
public:
    using builtinIndicator::builtinIndicator;
    void computeBar(int p1, int p2, int p3) override;
};
