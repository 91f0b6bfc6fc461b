// Every family of built-in indicators registers its classes here.

#include "indicators/indicatorfactories.h"
#include "indicators/momentum.h"
#include "indicators/movingaverages.h"
#include "indicators/rangeoscillators.h"

void registerIndicatorFamilies(indicatorFactories& factories)
{
    registerMovingAverageIndicators(factories);
    registerMomentumIndicators(factories);
    registerRangeOscillators(factories);
}
