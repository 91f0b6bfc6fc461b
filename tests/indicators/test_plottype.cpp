// The indicator base: parameters, series, computeSeries and its final value,
// the helpers for subclasses, and chart window creation.

#include "indicators/plottype.h"
#include "indicators/plotwindowfactory.h"
#include "tests/indicators/fakeparameteredit.h"
#include "tests/indicators/recordingplotwin.h"
#include "tests/indicators/testhistory.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

using kestrova::test::fakeParameterEdits;

// A minimal indicator: line 1 is close x p1, line 2 the bar number; it
// remembers the bars it was asked for.
class echoIndicator : public plotType {
public:
    // Bar numbers in the order computeSeries visited them; the zero-bar test checks that it stays
    // empty.
    std::vector<int> barsComputed;

    void computeBar(int p1, int /*p2*/, int /*p3*/) override
    {
        const int bar = calcState.currentBar;
        barsComputed.push_back(bar);
        pushOutput2(close[static_cast<std::size_t>(bar)] * p1, bar);
    }
    // Only the close is required.
    bool hasRequiredData(const Ticker& ticker) const override { return ticker.hasClose; }

    // Uses p1 and p3, with defaults 12 and 5.
    void enableParameterFields(const parameterEdits& edits) override { enableFields(edits, true, false, true); }
    // Field 0 is p1 and field 2 is p3; p2 keeps whatever it held.
    void setDefaultParameters(const parameterEdits& edits) override
    {
        setDefault(edits, 0, 12);
        setDefault(edits, 2, 5);
    }
    using plotType::pushOutput3;
};

class PlotTypeTest : public ::testing::Test {
protected:
    // calcState is shared by every indicator, so each test starts from a fresh one rather than
    // from the lines left by the test before.
    void SetUp() override { calcState = calculationState{}; }
    echoIndicator indicator;
};

TEST_F(PlotTypeTest, NewObjectHasDefaultParametersAndNoSeries)
{
    // A new object holds 14, 3, 5, not the 12 and 5 that its own setDefaultParameters writes;
    // those only take effect when that method runs.
    EXPECT_EQ(indicator.getParameters(), (std::array<int, 3>{14, 3, 5}));
    EXPECT_TRUE(indicator.closeSeries().empty());
    EXPECT_TRUE(indicator.dateSeries().empty());
    EXPECT_EQ(indicator.windowStartMonth(), 0);
}

TEST_F(PlotTypeTest, SetParametersStoresValuesUnclamped)
{
    // setParameters keeps 0, -1 and 1000 as given; raising values to 1 is left to clampParameters.
    indicator.setParameters(0, -1, 1000);
    EXPECT_EQ(indicator.getParameters(), (std::array<int, 3>{0, -1, 1000}));
}

TEST_F(PlotTypeTest, ClampParametersRaisesValuesBelowOne)
{
    int p1 = 0, p2 = -5, p3 = 7;
    // Only values below 1 are raised, to 1. The 7 is left alone, and no upper limit is applied.
    plotType::clampParameters(p1, p2, p3);
    EXPECT_EQ(p1, 1);
    EXPECT_EQ(p2, 1);
    EXPECT_EQ(p3, 7);
}

TEST_F(PlotTypeTest, BarsNeededIsSevenTimesThePassedFirstParameter)
{
    indicator.setParameters(3, 3, 3);
    // The stored parameters (3, 3, 3) play no part: 10 gives 70 and 0 gives 0.
    EXPECT_EQ(indicator.barsNeeded(10, 3, 5), 70);
    EXPECT_EQ(indicator.barsNeeded(0, 3, 5), 0);
    // 7 x 2^30 does not fit in an int, so the count saturates at INT_MAX.
    EXPECT_EQ(indicator.barsNeeded(1 << 30, 0, 0), INT_MAX);
}

TEST_F(PlotTypeTest, ParameterLabelsOfTheBaseAreEmpty)
{
    std::array<std::string, 3> labels = {"a", "b", "c"};
    // The base clears all three labels, whatever they held.
    indicator.parameterLabels(labels);
    EXPECT_EQ(labels, (std::array<std::string, 3>{"", "", ""}));
}

