// Symbol switching from the chart's side, with an owner window that plays the
// main dialog: the notification, the plot into the same chart, and a switch
// that plots nothing, is refused while another runs or names no symbol.

#include "tests/chartwindow/chartfixture.h"

#include "chartelements/annotation.h"
#include "chartelements/lineannotations.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace charttest;
using kestrova::test::control;
using kestrova::test::click;
using kestrova::test::mouse;
using kestrova::test::pickItem;

namespace {

const std::vector<std::string> portfolio{"KSTR", "LONGSYMBOL", "1234", "ZED"};

class SymbolSwitch : public ::testing::Test {
protected:
    SymbolSwitch()
    {
        owner.onNotify(symbolSwitchNotification, 0, [this](const TNotification& n) {
            notifications.push_back(dynamic_cast<testPlotWin*>(n.sender));
            if (onSwitch)
                onSwitch(*notifications.back());
        });
    }
    // A chart of the owner on the portfolio, plotted for the current symbol.
    testPlotWin* makeOwnedChart()
    {
        auto* chart = new testPlotWin(&owner); // the owner deletes it
        chart->setCreateHidden(true);
        chart->createWindow({});
        chart->setSymbolList(&currentSymbol, portfolio);
        plotSymbol(*chart, display, first, currentSymbol);
        return chart;
    }
    // The owner's answer to a switch: plot the symbol the chart wrote.
    void plotOnSwitch()
    {
        onSwitch = [this](testPlotWin& chart) {
            EXPECT_FALSE(chart.IsWindowEnabled()); // disabled while it waits
            plotSymbol(chart, display, second, currentSymbol);
        };
    }
    int selected(testPlotWin& chart) { return control<TListBox>(chart, 123).GetSelIndex(); }
    void placeLine(testPlotWin& chart)
    {
        auto& list = control<TListBox>(chart, 115);
        ASSERT_TRUE(pickItem(chart, 115, list.FindExactString("horizontal line")));
        mouse(chart, MouseEvent::LButtonDown, {100, 100}, MK_LBUTTON);
        mouse(chart, MouseEvent::LButtonDown, {200, 120}, MK_LBUTTON);
        ASSERT_EQ(chart.userAnnotations.size(), 1u);
    }

