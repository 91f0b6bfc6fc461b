/*
 * Builds the indicator table once and answers questions about it. buildCatalogue writes every row
 * with designated initializers, turning each row's letter string into a seriesBit mask through
 * series. It then inserts a copy of the Relative Strength Index row under the alias name right
 * after it. indicatorCatalogue keeps the result in a function-local static, so every reference and
 * pointer handed out, including those from findCatalogueEntry's name scan, stays valid until the
 * program ends. hasSeries checks a mask against a ticker's flags, and barsNeededByRule turns a
 * row's barsRule and three parameter values into a bar count.
 */
#include "indicators/catalogue.h"

#include "database/ticker.h"

#include <algorithm>
#include <climits>

namespace {

// Series letters as the table writes them: O open, H high, L low, C close, V volume.
constexpr unsigned series(std::string_view letters)
{
    // Each letter ORs in its bit; spaces and any other character, lowercase letters included, fall
    // to the default and add nothing, and a repeated letter sets the same bit again. Example: "H L
    // C" gives needsHigh | needsLow | needsClose = 2 | 4 | 8 = 14.
    unsigned bits = 0;
    for (const char c : letters) {
        switch (c) {
        case 'O': bits |= needsOpen; break;
        case 'H': bits |= needsHigh; break;
        case 'L': bits |= needsLow; break;
        case 'C': bits |= needsClose; break;
        case 'V': bits |= needsVolume; break;
        default: break;
        }
    }
    // An empty string gives 0, a mask for which hasSeries returns true for every ticker.
    return bits;
}

// A parameter with an empty caption and a default of 0, so used() is false and
// setDefaultParameters leaves its stored value alone.
const parameterSpec unused{};
// All three bounds 0; a row with a fixed scale, such as {0, 10, 100}, gives its own three values
// instead.
constexpr scaleSpec automatic{};

// Called only by indicatorCatalogue's static initializer. Fields a row leaves out keep
// catalogueEntry's defaults: no scale labels, no price scale, no readout, no markers, no reference
// lines, linePerActivePeriod false and inMenu true. The rows are written in alphabetical order of
// display name, and the alias insertion below keeps that order. Each parameters value is a
// std::array of three parameterSpec, written either fully braced or, where all three are unused,
// with brace elision.
std::vector<catalogueEntry> buildCatalogue()
{
    using enum barsRule;
    using enum sortKeyKind;
    // clang-format off
    std::vector<catalogueEntry> rows = {
        {.displayName = "Accumulated Swing Index", .className = "swingIndex",
         .parameters = {{{"Limit Move", 3}, {"Trailing Stop", 60}, unused}}, .requiredSeries = series("O H L C"),
         .sortable = false, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 2, .legends = {"ASI", "Trailing Index", ""}, .title = "Accumulated Swing Index",
         .scale = automatic, .referenceLines = {0}},
        {.displayName = "Accumulation/Distribution", .className = "accumulationDistribution",
         .parameters = {unused, unused, unused}, .requiredSeries = series("H L C V"),
         .sortable = true, .bars = p1, .sortKey = rangePosition,
         .lineCount = 1, .legends = {"A/D", "", ""}, .title = "Accumulation/Distribution", .scale = automatic},
        {.displayName = "ADXR", .className = "ADXR",
         .parameters = {{{"Periods", 14}, unused, unused}}, .requiredSeries = series("H L C"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"ADXR", "", ""}, .title = "ADXR", .scale = automatic, .showScale = true},
        {.displayName = "Average True Range", .className = "averageTrueRange",
         .parameters = {{{"Periods", 7}, unused, unused}}, .requiredSeries = series("H L C"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"ATR", "", ""}, .title = "Average True Range", .scale = automatic,
         .showScale = true},
        {.displayName = "Chaikin Oscillator", .className = "chaikinOsc",
         .parameters = {{{"Long Avg", 10}, {"Short Avg", 3}, unused}}, .requiredSeries = series("H L C V"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"Chaikin Osc", "", ""}, .title = "Chaikin Oscillator", .scale = automatic,
         .referenceLines = {0}},
        {.displayName = "Chaikin's Volatility", .className = "chaikinsVolatility",
         .parameters = {{{"Span", 10}, unused, {"Averaging", 10}}}, .requiredSeries = series("C"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"Chaikin's Vol", "", ""}, .title = "Chaikin's Volatility", .scale = automatic,
         .showScale = true, .referenceLines = {0}},
        {.displayName = "Commodity Channel Index", .className = "commodityChannelIndex",
         .parameters = {{{"Periods", 14}, unused, unused}}, .requiredSeries = series("H L C"),
         .sortable = true, .bars = p1Plus3, .sortKey = last,
         .lineCount = 1, .legends = {"CCI", "", ""}, .title = "Commodity Channel Index",
         .scale = {-300, 50, 300}, .showScale = true},
        {.displayName = "Detrended Price Oscillator", .className = "detrendedPriceOscillator",
         .parameters = {{{"Period", 20}, unused, unused}}, .requiredSeries = series("C"),
         .sortable = true, .bars = eightTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"DPO", "", ""}, .title = "Detrended Price Oscillator", .scale = automatic,
         .showScale = true, .referenceLines = {0}},
        {.displayName = "Directional Movement", .className = "directionalMovement",
         .parameters = {{{"Periods", 14}, unused, unused}}, .requiredSeries = series("H L C"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 3, .legends = {"+DI", "-DI", "ADX"}, .title = "Directional Movement",
         .scale = {0, 10, 100}, .showScale = true},
        {.displayName = "Ease of Movement", .className = "armsEaseOfMovement",
         .parameters = {{{"Span", 14}, unused, {"Averaging", 9}}}, .requiredSeries = series("H L V"),
         .sortable = true, .bars = p1PlusP3, .sortKey = last,
         .lineCount = 1, .legends = {"EOM", "", ""}, .title = "Arms' Ease of Movement", .scale = automatic,
         .referenceLines = {0}},
        {.displayName = "MACD", .className = "macd",
         .parameters = {{{"Long Avg", 26}, {"Short Avg", 12}, {"Averaging", 9}}}, .requiredSeries = series("C"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 2, .legends = {"MACD", "Trigger Line", ""}, .title = "MACD", .scale = automatic,
         .showScale = true, .referenceLines = {0}},
        {.displayName = "Mass Index", .className = "massIndex",
         .parameters = {{{"Period", 25}, unused, {"Averaging", 9}}}, .requiredSeries = series("H L C"),
         .sortable = false, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"Mass Index", "", ""}, .title = "Mass Index", .scale = automatic,
         .showScale = true, .referenceLines = {27, 26.5}},
        {.displayName = "Momentum", .className = "momentum",
         .parameters = {{{"Span", 12}, unused, {"Averaging", 5}}}, .requiredSeries = series("C"),
         .sortable = true, .bars = p1PlusP3Plus1, .sortKey = last,
         .lineCount = 1, .legends = {"Mom", "", ""}, .title = "Momentum", .scale = automatic, .showScale = true,
         .referenceLines = {100}},
        {.displayName = "Money Flow Index", .className = "moneyFlowIndex",
         .parameters = {{{"Periods", 14}, unused, unused}}, .requiredSeries = series("H L C V"),
         .sortable = true, .bars = p1Plus3, .sortKey = last,
         .lineCount = 1, .legends = {"MFI", "", ""}, .title = "Money Flow Index", .scale = {0, 10, 100},
         .showScale = true, .referenceLines = {20, 80}},
        {.displayName = "Moving Average", .className = "movingAverage",
         .parameters = {{{"Period 1", 14}, {"Period 2", 0}, {"Period 3", 0}}}, .requiredSeries = series("C"),
         .sortable = false, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 3, .legends = {"Mvg Avg 1", "Mvg Avg 2", "Mvg Avg 3"}, .linePerActivePeriod = true,
         .title = "Moving Average", .scale = automatic, .usePriceScale = true},
        {.displayName = "Negative Volume Index", .className = "negativeVolumeIndex",
         .parameters = {{{"Averaging", 255}, unused, unused}}, .requiredSeries = series("C V"),
         .sortable = true, .bars = p1Plus3, .sortKey = lineDifference,
         .lineCount = 2, .legends = {"NVI", "Averaged NVI", ""}, .title = "Negative Volume Index",
         .scale = automatic},
        {.displayName = "On Balance Volume", .className = "onBalanceVolume",
         .parameters = {unused, unused, unused}, .requiredSeries = series("C V"),
         .sortable = true, .bars = p1, .sortKey = rangePosition,
         .lineCount = 1, .legends = {"OBV", "", ""}, .title = "On Balance Volume", .scale = automatic},
        {.displayName = "Parabolic SAR", .className = "parabolicSAR",
         .parameters = {{{"% Accel", 2}, {"% Limit", 20}, unused}}, .requiredSeries = series("H L"),
         .sortable = false, .bars = fixedSixty, .sortKey = stopDistance,
         .lineCount = 1, .legends = {"PSAR", "", ""}, .title = "Parabolic Stop and Reverse", .scale = automatic,
         .usePriceScale = true, .hasReadout = true, .markersOnly = true},
        {.displayName = "Percent ATR", .className = "percentATR",
         .parameters = {{{"Periods", 7}, unused, unused}}, .requiredSeries = series("H L C"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"% ATR", "", ""}, .title = "Percent Average True Range", .scale = automatic,
         .showScale = true},
        {.displayName = "Percent Standard Deviation", .className = "relStdDev",
         .parameters = {{{"Periods", 20}, unused, unused}}, .requiredSeries = series("C"),
         .sortable = true, .bars = p1Plus3, .sortKey = last,
         .lineCount = 1, .legends = {"%Std Dev", "", ""}, .title = " %Standard Deviation", .scale = automatic,
         .showScale = true},
        {.displayName = "Performance Index", .className = "performanceIndex",
         .parameters = {unused, unused, unused}, .requiredSeries = series("C"),
         .sortable = true, .bars = p1Plus1, .sortKey = last,
         .lineCount = 1, .legends = {"PI", "", ""}, .title = "Performance Index", .scale = automatic,
         .showScale = true, .referenceLines = {0}},
        {.displayName = "Positive Volume Index", .className = "positiveVolumeIndex",
         .parameters = {{{"Averaging", 255}, unused, unused}}, .requiredSeries = series("C V"),
         .sortable = true, .bars = p1Plus3, .sortKey = lineDifference,
         .lineCount = 2, .legends = {"PVI", "Averaged PVI", ""}, .title = "Positive Volume Index",
         .scale = automatic},
        {.displayName = "Price Oscillator", .className = "priceOsc",
         .parameters = {{{"Long Avg", 30}, {"Short Avg", 10}, unused}}, .requiredSeries = series("C"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"Price Osc", "", ""}, .title = "Price Oscillator", .scale = automatic,
         .showScale = true, .referenceLines = {10, -10}},
        {.displayName = "Price Rate of Change", .className = "priceRateOfChange",
         .parameters = {{{"Span", 12}, unused, unused}}, .requiredSeries = series("C"),
         .sortable = true, .bars = p1Plus3, .sortKey = last,
         .lineCount = 1, .legends = {"PROC", "", ""}, .title = "Price Rate of Change", .scale = automatic,
         .showScale = true, .referenceLines = {0, 6.5, -6.5}},
        {.displayName = "Price Volume Trend", .className = "priceVolumeTrend",
         .parameters = {unused, unused, unused}, .requiredSeries = series("C V"),
         .sortable = true, .bars = p1, .sortKey = rangePosition,
         .lineCount = 1, .legends = {"PVT", "", ""}, .title = "Price Volume Trend", .scale = automatic},
        {.displayName = "Relative Strength Index", .className = "relativeStrength",
         .parameters = {{{"Periods", 14}, unused, unused}}, .requiredSeries = series("C"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"RSI", "", ""}, .title = "Relative Strength Index", .scale = {0, 10, 100},
         .showScale = true, .referenceLines = {30, 70}},
        {.displayName = "Standard Deviation", .className = "stdDev",
         .parameters = {{{"Periods", 20}, unused, unused}}, .requiredSeries = series("C"),
         .sortable = true, .bars = p1Plus3, .sortKey = last,
         .lineCount = 1, .legends = {"Std Dev", "", ""}, .title = "Standard Deviation", .scale = automatic,
         .showScale = true},
        {.displayName = "Stochastic Oscillator", .className = "stochasticOsc",
         .parameters = {{{"Periods", 14}, {"Slowing", 3}, {"Averaging", 5}}}, .requiredSeries = series("H L C"),
         .sortable = true, .bars = p1PlusP2PlusP3, .sortKey = last,
         .lineCount = 2, .legends = {"K-Line", "D-Line", ""}, .title = "Stochastic Oscillator",
         .scale = {0, 10, 100}, .showScale = true, .referenceLines = {80, 20}},
        {.displayName = "TRIX", .className = "trix",
         .parameters = {{{"Period", 12}, unused, {"Averaging", 9}}}, .requiredSeries = series("C"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 2, .legends = {"TRIX", "Trigger Line", ""}, .title = "TRIX", .scale = automatic,
         .showScale = true, .referenceLines = {0}},
        {.displayName = "Vertical Horizontal Filter", .className = "verticalHorizontal",
         .parameters = {{{"Periods", 28}, unused, unused}}, .requiredSeries = series("C"),
         .sortable = true, .bars = p1Plus3, .sortKey = last,
         .lineCount = 1, .legends = {"VHF", "", ""}, .title = "Vertical-Horizontal Filter", .scale = {0, 0.1, 1},
         .showScale = true},
        {.displayName = "Volatility SAR", .className = "volatilitySAR",
         .parameters = {{{"Span", 7}, unused, unused}}, .requiredSeries = series("H L C"),
         .sortable = false, .bars = sevenTimesP1, .sortKey = lineDifference,
         .lineCount = 1, .legends = {"VSAR", "", ""}, .title = "Volatility Stop and Reverse", .scale = automatic,
         .usePriceScale = true, .hasReadout = true, .markersOnly = true},
        {.displayName = "Volume", .className = "volumePlot",
         .parameters = {{{"Periods", 1}, unused, unused}}, .requiredSeries = series("V"),
         .sortable = true, .bars = p1Plus3, .sortKey = last,
         .lineCount = 1, .legends = {"Volume", "", ""}, .title = "Volume", .scale = automatic},
        {.displayName = "Volume Oscillator", .className = "volumeOscillator",
         .parameters = {{{"Long Avg", 50}, {"Short Avg", 25}, unused}}, .requiredSeries = series("V"),
         .sortable = true, .bars = sevenTimesP1, .sortKey = last,
         .lineCount = 1, .legends = {"VOSC", "", ""}, .title = "Volume Oscillator", .scale = automatic,
         .showScale = true, .referenceLines = {0}},
        {.displayName = "Volume Rate of Change", .className = "volumeRateOfChange",
         .parameters = {{{"Span", 12}, unused, unused}}, .requiredSeries = series("V"),
         .sortable = true, .bars = p1Plus3, .sortKey = last,
         .lineCount = 1, .legends = {"VROC", "", ""}, .title = "Volume Rate of Change", .scale = automatic,
         .showScale = true},
        {.displayName = "Williams' %R", .className = "williamsPr",
         .parameters = {{{"Periods", 14}, unused, unused}}, .requiredSeries = series("H L C"),
         .sortable = true, .bars = p1PlusP2PlusP3, .sortKey = last,
         .lineCount = 1, .legends = {"Williams' %R", "", ""}, .title = "Williams' %R", .scale = {-100, 10, 0},
         .showScale = true},
        {.displayName = "Williams' A/D", .className = "williamsAd",
         .parameters = {unused, unused, unused}, .requiredSeries = series("H L C"),
         .sortable = true, .bars = p1, .sortKey = rangePosition,
         .lineCount = 1, .legends = {"Williams' A/D", "", ""}, .title = "Williams' Accumulation/Distribution",
         .scale = automatic},
    };
    // clang-format on

    // The alias repeats "Relative Strength Index" in everything but its name
    // and has no menu item; it follows the row it repeats.
    const auto repeats = [](const catalogueEntry& row) { return row.displayName == "Relative Strength Index"; };
    // The table holds exactly one row with this display name, so index points at it.
    const auto index = std::find_if(rows.begin(), rows.end(), repeats);
    // The copy keeps every other field, className "relativeStrength" included, so both names make
    // the same indicator with the same parameters, sort key and chart set-up.
    catalogueEntry alias = *index;
    alias.displayName = "Relative Strength Indicator";
    // The alias gets no menu item; lookups by name still find it.
    alias.inMenu = false;
    // Inserting after the original keeps the order alphabetical: "Index" sorts before "Indicator"
    // ('e' before 'i'), and both come before "Standard Deviation". index is not used after the
    // insert, which may move the rows.
    rows.insert(index + 1, std::move(alias));
    return rows;
}

} // namespace

// Only the five seriesBit bits are checked; other bits of requiredSeries are ignored. A mask of 0
// returns true for every ticker, and the first needed series the ticker lacks returns false.
bool hasSeries(const Ticker& ticker, unsigned requiredSeries)
{
    // Pairs each bit with the ticker flag that says its series is present, so the loop needs one
    // test per series.
    const std::pair<unsigned, bool> present[] = {{needsOpen, ticker.hasOpen},
                                                 {needsHigh, ticker.hasHigh},
                                                 {needsLow, ticker.hasLow},
                                                 {needsClose, ticker.hasClose},
                                                 {needsVolume, ticker.hasVolume}};
    for (const auto& [bit, has] : present)
        if ((requiredSeries & bit) && !has)
            return false;
    return true;
}

const std::vector<catalogueEntry>& indicatorCatalogue()
{
    // Built on the first call only; C++ runs a function-local static's initializer once, even if
    // first calls race. builtinIndicator stores a reference to its row, which holds because this
    // vector is never changed and lives until the program ends.
    static const std::vector<catalogueEntry> rows = buildCatalogue();
    return rows;
}

const catalogueEntry* findCatalogueEntry(std::string_view displayName)
{
    // A linear scan with an exact, case-sensitive comparison; the first row with the name wins.
    // The alias is found under its own name and yields its own row.
    for (const catalogueEntry& row : indicatorCatalogue())
        if (row.displayName == displayName)
            return &row;
    // An unknown or empty name gives nullptr.
    return nullptr;
}

int barsNeededByRule(barsRule rule, int p1, int p2, int p3)
{
    // Widened to long long so the products and sums cannot overflow int before the clamp: with p1
    // = 400000000, 7 * p1 = 2800000000 exceeds INT_MAX (2147483647) and comes back as INT_MAX.
    const long long a = p1;
    // Stays 0 for a rule outside the nine cases.
    long long bars = 0;
    switch (rule) {
    // Example: Relative Strength Index with its default 14 periods reads 7 * 14 = 98 bars;
    // Detrended Price Oscillator's 20 gives 8 * 20 = 160 under the next rule.
    case barsRule::sevenTimesP1: bars = 7 * a; break;
    case barsRule::eightTimesP1: bars = 8 * a; break;
    case barsRule::p1Plus3: bars = a + 3; break;
    // Example: Stochastic Oscillator's defaults 14, 3 and 5 give 22 bars; Momentum's 12 and 5
    // under p1PlusP3Plus1 give 18.
    case barsRule::p1PlusP2PlusP3: bars = a + p2 + p3; break;
    case barsRule::p1PlusP3Plus1: bars = a + p3 + 1; break;
    case barsRule::p1PlusP3: bars = a + p3; break;
    case barsRule::p1Plus1: bars = a + 1; break;
    case barsRule::p1: bars = a; break;
    // The parameters play no part: Parabolic SAR always reads 60 bars.
    case barsRule::fixedSixty: bars = 60; break;
    }
    // Negative totals clamp to 0, so negative parameters never ask for fewer than no bars: p1 = -5
    // under p1Plus3 gives -2, returned as 0.
    return static_cast<int>(std::clamp(bars, 0LL, static_cast<long long>(INT_MAX)));
}
