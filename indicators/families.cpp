// Every family of built-in indicators registers its classes here.

#include "indicators/directionalindicators.h"
#include "indicators/indicatorfactories.h"
#include "indicators/momentum.h"
#include "indicators/movingaverages.h"
#include "indicators/rangeoscillators.h"
#include "indicators/stopandreverse.h"
#include "indicators/swingindex.h"
#include "indicators/volatilityindicators.h"
#include "indicators/volumeindicators.h"

void registerIndicatorFamilies(indicatorFactories& factories)
{
    registerMovingAverageIndicators(factories);
    registerMomentumIndicators(factories);
    registerRangeOscillators(factories);
    registerVolumeIndicators(factories);
    registerVolatilityIndicators(factories);
    registerDirectionalIndicators(factories);
    registerStopAndReverseIndicators(factories);
    registerSwingIndex(factories);
}
