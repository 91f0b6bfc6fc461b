#pragma once
// The three band overlays: a middle line and an upper and a lower line at a
// distance that measures recent volatility, bandWidth times that distance. In
// the Plot bar loop the selected overlay appends bar calcState.currentBar to
// upperBand, middleBand and lowerBand; the price display hands them to the chart.
// Each class keeps its running sums program-wide and restarts them at bar 0.
// Each is worked out a block of bars ahead (blockbands.h).

#include "indicators/blockbands.h"

class bollingerBands final : public blockBandOverlay<bollingerBands> {
public:
    bool hasRequiredData(const Ticker& ticker) const override;

private:
    void computeBlock(int first, int count, int period, bool smoothed) override;
};

class atrBands final : public blockBandOverlay<atrBands> {
public:
    bool hasRequiredData(const Ticker& ticker) const override;

private:
    void computeBlock(int first, int count, int period, bool smoothed) override;
};

class irmaBands final : public blockBandOverlay<irmaBands> {
public:
    bool hasRequiredData(const Ticker& ticker) const override;

private:
    void computeBlock(int first, int count, int period, bool smoothed) override;
};
