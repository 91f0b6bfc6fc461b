// Symbol switching from the chart's side, with an owner window that plays the
// main dialog: the notification, the plot into the same chart, and a switch
// that plots nothing, is refused while another runs or names no symbol; the
// keyboard focus stays in the list whichever way the pick ends.

#include "tests/chartwindow/chartfixture.h"

#include "chartelements/annotation.h"
#include "chartelements/lineannotations.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "tests/support/focusevents.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>

using namespace charttest;
using kestrova::test::control;
using kestrova::test::click;
using kestrova::test::mouse;
using kestrova::test::pickItem;

namespace {

// A portfolio file never holds a symbol with a blank; the list is handed one
// all the same, as the one entry no plot can come from.
const std::vector<std::string> portfolio{"KSTR", "LONGSYMBOL", "1234", "ZED", "\u65E5\u672C\u682A\u5F0F", "TWO WORDS"};
constexpr int digitsOnly = 2, otherScript = 4, withBlank = 5;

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

// The main window plots any symbol without a blank: digits alone or letters
// of another script are asked for as well as ASCII letters.
TEST_F(SymbolSwitch, EntriesOfDigitsOrAnotherScriptAreSwitchedTo)
{
    testPlotWin* chart = makeOwnedChart();
    plotOnSwitch();
    for (const int entry : {digitsOnly, otherScript}) {
        SCOPED_TRACE(portfolio[entry]);
        ASSERT_TRUE(pickItem(*chart, 123, entry));
        EXPECT_EQ(notifications.back(), chart);
        EXPECT_EQ(currentSymbol, portfolio[entry]);
        EXPECT_EQ(chart->symbol, portfolio[entry]);
        EXPECT_EQ(selected(*chart), entry);
    }
}

TEST_F(SymbolSwitch, EntryThatCannotBePlottedSwitchesNothing)
{
    testPlotWin* chart = makeOwnedChart();
    ASSERT_TRUE(pickItem(*chart, 123, withBlank));
    EXPECT_TRUE(notifications.empty());
    EXPECT_EQ(chart->symbol, "kstr");
    EXPECT_EQ(currentSymbol, "kstr");
    EXPECT_EQ(selected(*chart), 0);
    EXPECT_TRUE(chart->IsWindowEnabled());
}

// Whether the owner plots the pick, cannot plot it, or the chart refuses it,
// the list keeps the keyboard focus throughout, without losing and regaining
// it (each a move to a screen reader), and the next key moves its selection.
// A key pressed while the switch is plotted goes nowhere.
TEST_F(SymbolSwitch, TheListKeepsTheFocusAfterEveryPick)
{
    struct Case {
        const char* name;
        int entry;
        std::function<void(testPlotWin&)> owner; // the main window's answer
    };
    const Case cases[] = {
        {"plotted", 1, [this](testPlotWin& c) { plotSymbol(c, display, second, currentSymbol); }},
        {"the owner has no data", 3, [](testPlotWin& c) { c.enablePlot(); }},
        {"refused by the chart", withBlank, {}},
    };
    constexpr int shownAfter = 1; // each case starts and ends on entry 1
    testPlotWin* chart = makeOwnedChart();
    ASSERT_TRUE(kestrova::test::showActive(*chart));
    QWidget* list = kestrova::test::controlWidget(*chart, 123);
    list->setFocus(Qt::TabFocusReason);
    const kestrova::test::FocusEventCounter focusEvents(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onSwitch = [&](testPlotWin& switching) {
            EXPECT_EQ(QApplication::focusWidget(), list);
            EXPECT_FALSE(switching.IsWindowEnabled());
            c.owner(switching);
        };
        ASSERT_TRUE(pickItem(*chart, 123, c.entry));
        EXPECT_EQ(selected(*chart), shownAfter);
        EXPECT_EQ(QApplication::focusWidget(), list);
        plotOnSwitch();
        kestrova::test::pressKey(*chart, VK_UP); // the next key moves the selection and switches
        EXPECT_EQ(selected(*chart), shownAfter - 1);
        EXPECT_EQ(QApplication::focusWidget(), list);
        ASSERT_TRUE(pickItem(*chart, 123, shownAfter)); // back for the next case
    }
    EXPECT_EQ(focusEvents.count(), 0);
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
