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
