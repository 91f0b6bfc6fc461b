#pragma once
// The indicators that weigh price changes by volume or average the volume.
// Each appends one pair per bar (the second value 0 unless stated) and keeps
// its running totals program-wide, restarted at bar 0.

#include "indicators/blockindicator.h"
#include "indicators/builtinindicator.h"

// Running totals without parameters, worked out a block of bars ahead
// (blockindicator.h).
class onBalanceVolume final : public blockIndicator<onBalanceVolume, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class accumulationDistribution final : public blockIndicator<accumulationDistribution, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class priceVolumeTrend final : public blockIndicator<priceVolumeTrend, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class williamsAd final : public blockIndicator<williamsAd, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// p1 long, p2 short average of the accumulation/distribution total.
class chaikinOsc final : public blockIndicator<chaikinOsc, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// p1 span, p3 averaging.
class armsEaseOfMovement final : public blockIndicator<armsEaseOfMovement, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// The volume averaged over p1 bars.
class volumePlot final : public blockIndicator<volumePlot, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// p1 long, p2 short average of the volume.
class volumeOscillator final : public blockIndicator<volumeOscillator, 1> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

// Line 1 the index, line 2 its average over p1 bars.
class positiveVolumeIndex final : public blockIndicator<positiveVolumeIndex, 2> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};

class negativeVolumeIndex final : public blockIndicator<negativeVolumeIndex, 2> {
public:
    using blockIndicator::blockIndicator;

private:
    void computeBlock(int first, int count, int p1, int p2, int p3) override;
};
