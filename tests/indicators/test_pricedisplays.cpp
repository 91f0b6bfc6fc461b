// The five price displays: the reset at bar 0, the data each needs, and what
// each hands to the chart.

#include "indicators/pricedisplays.h"
#include "tests/indicators/recordingplotwin.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using kestrova::test::recordingPlotWin;

// One row per price display; each parameterized test reads its row through GetParam, builds a
// fresh display with `make` and checks the chart operation name, the price series, the
// missing-data message and the needs flags against it.
struct DisplayCase {
    const char* name;
    std::function<std::unique_ptr<priceDisplay>()> make;
    const char* operation;
    // The prices expected in the chart call, in order, from the history.
    std::function<std::vector<std::vector<double>>(const Ticker&)> prices;
    const char* message;
    // Which missing series make hasRequiredData false: open, high, low, close, volume.
    std::array<bool, 5> needs;
};

// Returns a factory instead of an object, so every test builds a display of its own and no state
// carries from one test to the next.
template <class T> std::function<std::unique_ptr<priceDisplay>()> maker()
{
    return [] { return std::make_unique<T>(); };
}

// Five rows, each run as its own instance of every test below; closingPrices needs only the close,
// equivolume every series but the open, candleVolume all five.
const DisplayCase displayCases[] = {
    {"closingPrices", maker<closingPrices>(), "plotClosing",
     [](const Ticker& t) { return std::vector<std::vector<double>>{t.close}; },
     "Closing price display needs data that are unavailable", {false, false, false, true, false}},
    {"candleSticks", maker<candleSticks>(), "plotCandlesticks",
     [](const Ticker& t) { return std::vector<std::vector<double>>{t.open, t.high, t.low, t.close}; },
     "Candlesticks display needs data that are unavailable", {true, true, true, true, false}},
    {"bars", maker<bars>(), "plotBars",
     [](const Ticker& t) { return std::vector<std::vector<double>>{t.open, t.high, t.low, t.close}; },
     "Finance bars display needs data that are unavailable", {true, true, true, true, false}},
    {"equivolume", maker<equivolume>(), "plotEquivolume",
     [](const Ticker& t) { return std::vector<std::vector<double>>{t.high, t.low, t.close, t.volume}; },
     "Equivolume display needs data that are unavailable", {false, true, true, true, true}},
    {"candleVolume", maker<candleVolume>(), "plotCandlevolume",
     [](const Ticker& t) { return std::vector<std::vector<double>>{t.open, t.high, t.low, t.close, t.volume}; },
     "Candlevolume display needs data that are unavailable", {true, true, true, true, true}},
};

class PriceDisplayTest : public ::testing::TestWithParam<DisplayCase> {
protected:
    // calcState is shared by all displays and tests, so it is reset to a default calculationState
    // before each test; without this the bands and currentBar set by one test would reach the
    // next.
    void SetUp() override { calcState = calculationState{}; }
};

// Every shared series holds two values before prepareBar runs: at bar 1 they are left as they are,
// and at bar 0 all six must come back empty.
TEST_P(PriceDisplayTest, BarZeroEmptiesTheSharedSeriesAndLaterBarsKeepThem)
{
    const auto display = GetParam().make();
    const auto fill = [] {
        for (auto* s : {&calcState.upperBand, &calcState.middleBand, &calcState.lowerBand, &calcState.outputLine1,
                        &calcState.outputLine2, &calcState.outputLine3})
            *s = {1.0, 2.0};
    };
    fill();
    calcState.currentBar = 1;
    display->prepareBar(14);
    EXPECT_EQ(calcState.outputLine3.size(), 2u);
    calcState.currentBar = 0;
    display->prepareBar(14);
    for (auto* s : {&calcState.upperBand, &calcState.middleBand, &calcState.lowerBand, &calcState.outputLine1,
                    &calcState.outputLine2, &calcState.outputLine3})
        EXPECT_TRUE(s->empty());
}

