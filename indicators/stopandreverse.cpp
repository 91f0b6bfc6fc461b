/*
 * Adds both stop-and-reverse indicator classes to the factories, each under its own class name.
 */
#include "indicators/stopandreverse.h"

#include "indicators/indicatorfactories.h"

void registerStopAndReverseIndicators(indicatorFactories& factories)
{
    factories.add<parabolicSAR>("parabolicSAR");
    factories.add<volatilitySAR>("volatilitySAR");
}
