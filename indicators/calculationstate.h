#pragma once
// The calculation state shared by every indicator, band overlay and price
// display. A computation does not return its results: it appends them to these
// series, from which the Plot command hands them to the chart and the sorts
// take their key. One computation runs at a time; it starts at bar 0, where the
// price display (or computeSeries) empties the series and every per-bar step
// restarts its running sums.

#include <cstddef>
#include <vector>

struct calculationState {
    int currentBar = 0;     // the bar being computed, set by the caller before each per-bar call
    double bandWidth = 0.0; // multiplier of the band distance
    int bandCount = 0;      // number of bands drawn; 0 means none

    std::vector<double> upperBand;
    std::vector<double> middleBand;
    std::vector<double> lowerBand;
    std::vector<double> outputLine1;
    std::vector<double> outputLine2;
    std::vector<double> outputLine3;

    // Empties the three band series and the three output series.
    void clearSeries();
    // Empties the three output series only (a failed custom run leaves the bands).
    void clearOutputLines();
    // Makes room in every series for a run over `bars` bars (a stop line holds
    // one value more), so no append of the run grows a series.
    void reserveSeries(std::size_t bars);
};

// The program's one instance.
extern calculationState calcState;
