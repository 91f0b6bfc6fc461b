/*
 * Registers the six volatility indicators with the factory table, each under a name string
 * matching its class.
 */
#include "indicators/volatilityindicators.h"

#include "indicators/indicatorfactories.h"

void registerVolatilityIndicators(indicatorFactories& factories)
{
    factories.add<stdDev>("stdDev");
    factories.add<relStdDev>("relStdDev");
    factories.add<averageTrueRange>("averageTrueRange");
    factories.add<percentATR>("percentATR");
    factories.add<chaikinsVolatility>("chaikinsVolatility");
    factories.add<massIndex>("massIndex");
}