TEST_F(PlotTypeTest, LoadSeriesCopiesTheHistoryAndDateWindowIsStored)
{
    const Ticker t = kestrova::test::smallHistory();
    indicator.loadSeries(t);
    indicator.setDateWindow(202401, 202412);
    EXPECT_EQ(indicator.closeSeries(), t.close);
    EXPECT_EQ(indicator.openSeries(), t.open);
    EXPECT_EQ(indicator.highSeries(), t.high);
    EXPECT_EQ(indicator.lowSeries(), t.low);
    EXPECT_EQ(indicator.volumeSeries(), t.volume);
    // Dates are compared as ints, built element by element from the ticker's date series.
    EXPECT_EQ(indicator.dateSeries(), std::vector<int>(t.date.begin(), t.date.end()));
    EXPECT_EQ(indicator.windowStartMonth(), 202401);
}

TEST_F(PlotTypeTest, ASharedHistoryIsReadWhereItIsAndKeptWhileTheObjectReadsIt)
{
    auto history = std::make_shared<Ticker>(kestrova::test::smallHistory());
    const Ticker expected = *history;
    echoIndicator other;
    indicator.loadSeries(history);
    other.loadSeries(history);
    // Equal data pointers show that the series are read in place from the shared history, and both
    // objects read the same storage.
    EXPECT_EQ(indicator.closeSeries().data(), history->close.data());
    EXPECT_EQ(other.volumeSeries().data(), history->volume.data());
    // After the test's own pointer is dropped, the object still reads the same values, so it holds
    // the history alive.
    history.reset();
    EXPECT_EQ(indicator.closeSeries(), expected.close);
    EXPECT_EQ(indicator.dateSeries(), std::vector<int>(expected.date.begin(), expected.date.end()));

    // Ranking arrays replace the prices, not the history's dates.
    const double one[] = {4};
    // computeSeries with one bar replaces the prices with its own arrays. It leaves the dates, and
    // the other object's view of the shared history, untouched.
    indicator.computeSeries(one, one, one, one, one, 1, 1, 1, 1);
    EXPECT_EQ(indicator.closeSeries(), std::vector<double>{4});
    EXPECT_EQ(indicator.dateSeries().size(), expected.date.size());
    EXPECT_EQ(other.closeSeries(), expected.close);
}

TEST_F(PlotTypeTest, ComputeSeriesWithNoBarsComputesNothingAndHasNoFinalValue)
{
    indicator.loadSeries(kestrova::test::smallHistory());
    calcState.upperBand = {1};
    calcState.outputLine1 = {2};
    calcState.outputLine3 = {3};
    // Zero bars with null arrays: no bar is computed, all six band and output series and all five
    // price series end empty, and there is no final value.
    const std::optional<double> value = indicator.computeSeries(nullptr, nullptr, nullptr, nullptr, nullptr, 0, 1, 1, 1);
    EXPECT_FALSE(value.has_value());
    EXPECT_TRUE(indicator.barsComputed.empty());
    for (const auto* series : {&calcState.upperBand, &calcState.middleBand, &calcState.lowerBand,
                               &calcState.outputLine1, &calcState.outputLine2, &calcState.outputLine3})
        EXPECT_TRUE(series->empty());
    EXPECT_TRUE(indicator.openSeries().empty());
    EXPECT_TRUE(indicator.highSeries().empty());
    EXPECT_TRUE(indicator.lowSeries().empty());
    EXPECT_TRUE(indicator.closeSeries().empty());
    EXPECT_TRUE(indicator.volumeSeries().empty());
}