TEST_P(PriceDisplayTest, NeedsExactlyItsSeries)
{
    const auto display = GetParam().make();
    EXPECT_TRUE(display->hasRequiredData(kestrova::test::smallHistory()));
    // Pointers to member in the same order as the needs array, so flags[i] and needs[i] name the
    // same series.
    bool Ticker::*const flags[] = {&Ticker::hasOpen, &Ticker::hasHigh, &Ticker::hasLow, &Ticker::hasClose,
                                   &Ticker::hasVolume};
    for (int i = 0; i < 5; ++i) {
        // A fresh history on each pass clears one flag at a time; for equivolume, clearing hasOpen
        // must still give true.
        Ticker t = kestrova::test::smallHistory();
        t.*flags[i] = false;
        EXPECT_EQ(display->hasRequiredData(t), !GetParam().needs[i]) << "series " << i;
    }
    EXPECT_EQ(display->missingDataMessage(), GetParam().message);
}

TEST_P(PriceDisplayTest, HandsItsPricesBandsAndArgumentsToItsChartOperation)
{
    const Ticker t = kestrova::test::smallHistory();
    const auto display = GetParam().make();
    display->loadSeries(t);
    calcState.upperBand = {3, 4};
    calcState.middleBand = {2, 3};
    calcState.lowerBand = {1, 2};
    // With a width of 2.0 and 4 bands the increment expected in the call is 2.0 / 4 = 0.5.
    calcState.bandWidth = 2.0;
    calcState.bandCount = 4;
    std::string symbol = "ABC";
    const std::vector<int> labelPositions = {0, 3};
    const std::vector<int> barPositions = {0, 1, 2, 3, 4, 5};
    const std::vector<std::string> labels = {"Jan", "Feb"};
    const std::vector<int> dates(t.date.begin(), t.date.end());

    recordingPlotWin window;
    // 1 and 4 are the first and last bar, and true asks for the grid; the recorded call must carry
    // each of these through.
    display->plotPrices(&window, labelPositions, barPositions, labels, 1, 4, dates, &symbol, true);

    // ASSERT rather than EXPECT: it stops the test before .at(0) if no call, or a different one,
    // was recorded.
    ASSERT_EQ(window.calls, std::vector<std::string>{GetParam().operation});
    const auto& call = window.priceCalls.at(0);
    EXPECT_EQ(call.prices, GetParam().prices(t));
    EXPECT_EQ(call.labelPositions, labelPositions);
    EXPECT_EQ(call.barPositions, barPositions);
    EXPECT_EQ(call.labels, labels);
    EXPECT_EQ(call.firstBar, 1);
    EXPECT_EQ(call.lastBar, 4);
    EXPECT_EQ(call.upperBand, calcState.upperBand);
    EXPECT_EQ(call.middleBand, calcState.middleBand);
    EXPECT_EQ(call.lowerBand, calcState.lowerBand);
    EXPECT_EQ(call.bandIncrement, 0.5);
    EXPECT_EQ(call.bandCount, 4);
    EXPECT_EQ(call.dates, dates);
    // Compared as pointers, so the display must pass on the address of the caller's symbol.
    EXPECT_EQ(call.symbol, &symbol);
    EXPECT_TRUE(call.grid);
    EXPECT_TRUE(call.newData);
}

TEST_P(PriceDisplayTest, NoBandsGiveAZeroIncrement)
{
    const auto display = GetParam().make();
    display->loadSeries(kestrova::test::smallHistory());
    calcState.bandWidth = 2.0;
    // A band count of 0 with a width of 2.0 must give an increment of 0 rather than a division by
    // zero.
    calcState.bandCount = 0;
    recordingPlotWin window;
    // Empty positions, labels and dates, a null symbol and no grid: the display must still make
    // exactly one chart call.
    display->plotPrices(&window, {}, {}, {}, 0, 5, {}, nullptr, false);
    ASSERT_EQ(window.priceCalls.size(), 1u);
    EXPECT_EQ(window.priceCalls[0].bandIncrement, 0.0);
    EXPECT_EQ(window.priceCalls[0].bandCount, 0);
    EXPECT_FALSE(window.priceCalls[0].grid);
}

// Each instance is named by its row, so a failure shows as
// EachDisplay/PriceDisplayTest.NeedsExactlyItsSeries/candleSticks.
INSTANTIATE_TEST_SUITE_P(EachDisplay, PriceDisplayTest, ::testing::ValuesIn(displayCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
