// The indicator catalogue against the indicator table, and the metadata-driven
// behaviour every built-in indicator takes from its row.

#include "database/ticker.h"
#include "indicators/catalogue.h"
#include "indicators/indicatorregistry.h"
#include "tests/indicators/fakeparameteredit.h"
#include "tests/indicators/recordingplotwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using kestrova::test::fakeParameterEdits;
using kestrova::test::recordingPlotWin;

// One indicator table row as text. The fields are compared with describe(), seriesLetters() and
// barsNeededByRule(bars, 10, 3, 5).
struct expectedRow {
    const char* name;
    const char* className;
    // "caption default" per parameter, "-" for an unused one.
    const char* p1;
    const char* p2;
    const char* p3;
    const char* series;
    bool sortable;
    int barsFor10_3_5; // barsNeeded(10, 3, 5)
};

// Written from the indicator table, not from the catalogue source.
const expectedRow expectedRows[] = {
    {"Accumulated Swing Index", "swingIndex", "Limit Move 3", "Trailing Stop 60", "-", "OHLC", false, 70},
    {"Accumulation/Distribution", "accumulationDistribution", "-", "-", "-", "HLCV", true, 10},
    {"ADXR", "ADXR", "Periods 14", "-", "-", "HLC", true, 70},
    {"Average True Range", "averageTrueRange", "Periods 7", "-", "-", "HLC", true, 70},
    {"Chaikin Oscillator", "chaikinOsc", "Long Avg 10", "Short Avg 3", "-", "HLCV", true, 70},
    {"Chaikin's Volatility", "chaikinsVolatility", "Span 10", "-", "Averaging 10", "C", true, 70},
    {"Commodity Channel Index", "commodityChannelIndex", "Periods 14", "-", "-", "HLC", true, 13},
    {"Detrended Price Oscillator", "detrendedPriceOscillator", "Period 20", "-", "-", "C", true, 80},
    {"Directional Movement", "directionalMovement", "Periods 14", "-", "-", "HLC", true, 70},
    {"Ease of Movement", "armsEaseOfMovement", "Span 14", "-", "Averaging 9", "HLV", true, 15},
    {"MACD", "macd", "Long Avg 26", "Short Avg 12", "Averaging 9", "C", true, 70},
    {"Mass Index", "massIndex", "Period 25", "-", "Averaging 9", "HLC", false, 70},
    {"Momentum", "momentum", "Span 12", "-", "Averaging 5", "C", true, 16},
    {"Money Flow Index", "moneyFlowIndex", "Periods 14", "-", "-", "HLCV", true, 13},
    {"Moving Average", "movingAverage", "Period 1 14", "Period 2 0", "Period 3 0", "C", false, 70},
    {"Negative Volume Index", "negativeVolumeIndex", "Averaging 255", "-", "-", "CV", true, 13},
    {"On Balance Volume", "onBalanceVolume", "-", "-", "-", "CV", true, 10},
    {"Parabolic SAR", "parabolicSAR", "% Accel 2", "% Limit 20", "-", "HL", false, 60},
    {"Percent ATR", "percentATR", "Periods 7", "-", "-", "HLC", true, 70},
    {"Percent Standard Deviation", "relStdDev", "Periods 20", "-", "-", "C", true, 13},
    {"Performance Index", "performanceIndex", "-", "-", "-", "C", true, 11},
    {"Positive Volume Index", "positiveVolumeIndex", "Averaging 255", "-", "-", "CV", true, 13},
    {"Price Oscillator", "priceOsc", "Long Avg 30", "Short Avg 10", "-", "C", true, 70},
    {"Price Rate of Change", "priceRateOfChange", "Span 12", "-", "-", "C", true, 13},
    {"Price Volume Trend", "priceVolumeTrend", "-", "-", "-", "CV", true, 10},
    {"Relative Strength Index", "relativeStrength", "Periods 14", "-", "-", "C", true, 70},
    {"Relative Strength Indicator", "relativeStrength", "Periods 14", "-", "-", "C", true, 70},
    {"Standard Deviation", "stdDev", "Periods 20", "-", "-", "C", true, 13},
    {"Stochastic Oscillator", "stochasticOsc", "Periods 14", "Slowing 3", "Averaging 5", "HLC", true, 18},
    {"TRIX", "trix", "Period 12", "-", "Averaging 9", "C", true, 70},
    {"Vertical Horizontal Filter", "verticalHorizontal", "Periods 28", "-", "-", "C", true, 13},
    {"Volatility SAR", "volatilitySAR", "Span 7", "-", "-", "HLC", false, 70},
    {"Volume", "volumePlot", "Periods 1", "-", "-", "V", true, 13},
    {"Volume Oscillator", "volumeOscillator", "Long Avg 50", "Short Avg 25", "-", "V", true, 70},
    {"Volume Rate of Change", "volumeRateOfChange", "Span 12", "-", "-", "V", true, 13},
    {"Williams' %R", "williamsPr", "Periods 14", "-", "-", "HLC", true, 18},
    {"Williams' A/D", "williamsAd", "-", "-", "-", "HLC", true, 10},
};