    kestrova::test::TempDir dir;
    kestrova::test::UiHarness harness;
    TWindow owner;
    std::string currentSymbol = "kstr"; // the owner's string, any letter case
    std::vector<testPlotWin*> notifications;
    std::function<void(testPlotWin&)> onSwitch;
    candleSticks display;
    PlotData first = weekdayData(60, 5);
    PlotData second = weekdayData(70, 6);
};

TEST_F(SymbolSwitch, PickedSymbolIsPlottedIntoTheSameChartWithItsWholeName)
{
    testPlotWin* chart = makeOwnedChart();
    EXPECT_EQ(selected(*chart), 0); // letter case ignored
    plotRsi(*chart, first);         // reference lines at 30 and 70
    placeLine(*chart);
    ASSERT_FALSE(chart->horizontalLines.empty());
    plotOnSwitch();

    ASSERT_TRUE(pickItem(*chart, 123, 1));
    ASSERT_EQ(notifications, std::vector<testPlotWin*>{chart});
    EXPECT_EQ(currentSymbol, "LONGSYMBOL");
    EXPECT_EQ(chart->symbol, "LONGSYMBOL");
    EXPECT_EQ(chart->closeValues, second.history.close);
    EXPECT_TRUE(chart->userAnnotations.empty());
    EXPECT_TRUE(chart->horizontalLines.empty()); // the new plot added no indicator
    EXPECT_TRUE(chart->IsWindowEnabled());
    EXPECT_TRUE(control<TListBox>(*chart, 123).IsWindowEnabled());
    EXPECT_EQ(selected(*chart), 1);
}

TEST_F(SymbolSwitch, SwitchPlottedWithoutAnIndicatorDrawsNone)
{
    testPlotWin* chart = makeOwnedChart();
    plotRsi(*chart, first);
    ASSERT_TRUE(chart->indicatorAxis);
    plotOnSwitch(); // the main window's indicator is "None": prices only
    ASSERT_TRUE(pickItem(*chart, 123, 1));
    ASSERT_TRUE(click(*chart, 121)); // Show redraws what the chart holds
    for (const auto& lineSeries : chart->indicatorLines)
        EXPECT_FALSE(lineSeries);
    EXPECT_FALSE(chart->indicatorAxis);
    EXPECT_EQ(chart->plotTitle->content(), "LONGSYMBOL -- Candlesticks");
    EXPECT_EQ(chart->GetWindowText(), "LONGSYMBOL");
    const std::vector<GdiRecord> painted = paintedRecords(*chart);
    EXPECT_TRUE(std::none_of(painted.begin(), painted.end(), [](const GdiRecord& r) {
        return r.shape.text.find("Relative Strength") != std::string::npos;
    }));
}

TEST_F(SymbolSwitch, SwitchWithoutAPlotLeavesTheChartAsItWas)
{
    testPlotWin* chart = makeOwnedChart();
    placeLine(*chart);
    auto& increment = control<TEdit>(*chart, 128);
    increment.SetText("1.5");
    // The owner cannot plot it (no data) and gives the chart back.
    onSwitch = [](testPlotWin& c) { c.enablePlot(); };

    ASSERT_TRUE(pickItem(*chart, 123, 3));
    EXPECT_EQ(notifications.size(), 1u);
    EXPECT_EQ(chart->symbol, "kstr");
    EXPECT_EQ(selected(*chart), 0);
    EXPECT_EQ(increment.GetText(), "1.5");
    EXPECT_EQ(chart->closeValues, first.history.close);
    EXPECT_EQ(chart->userAnnotations.size(), 1u);
    EXPECT_FALSE(chart->barDates.empty());
    EXPECT_TRUE(chart->IsWindowEnabled());
}

TEST_F(SymbolSwitch, EntryWithoutALetterSwitchesNothing)
{
    testPlotWin* chart = makeOwnedChart();
    ASSERT_TRUE(pickItem(*chart, 123, 2)); // "1234"
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(chart->symbol, "kstr");
    EXPECT_EQ(currentSymbol, "kstr");
    EXPECT_EQ(selected(*chart), 0);
    EXPECT_TRUE(chart->IsWindowEnabled());
}

TEST_F(SymbolSwitch, PickInAnotherChartWhileOneSwitchIsPlottedIsRefused)
{
    testPlotWin* busy = makeOwnedChart();
    testPlotWin* other = makeOwnedChart();
    onSwitch = [&](testPlotWin& chart) {
        // The plot pumps messages: the user picks in the other chart meanwhile.
        EXPECT_TRUE(pickItem(*other, 123, 3));
        plotSymbol(chart, display, second, currentSymbol);
    };
    ASSERT_TRUE(pickItem(*busy, 123, 1));
    EXPECT_EQ(notifications, std::vector<testPlotWin*>{busy});
    EXPECT_EQ(busy->symbol, "LONGSYMBOL");
    EXPECT_EQ(other->symbol, "kstr");
    EXPECT_EQ(selected(*other), 0);
    EXPECT_TRUE(other->IsWindowEnabled());
    // Once the first switch has ended, the other chart switches again.
    plotOnSwitch();
    ASSERT_TRUE(pickItem(*other, 123, 3));
    EXPECT_EQ(other->symbol, "ZED");
}

TEST_F(SymbolSwitch, PlacementUnderWayEndsWithTheSwitch)
{
    testPlotWin* chart = makeOwnedChart();
    auto& list = control<TListBox>(*chart, 115);
    ASSERT_TRUE(pickItem(*chart, 115, list.FindExactString("support trendline")));
    mouse(*chart, MouseEvent::LButtonDown, {100, 100}, MK_LBUTTON);
    ASSERT_NE(chart->currentAnnotation, nullptr);
    plotOnSwitch();
    ASSERT_TRUE(pickItem(*chart, 123, 3));
    EXPECT_EQ(chart->currentAnnotation, nullptr);
    mouse(*chart, MouseEvent::LButtonDown, {150, 100}, MK_LBUTTON);
    mouse(*chart, MouseEvent::LButtonDown, {200, 100}, MK_LBUTTON);
    EXPECT_TRUE(chart->userAnnotations.empty());
}

} // namespace
