#pragma once
// The three band overlays: a middle line and an upper and a lower line at a
// distance that measures recent volatility, bandWidth times that distance. In
// the Plot bar loop the selected overlay appends bar calcState.currentBar to
// upperBand, middleBand and lowerBand; the price display hands them to the chart.
// Each class keeps its running sums program-wide and restarts them at bar 0.

#include "indicators/plottype.h"

class bandOverlay : public plotType {
public:
    // Hands the band series to the chart, or the highs and lows when no band was computed.
    void plotBands(plotWin* window) override;
    // Largest high (smallest low) of the bars firstBar to lastBar, widened by
    // the upper (lower) band over the same bars when it reaches further.
    double bandsHigh(int firstBar, int lastBar) const override;
    double bandsLow(int firstBar, int lastBar) const override;

protected:
    // The band period raised to at least 1.
    static int clampedPeriod(int period) { return period < 1 ? 1 : period; }
    // Appends one bar of all three band series.
    static void appendBands(double upper, double middle, double lower);
};

class bollingerBands final : public bandOverlay {
public:
    void computeBands(int period, bool smoothed) override;
    bool hasRequiredData(const Ticker& ticker) const override;
};

class atrBands final : public bandOverlay {
public:
    void computeBands(int period, bool smoothed) override;
    bool hasRequiredData(const Ticker& ticker) const override;
};

class irmaBands final : public bandOverlay {
public:
    void computeBands(int period, bool smoothed) override;
    bool hasRequiredData(const Ticker& ticker) const override;
};