std::string describe(const parameterSpec& p)
{
    // A used parameter prints as label, a space and its default, such as "Periods 14". An unused
    // one prints as "-".
    return p.used() ? p.label + " " + std::to_string(p.defaultValue) : "-";
}

std::string seriesLetters(unsigned bits)
{
    // The letters always come out in O, H, L, C, V order, whatever order the bits were set in.
    // High, low and close therefore give "HLC".
    std::string letters;
    const std::pair<unsigned, char> order[] = {
        {needsOpen, 'O'}, {needsHigh, 'H'}, {needsLow, 'L'}, {needsClose, 'C'}, {needsVolume, 'V'}};
    for (const auto& [bit, letter] : order)
        if (bits & bit)
            letters += letter;
    return letters;
}

TEST(Catalogue, MatchesTheIndicatorTable)
{
    const auto& rows = indicatorCatalogue();
    // Equal counts, together with every expected name being found and the display names being
    // unique, mean the catalogue holds exactly these rows.
    ASSERT_EQ(rows.size(), std::size(expectedRows));
    for (const expectedRow& expected : expectedRows) {
        // SCOPED_TRACE adds the indicator's name to every failure in this iteration.
        SCOPED_TRACE(expected.name);
        const catalogueEntry* row = findCatalogueEntry(expected.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->className, expected.className);
        EXPECT_EQ(describe(row->parameters[0]), expected.p1);
        EXPECT_EQ(describe(row->parameters[1]), expected.p2);
        EXPECT_EQ(describe(row->parameters[2]), expected.p3);
        EXPECT_EQ(seriesLetters(row->requiredSeries), expected.series);
        EXPECT_EQ(row->sortable, expected.sortable);
        EXPECT_EQ(barsNeededByRule(row->bars, 10, 3, 5), expected.barsFor10_3_5);
    }
}

TEST(Catalogue, ThirtySixMenuItemsAndOneAliasWithUniqueNames)
{
    std::set<std::string> names;
    int inMenu = 0;
    for (const catalogueEntry& row : indicatorCatalogue()) {
        names.insert(row.displayName);
        inMenu += row.inMenu ? 1 : 0;
    }
    // The set drops duplicates, so its size equals the row count only if no display name repeats.
    EXPECT_EQ(names.size(), indicatorCatalogue().size());
    // Of the 37 rows, 36 are in the menu; the alias below is the one left out.
    EXPECT_EQ(inMenu, 36);
    EXPECT_FALSE(findCatalogueEntry("Relative Strength Indicator")->inMenu);
    EXPECT_EQ(findCatalogueEntry("No Such Indicator"), nullptr);
}

TEST(Catalogue, BarsNeededRulesFromTheTable)
{
    EXPECT_EQ(barsNeededByRule(findCatalogueEntry("Detrended Price Oscillator")->bars, 20, 0, 0), 160);
    EXPECT_EQ(barsNeededByRule(findCatalogueEntry("Parabolic SAR")->bars, 20, 0, 0), 60);
    EXPECT_EQ(barsNeededByRule(findCatalogueEntry("Momentum")->bars, 12, 0, 5), 18);
    // Huge or negative parameters from stored settings stay in range.
    EXPECT_EQ(barsNeededByRule(barsRule::eightTimesP1, 1 << 30, 0, 0), INT_MAX);
    EXPECT_EQ(barsNeededByRule(barsRule::p1, -5, 0, 0), 0);
}