TEST_F(PlotTypeTest, ComputeSeriesVisitsEveryBarAndReturnsTheLastValueOfLineOne)
{
    const Ticker t = kestrova::test::smallHistory();
    indicator.loadSeries(t);
    calcState.middleBand = {9, 9};
    const double open[] = {1, 2, 3}, high[] = {4, 5, 6}, low[] = {0, 1, 2}, close[] = {7, 8, 9},
                 volume[] = {10, 20, 30};
    const std::optional<double> value = indicator.computeSeries(open, high, low, close, volume, 3, 2, 0, 0);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, 18.0);
    EXPECT_EQ(indicator.barsComputed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(calcState.outputLine1, (std::vector<double>{14, 16, 18}));
    EXPECT_EQ(calcState.outputLine2, (std::vector<double>{0, 1, 2}));
    EXPECT_TRUE(calcState.middleBand.empty());
    EXPECT_EQ(indicator.openSeries(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(indicator.volumeSeries(), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(indicator.dateSeries().size(), t.date.size()); // dates stay as loaded
}

TEST_F(PlotTypeTest, FinalValueReportsNoValueForAnEmptyFirstLine)
{
    EXPECT_FALSE(indicator.finalValue().has_value());
    calcState.outputLine1 = {3, 4};
    EXPECT_EQ(indicator.finalValue(), 4.0);
}

TEST_F(PlotTypeTest, PushOutputAppendsToTheOutputLines)
{
    // pushOutput3 is static and appends to the three lines of the shared calcState.
    echoIndicator::pushOutput3(1, 2, 3);
    echoIndicator::pushOutput3(4, 5, 6);
    EXPECT_EQ(calcState.outputLine1, (std::vector<double>{1, 4}));
    EXPECT_EQ(calcState.outputLine2, (std::vector<double>{2, 5}));
    EXPECT_EQ(calcState.outputLine3, (std::vector<double>{3, 6}));
}

// The pair of lines is tested for room at once: whichever of the two is full
// (the other with room to spare), both get their value, in order.
TEST_F(PlotTypeTest, PushOutputGrowsWhicheverLineIsFull)
{
    for (const bool firstFull : {true, false}) {
        calcState = calculationState{};
        (firstFull ? calcState.outputLine2 : calcState.outputLine1).reserve(8);
        for (int bar = 0; bar < 5; ++bar)
            echoIndicator::pushOutput3(bar, 10 + bar, 20 + bar);
        EXPECT_EQ(calcState.outputLine1, (std::vector<double>{0, 1, 2, 3, 4})) << firstFull;
        EXPECT_EQ(calcState.outputLine2, (std::vector<double>{10, 11, 12, 13, 14})) << firstFull;
        EXPECT_EQ(calcState.outputLine3, (std::vector<double>{20, 21, 22, 23, 24})) << firstFull;
    }
}

TEST_F(PlotTypeTest, ClearingTheOutputLinesKeepsTheBands)
{
    echoIndicator::pushOutput3(1, 2, 3);
    calcState.upperBand = {4};
    calcState.middleBand = {5};
    calcState.lowerBand = {6};
    // Only the three output lines are cleared; the bands keep their values.
    calcState.clearOutputLines();
    EXPECT_TRUE(calcState.outputLine1.empty());
    EXPECT_TRUE(calcState.outputLine2.empty());
    EXPECT_TRUE(calcState.outputLine3.empty());
    EXPECT_EQ(calcState.upperBand, std::vector<double>{4});
    EXPECT_EQ(calcState.middleBand, std::vector<double>{5});
    EXPECT_EQ(calcState.lowerBand, std::vector<double>{6});
}

TEST_F(PlotTypeTest, SubclassHelpersEnableEditsAndWriteDefaults)
{
    fakeParameterEdits fields;
    fields.p2.text = "3";
    // p2 starts at 3 and its field already shows 3. p1 and p3 start at 1, so the defaults can be
    // seen overwriting them.
    indicator.setParameters(1, 3, 1);
    indicator.enableParameterFields(fields.edits());
    indicator.setDefaultParameters(fields.edits());
    EXPECT_TRUE(fields.p1.enabled);
    EXPECT_FALSE(fields.p2.enabled);
    EXPECT_TRUE(fields.p3.enabled);
    EXPECT_EQ(fields.p1.text, "12");
    EXPECT_EQ(fields.p2.text, "3");
    EXPECT_EQ(fields.p3.text, "5");
    // setDefault writes both the field text and the stored parameter.
    EXPECT_EQ(indicator.getParameters(), (std::array<int, 3>{12, 3, 5}));

    indicator.setDefaultParameters({nullptr, nullptr, nullptr}); // edits not there yet
    indicator.enableParameterFields({nullptr, nullptr, nullptr});
    // With no edit fields both helpers do nothing, and the stored parameters stay 12, 3, 5.
    EXPECT_EQ(indicator.getParameters(), (std::array<int, 3>{12, 3, 5}));
}

TEST_F(PlotTypeTest, CreatePlotWindowUsesTheRegisteredMaker)
{
    // Before any maker is set here, the result is nullptr.
    EXPECT_EQ(indicator.createPlotWindow(nullptr), nullptr);

    kestrova::test::recordingPlotWin window;
    char parentStorage = 0; // stands in for the main dialog; never dereferenced
    TWindow* const parent = reinterpret_cast<TWindow*>(&parentStorage);
    TWindow* parentSeen = nullptr;
    // The maker receives the parent passed to createPlotWindow, and its result is returned
    // unchanged.
    setPlotWindowMaker([&](TWindow* p) -> plotWin* {
        parentSeen = p;
        return &window;
    });
    EXPECT_EQ(indicator.createPlotWindow(parent), &window);
    EXPECT_EQ(parentSeen, parent);
    // Setting an empty maker removes it, and creation gives nullptr again.
    setPlotWindowMaker({});
    EXPECT_EQ(indicator.createPlotWindow(nullptr), nullptr);
}

} // namespace
