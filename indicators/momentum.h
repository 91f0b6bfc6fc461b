#pragma once
// Indicators that compare the close (or volume) with an earlier one, and the
// commodity channel index.

#include "indicators/blockindicator.h"

// Worked out a block of bars ahead (blockindicator.h).
class momentum final : public blockIndicator<momentum, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// Worked out a block of bars ahead, like the rest of this family.
class priceRateOfChange final : public blockIndicator<priceRateOfChange, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class volumeRateOfChange final : public blockIndicator<volumeRateOfChange, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// Every close as a percentage gain over the close p1 bars before the last bar.
class performanceIndex final : public blockIndicator<performanceIndex, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// Worked out a block of bars ahead (blockindicator.h), the mean deviations
// of four bars side by side.
class commodityChannelIndex final : public blockIndicator<commodityChannelIndex, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};