TEST(Catalogue, EveryRowHasItsObjectAndEveryMakerARow)
{
    const indicatorRegistry registry;
    ASSERT_EQ(registry.indicators().size(), indicatorCatalogue().size());
    for (const catalogueEntry& row : indicatorCatalogue()) {
        const builtinIndicator* object = registry.find(row.displayName);
        ASSERT_NE(object, nullptr) << row.displayName;
        // Comparing addresses shows that each object refers to the catalogue's own row, not to a
        // copy of it.
        EXPECT_EQ(&object->catalogueRow(), &row);
        // The object is of the class the row names (a global class's type name
        // is its length and its name under the Itanium ABI of GCC and Clang).
        EXPECT_EQ(typeid(*object).name(), std::to_string(row.className.size()) + row.className);
    }
    // This checks the reverse direction: every registered maker's class name appears on some
    // catalogue row.
    for (const auto& [className, maker] : builtinFactories().all()) {
        const bool hasRow = std::any_of(indicatorCatalogue().begin(), indicatorCatalogue().end(),
                                        [&](const catalogueEntry& row) { return row.className == className; });
        EXPECT_TRUE(hasRow) << className;
    }
}

// The behaviour every built-in indicator takes from its row, on a row made here.
class RowDrivenIndicator : public ::testing::Test {
protected:
    void SetUp() override { calcState = calculationState{}; }

    // Builds a row whose second parameter is unused, which needs close and volume and is sortable.
    // Only the sort key varies between callers.
    static catalogueEntry rowWith(sortKeyKind key)
    {
        catalogueEntry row;
        row.displayName = "Test";
        row.parameters = {{{"Span", 12}, {}, {"Averaging", 5}}};
        row.requiredSeries = needsClose | needsVolume;
        row.sortable = true;
        row.sortKey = key;
        return row;
    }
};

