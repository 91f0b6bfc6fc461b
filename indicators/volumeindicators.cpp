/*
 * Registers the ten volume indicators with the factory table, each under a name string matching
 * its class.
 */
#include "indicators/volumeindicators.h"

#include "indicators/indicatorfactories.h"

void registerVolumeIndicators(indicatorFactories& factories)
{
    factories.add<onBalanceVolume>("onBalanceVolume");
    factories.add<accumulationDistribution>("accumulationDistribution");
    factories.add<priceVolumeTrend>("priceVolumeTrend");
    factories.add<williamsAd>("williamsAd");
    factories.add<chaikinOsc>("chaikinOsc");
    factories.add<armsEaseOfMovement>("armsEaseOfMovement");
    factories.add<volumePlot>("volumePlot");
    factories.add<volumeOscillator>("volumeOscillator");
    // The positive and negative indexes are separate classes that share one block routine but keep
    // separate program-wide state.
    factories.add<positiveVolumeIndex>("positiveVolumeIndex");
    factories.add<negativeVolumeIndex>("negativeVolumeIndex");
}
