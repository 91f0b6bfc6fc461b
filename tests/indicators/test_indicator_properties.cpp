// Properties of every registered built-in indicator over seeded random and
// degenerate histories: no output is ever infinite or NaN, also with
// parameters at the ends of the int range; where an indicator's last value
// reads only the bars a sort reads, the sort's value equals the last value of
// the Plot command's bar loop.

#include "indicators/indicatorregistry.h"
#include "tests/indicators/builtinindicatorrun.h"
#include "tests/indicators/plotparameters.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace kestrova::test;

using parameterSet = std::array<int, 3>;

// Classes whose formula for the last bar reads no bar before the last
// barsNeeded ones (finite windows, no exponential or Wilder memory, no
// running total from the first bar).
const std::set<std::string> windowedClasses = {
    "commodityChannelIndex", "detrendedPriceOscillator", "momentum",     "priceRateOfChange",
    "volumeRateOfChange",    "performanceIndex",         "moneyFlowIndex", "verticalHorizontal",
    "stochasticOsc",         "williamsPr",               "stdDev",       "relStdDev",
    "volumePlot",
};

// The row's defaults as a sort passes them: the numbers in the edits, where an
// edit the indicator does not use still shows an earlier value (here 1), or a
// plot length of 12 months x 21 bars when no edit is enabled.
parameterSet sortDefaults(const catalogueEntry& row)
{
    parameterSet p{1, 1, 1};
    bool anyUsed = false;
    for (int i = 0; i < 3; ++i)
        if (row.parameters[i].used()) {
            p[i] = row.parameters[i].defaultValue;
            anyUsed = true;
        }
    return anyUsed ? p : parameterSet{12 * 21, 0, 0};
}

// Parameters near the ends of the int range: stored settings and library
// callers can pass them, and sums such as p1 + p3 or 2 x p1 of them overflow.
const std::vector<parameterSet> extremeParameters = {
    {INT_MAX, INT_MAX, INT_MAX}, {1073741824, 1073741824, 1073741824},
    {INT_MAX, 1, INT_MAX},       {1, INT_MAX, 1},
    {1, 1, INT_MAX},             {INT_MIN, INT_MIN, INT_MIN},
    {-INT_MAX, 3, -1073741824},  {1073741824, INT_MIN, INT_MAX},
};

std::vector<Ticker> degenerateHistories()
{
    std::vector<Ticker> histories;
    histories.push_back(historyOfCloses({}));
    histories.push_back(historyOfCloses({42}));
    histories.push_back(historyOfCloses({42, 43}));
    histories.push_back(historyOfCloses(std::vector<double>(80, 25.0), 0.0)); // flat, no volume
    histories.push_back(historyOfCloses(std::vector<double>(80, 0.0), 0.0));  // all zero
    Ticker gaps = randomHistory(120, 99);
    for (std::size_t i = 0; i < gaps.close.size(); i += 7) {
        gaps.volume[i] = 0.0;
        gaps.high[i] = gaps.low[i] = gaps.open[i] = gaps.close[i];
    }
    for (std::size_t i = 40; i < 60; ++i)
        gaps.close[i] = gaps.open[i] = gaps.high[i] = gaps.low[i] = 0.0; // a stretch of zero prices
    histories.push_back(gaps);
    return histories;
}

void expectFinite(const std::vector<double>& line, const std::string& what)
{
    for (std::size_t t = 0; t < line.size(); ++t)
        if (!std::isfinite(line[t])) {
            ADD_FAILURE() << what << ": value " << line[t] << " at bar " << t;
            return;
        }
}

class IndicatorProperties : public ::testing::Test {
protected:
    indicatorRegistry registry;
};

TEST_F(IndicatorProperties, EveryOutputIsFiniteOnAnyHistory)
{
    std::vector<Ticker> histories = degenerateHistories();
    for (unsigned seed = 1; seed <= 3; ++seed)
        histories.push_back(randomHistory(300, seed));
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> period(1, 30);

    ASSERT_FALSE(registry.indicators().empty());
    for (const auto& object : registry.indicators()) {
        const catalogueEntry& row = object->catalogueRow();
        std::vector<parameterSet> parameterSets = {
            plotDefaults(row), {0, 0, 0}, {1, 1, 1}, {period(generator), period(generator), period(generator)}};
        parameterSets.insert(parameterSets.end(), extremeParameters.begin(), extremeParameters.end());
        for (std::size_t h = 0; h < histories.size(); ++h) {
            for (const parameterSet& p : parameterSets) {
                const std::string what = row.displayName + " on history " + std::to_string(h) + " with " +
                                         std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " +
                                         std::to_string(p[2]);
                const outputLines out = runPlotLoop(*object, histories[h], p[0], p[1], p[2]);
                expectFinite(out.line1, what + ", line 1");
                expectFinite(out.line2, what + ", line 2");
                expectFinite(out.line3, what + ", line 3");
                const std::optional<double> key = object->finalValue();
                if (key) {
                    EXPECT_TRUE(std::isfinite(*key)) << what << ": sort key " << *key;
                }
            }
        }
    }
}