TEST_F(RowDrivenIndicator, ParameterEditsCaptionsAndDefaults)
{
    const indicatorRegistry registry;
    builtinIndicator& momentum = *registry.find("Momentum");
    fakeParameterEdits edits;
    // Presetting the unused p2 edit shows that setDefaultParameters leaves it untouched.
    edits.p2.text = "7";
    momentum.setParameters(1, 2, 3);
    momentum.enableParameterFields(edits.edits());
    EXPECT_TRUE(edits.p1.enabled);
    EXPECT_FALSE(edits.p2.enabled);
    EXPECT_TRUE(edits.p3.enabled);
    // The labels start out non-empty, so the check shows every entry is overwritten, with an empty
    // caption for the unused parameter.
    std::array<std::string, 3> labels{"x", "y", "z"};
    momentum.parameterLabels(labels);
    EXPECT_EQ(labels, (std::array<std::string, 3>{"Span", "", "Averaging"}));
    momentum.setDefaultParameters(edits.edits());
    EXPECT_EQ(edits.p1.text, "12");
    EXPECT_EQ(edits.p2.text, "7"); // an unused parameter's edit is left alone
    EXPECT_EQ(edits.p3.text, "5");
    // Only the used parameters take their defaults (12 and 5); the unused second one keeps the 2
    // set above.
    EXPECT_EQ(momentum.getParameters(), (std::array<int, 3>{12, 2, 5}));

    // Without parameters: every edit disabled, every caption empty, defaults change nothing.
    builtinIndicator& balance = *registry.find("On Balance Volume");
    fakeParameterEdits none;
    // The values 4, 5, 6 survive setDefaultParameters because this row has no used parameter.
    balance.setParameters(4, 5, 6);
    balance.enableParameterFields(none.edits());
    balance.setDefaultParameters(none.edits());
    balance.parameterLabels(labels);
    EXPECT_FALSE(none.p1.enabled || none.p2.enabled || none.p3.enabled);
    EXPECT_EQ(labels, (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(none.p1.text, "");
    EXPECT_EQ(balance.getParameters(), (std::array<int, 3>{4, 5, 6}));
}

TEST_F(RowDrivenIndicator, RegisteredIndicatorsFollowTheirRows)
{
    const indicatorRegistry registry;
    fakeParameterEdits edits;
    builtinIndicator* movingAverage = registry.find("Moving Average");
    ASSERT_NE(movingAverage, nullptr);
    movingAverage->setParameters(3, 4, 5);
    movingAverage->setDefaultParameters(edits.edits());
    // All three Moving Average parameters are used, so all three reset to 14, 0, 0, and the p2
    // edit is written with "0".
    EXPECT_EQ(movingAverage->getParameters(), (std::array<int, 3>{14, 0, 0}));
    EXPECT_EQ(edits.p2.text, "0");
    EXPECT_FALSE(movingAverage->isSortable());
    // Every registered object is the one of its display name, with its row.
    for (const auto& object : registry.indicators())
        EXPECT_EQ(registry.find(object->catalogueRow().displayName), object.get());
    EXPECT_EQ(registry.find("None"), nullptr);
}

TEST_F(RowDrivenIndicator, RequiredSeriesFollowTheHasFlags)
{
    const catalogueEntry row = rowWith(sortKeyKind::last);
    const builtinIndicator indicator(row);
    Ticker ticker;
    // A default Ticker is expected to pass, so its has flags start out set. The row needs only
    // close and volume, so clearing open and high still passes, while clearing volume fails.
    EXPECT_TRUE(indicator.hasRequiredData(ticker));
    ticker.hasOpen = false;
    ticker.hasHigh = false;
    EXPECT_TRUE(indicator.hasRequiredData(ticker));
    ticker.hasVolume = false;
    EXPECT_FALSE(indicator.hasRequiredData(ticker));

    // A history without volume fails exactly the rows whose series include V.
    const indicatorRegistry registry;
    Ticker noVolume;
    noVolume.hasVolume = false;
    for (const auto& object : registry.indicators())
        EXPECT_EQ(object->hasRequiredData(noVolume), (object->catalogueRow().requiredSeries & needsVolume) == 0)
            << object->catalogueRow().displayName;
}

TEST_F(RowDrivenIndicator, SortKeys)
{
    const catalogueEntry lastRow = rowWith(sortKeyKind::last);
    const catalogueEntry rangeRow = rowWith(sortKeyKind::rangePosition);
    const catalogueEntry differenceRow = rowWith(sortKeyKind::lineDifference);
    const catalogueEntry stopRow = rowWith(sortKeyKind::stopDistance);
    builtinIndicator last(lastRow);
    builtinIndicator range(rangeRow);
    builtinIndicator difference(differenceRow);
    builtinIndicator stop(stopRow);

    // The fixture left the output lines empty, so there is no final value to report.
    EXPECT_FALSE(last.finalValue().has_value());
    EXPECT_FALSE(range.finalValue().has_value());

    calcState.outputLine1 = {4, 2, 8, 6};
    calcState.outputLine2 = {1, 1, 1, 2.5};
    EXPECT_EQ(last.finalValue(), 6.0);
    EXPECT_EQ(range.finalValue(), (6.0 - 2.0) / (8.0 - 2.0));
    EXPECT_EQ(difference.finalValue(), 3.5);
    Ticker history;
    history.close = {10, 11, 12, 5};
    stop.loadSeries(history);
    EXPECT_EQ(stop.finalValue(), (6.0 - 5.0) / 5.0);

    calcState.outputLine1 = {1, 3, 2, 9};
    // With {1, 3, 2, 9} the position is (9 - 1)/(9 - 1) = 1.
    EXPECT_EQ(range.finalValue(), 1.0); // the last value is the line's highest
    calcState.outputLine1 = {5, 5, 5};
    // A flat line has max equal to min, so the result is 0 instead of a division by zero. A zero
    // close likewise gives a stop distance of 0.
    EXPECT_EQ(range.finalValue(), 0.0); // a flat line has no position
    history.close = {0};
    stop.loadSeries(history);
    EXPECT_EQ(stop.finalValue(), 0.0); // no distance from a zero close
}

TEST_F(RowDrivenIndicator, ChartSetUpOfThreeLinesMarkersAndReferences)
{
    catalogueEntry row = rowWith(sortKeyKind::last);
    row.lineCount = 3;
    row.legends = {"A", "B", "C"};
    row.title = "Three";
    row.scale = {0, 10, 100};
    row.showScale = true;
    row.markersOnly = true;
    row.referenceLines = {20, 80};
    builtinIndicator indicator(row);
    calcState.outputLine1 = {1, 2};
    calcState.outputLine2 = {3, 4};
    calcState.outputLine3 = {5, 6};
    recordingPlotWin chart;
    indicator.setupPlot(&chart);
    // setupPlot is expected to call setMarkersOnly first, then plotTriple once, then
    // addHorizontalLine once for each reference line, in the row's order.
    EXPECT_EQ(chart.calls, (std::vector<std::string>{"setMarkersOnly", "plotTriple", "addHorizontalLine",
                                                     "addHorizontalLine"}));
    ASSERT_EQ(chart.lineCalls.size(), 1u);
    EXPECT_EQ(chart.lineCalls[0].lines[2], calcState.outputLine3);
    EXPECT_EQ(chart.lineCalls[0].legends, (std::vector<std::string>{"A", "B", "C"}));
    // The chart's maximum is expected to come from the scale's third value, 100.
    EXPECT_EQ(chart.lineCalls[0].scaleMax, 100.0);
    EXPECT_EQ(chart.horizontalLines, (std::vector<double>{20, 80}));
}

} // namespace
