/*
 * Defines the program's single calculation state and its resets: clearSeries empties all six
 * series, clearOutputLines only the three output lines, and reserveSeries pre-sizes all six.
 */
#include "indicators/calculationstate.h"

calculationState calcState;

void calculationState::clearSeries()
{
    upperBand.clear();
    lowerBand.clear();
    middleBand.clear();
    clearOutputLines();
}

void calculationState::clearOutputLines()
{
    outputLine1.clear();
    outputLine2.clear();
    outputLine3.clear();
}

void calculationState::reserveSeries(std::size_t bars)
{
    for (std::vector<double>* series : {&upperBand, &middleBand, &lowerBand, &outputLine1, &outputLine2, &outputLine3})
        series->reserve(bars + 1);
}