// What an overflowing p1 + p3, 2 x p1 or period + 1 used to change: a window
// longer than the history keeps the indicator in its warm-up (every value 0),
// and an average of ranges over any period stays a positive weight.
TEST_F(IndicatorProperties, ExtremeParametersKeepTheirMeaning)
{
    enum class expectation { warmUpOnly, notNegative };
    struct extremeCase {
        std::string name;
        parameterSet parameters;
        expectation expected;
    };
    const std::vector<extremeCase> cases = {
        {"Directional Movement", {1073741824, 0, 0}, expectation::warmUpOnly},
        {"ADXR", {1073741824, 0, 0}, expectation::warmUpOnly},
        {"Momentum", {1, 0, INT_MAX}, expectation::warmUpOnly},
        {"Momentum", {INT_MAX, 0, INT_MAX}, expectation::warmUpOnly},
        {"Chaikin's Volatility", {INT_MAX, 0, INT_MAX}, expectation::warmUpOnly},
        {"Chaikin's Volatility", {1, 0, INT_MAX}, expectation::warmUpOnly},
        {"Stochastic Oscillator", {INT_MAX, INT_MAX, INT_MAX}, expectation::warmUpOnly},
        {"Stochastic Oscillator", {1, INT_MAX, 1}, expectation::warmUpOnly},
        {"Money Flow Index", {INT_MAX, 0, 0}, expectation::warmUpOnly},
        {"Mass Index", {1, 0, INT_MAX}, expectation::notNegative},
        {"Mass Index", {2, 0, 1073741824}, expectation::notNegative},
    };
    const Ticker history = randomHistory(300, 5);
    for (const extremeCase& c : cases) {
        SCOPED_TRACE(c.name + " with " + std::to_string(c.parameters[0]) + ", " + std::to_string(c.parameters[1]) +
                     ", " + std::to_string(c.parameters[2]));
        builtinIndicator* object = registry.find(c.name);
        ASSERT_NE(object, nullptr);
        const parameterSet& p = c.parameters;
        const outputLines out = runPlotLoop(*object, history, p[0], p[1], p[2]);
        ASSERT_EQ(out.line1.size(), history.close.size());
        for (const std::vector<double>* line : {&out.line1, &out.line2, &out.line3})
            for (std::size_t t = 0; t < line->size(); ++t) {
                if (c.expected == expectation::warmUpOnly)
                    ASSERT_EQ((*line)[t], 0.0) << "bar " << t;
                else
                    ASSERT_GE((*line)[t], 0.0) << "bar " << t;
            }
    }
}

// Some indicators work out a block of bars ahead: a run over a history
// shorter than a block, or one that ends inside a block, leaves nothing that
// the next run, on another history or with other parameters, picks up.
TEST_F(IndicatorProperties, ARunIsTheSameWhateverRanBeforeIt)
{
    const Ticker longer = randomHistory(300, 8);
    const Ticker shorter = randomHistory(20, 9);
    for (const auto& object : registry.indicators()) {
        const catalogueEntry& row = object->catalogueRow();
        SCOPED_TRACE(row.displayName);
        const parameterSet p = plotDefaults(row);
        const parameterSet q = {3, 2, 4};
        const outputLines first = runPlotLoop(*object, longer, p[0], p[1], p[2]);
        const outputLines firstShorter = runPlotLoop(*object, shorter, q[0], q[1], q[2]);
        const outputLines again = runPlotLoop(*object, longer, p[0], p[1], p[2]);
        const outputLines shorterAgain = runPlotLoop(*object, shorter, q[0], q[1], q[2]);
        expectSameLines(again, first);
        expectSameLines(shorterAgain, firstShorter);
    }
}

TEST_F(IndicatorProperties, SortOfTheLastBarsNeededEndsLikeThePlot)
{
    std::mt19937 generator(11);
    std::uniform_int_distribution<int> period(1, 20);
    int compared = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        const Ticker history = randomHistory(400, seed);
        for (const auto& object : registry.indicators()) {
            const catalogueEntry& row = object->catalogueRow();
            if (!row.sortable || !windowedClasses.contains(row.className))
                continue;
            for (const parameterSet& p : {sortDefaults(row), parameterSet{period(generator), period(generator),
                                                                          period(generator)}}) {
                SCOPED_TRACE(row.displayName + " with " + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " +
                             std::to_string(p[2]) + ", seed " + std::to_string(seed));
                if (object->barsNeeded(p[0], p[1], p[2]) > static_cast<int>(history.close.size()))
                    continue;
                runPlotLoop(*object, history, p[0], p[1], p[2]);
                const std::optional<double> plotted = object->finalValue();
                const std::optional<double> sorted = sortValue(*object, history, p[0], p[1], p[2]);
                ASSERT_TRUE(plotted.has_value());
                ASSERT_TRUE(sorted.has_value());
                EXPECT_NEAR(*sorted, *plotted, 1e-7 * std::max(1.0, std::fabs(*plotted)));
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

} // namespace
