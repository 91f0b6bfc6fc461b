// Every family of built-in indicators, each class under the name its
// catalogue row gives.

#include "indicators/directionalindicators.h"
#include "indicators/indicatorfactories.h"
#include "indicators/momentum.h"
#include "indicators/movingaverages.h"
#include "indicators/rangeoscillators.h"
#include "indicators/stopandreverse.h"
#include "indicators/swingindex.h"
#include "indicators/volatilityindicators.h"
#include "indicators/volumeindicators.h"

// Each addEach pairs the n-th class with the n-th name, and its requires clause rejects a call
// whose counts differ at compile time; a swapped pair still compiles and files the wrong class
// under a name. A name registered twice keeps the later maker, because add assigns into the map.
void registerIndicatorFamilies(indicatorFactories& factories)
{
    factories.addEach<movingAverage, priceOsc, macd, trix, detrendedPriceOscillator>(
        "movingAverage", "priceOsc", "macd", "trix", "detrendedPriceOscillator");
    factories.addEach<momentum, priceRateOfChange, volumeRateOfChange, performanceIndex, commodityChannelIndex>(
        "momentum", "priceRateOfChange", "volumeRateOfChange", "performanceIndex", "commodityChannelIndex");
    factories.addEach<relativeStrength, stochasticOsc, williamsPr, moneyFlowIndex, verticalHorizontal>(
        "relativeStrength", "stochasticOsc", "williamsPr", "moneyFlowIndex", "verticalHorizontal");
    factories.addEach<onBalanceVolume, accumulationDistribution, priceVolumeTrend, williamsAd, chaikinOsc,
                      armsEaseOfMovement, volumePlot, volumeOscillator, positiveVolumeIndex, negativeVolumeIndex>(
        "onBalanceVolume", "accumulationDistribution", "priceVolumeTrend", "williamsAd", "chaikinOsc",
        "armsEaseOfMovement", "volumePlot", "volumeOscillator", "positiveVolumeIndex", "negativeVolumeIndex");
    factories.addEach<stdDev, relStdDev, averageTrueRange, percentATR, chaikinsVolatility, massIndex>(
        "stdDev", "relStdDev", "averageTrueRange", "percentATR", "chaikinsVolatility", "massIndex");
    // The two keep separate running state in directionalmovement.cpp, so computing one never
    // disturbs the other's sums.
    factories.addEach<directionalMovement, ADXR>("directionalMovement", "ADXR");
    factories.addEach<parabolicSAR, volatilitySAR>("parabolicSAR", "volatilitySAR");
    // A family of one still goes through addEach, whose fold then expands to a single add.
    factories.addEach<swingIndex>("swingIndex");
}
