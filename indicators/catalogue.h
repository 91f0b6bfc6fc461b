#pragma once
// The catalogue of built-in indicators: one row per display name (the
// Indicators menu texts and the alias "Relative Strength Indicator"), with
// everything about an indicator that is not its per-bar formula: parameters,
// required series, sorting, lines, legends, title, scale and reference lines.
// The registry, the indicator base class and the main dialog all read this one
// table; no other list of indicator names exists.

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct Ticker;

// One of the three parameters: its caption and default. An empty caption marks
// a parameter the indicator does not use (edit disabled, caption empty).
struct parameterSpec {
    std::string label{};
    int defaultValue = 0;

    bool used() const { return !label.empty(); }
};

// The series an indicator reads, as bits of catalogueEntry::requiredSeries.
enum seriesBit : unsigned {
    needsOpen = 1u << 0,
    needsHigh = 1u << 1,
    needsLow = 1u << 2,
    needsClose = 1u << 3,
    needsVolume = 1u << 4,
};

// True when the history holds every series of requiredSeries (seriesBit values).
bool hasSeries(const Ticker& ticker, unsigned requiredSeries);

// How many of a symbol's most recent bars a ranking reads.
enum class barsRule {
    sevenTimesP1,
    eightTimesP1,
    p1Plus3,
    p1PlusP2PlusP3,
    p1PlusP3Plus1,
    p1PlusP3,
    p1Plus1,
    p1,
    fixedSixty,
};

// The value a ranking sorts on, taken after a whole series is computed.
enum class sortKeyKind {
    last,           // last value of line 1
    rangePosition,  // (last - smallest) / (largest - smallest) over line 1
    lineDifference, // last of line 1 minus last of line 2
    stopDistance,   // (last of line 1 - last close) / last close
};

// A fixed indicator scale; all three 0 lets the chart fit the visible values.
struct scaleSpec {
    double min = 0.0;
    double step = 0.0;
    double max = 0.0;
};

struct catalogueEntry {
    std::string displayName{};
    std::string className{};
    std::array<parameterSpec, 3> parameters{};
    unsigned requiredSeries = 0; // seriesBit values
    bool sortable = false;
    barsRule bars = barsRule::sevenTimesP1;
    sortKeyKind sortKey = sortKeyKind::last;
    // Lines handed to the chart (1 to 3) and their legends; unused legends are empty.
    int lineCount = 1;
    std::array<std::string, 3> legends{};
    // True for an indicator that hands over one line per non-zero period
    // (lineCount is then the most it can hand over) and sets up its own chart.
    bool linePerActivePeriod = false;
    std::string title{};
    scaleSpec scale{};
    bool usePriceScale = false; // lines drawn against the prices in the price pane
    bool showScale = false;     // indicator scale shows its labels
    bool hasReadout = false;    // line 1 can be the readout source
    bool markersOnly = false;   // line 1 drawn as markers without segments
    std::vector<double> referenceLines{};
    bool inMenu = true; // false for the alias, which has no menu item
};

// Every row, alphabetical by display name (so the alias follows the name it repeats).
const std::vector<catalogueEntry>& indicatorCatalogue();

// The row of a display name, or nullptr.
const catalogueEntry* findCatalogueEntry(std::string_view displayName);

// barsNeeded by rule; the result is at least 0 and never overflows.
int barsNeededByRule(barsRule rule, int p1, int p2, int p3);
