#pragma once
// The base of the three band overlays: what they share besides their formula.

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
};
