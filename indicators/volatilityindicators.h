#pragma once
// The volatility indicators: standard deviation, average true range, Chaikin's
// volatility and the mass index. Each raises its parameters to at least 1 and
// appends one pair per bar whose second value is 0; running sums are
// program-wide and restart at bar 0.

#include "indicators/blockindicator.h"

// p1 periods: the sample deviation of the last p1 closes. Worked out a block
// of bars ahead (blockindicator.h), like the others here.
class stdDev final : public blockIndicator<stdDev, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// p1 periods: the deviation in percent of the mean of the same closes.
class relStdDev final : public blockIndicator<relStdDev, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// p1 periods: Wilder's average true range. Worked out a
// block of bars ahead (blockindicator.h).
class averageTrueRange final : public blockIndicator<averageTrueRange, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// p1 periods: the average true range in percent of the mean close. Worked out a
// block of bars ahead (blockindicator.h).
class percentATR final : public blockIndicator<percentATR, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// p1 span, p3 averaging: the percentage change of the averaged close over
// the span. Worked out a block of bars ahead (blockindicator.h).
class chaikinsVolatility final : public blockIndicator<chaikinsVolatility, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// p1 period, p3 averaging: the sum of the last p1 ratios of the single to the
// double average of the high-low range. Worked out a block of bars ahead.
class massIndex final : public blockIndicator<massIndex, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};
