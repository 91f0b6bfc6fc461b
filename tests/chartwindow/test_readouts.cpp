// Cursor readouts through mouse events on the offscreen chart: the bar under
// a pixel, the price at the cursor's height, the last bar outside the pane,
// SHIFT+click to the indicator readout, and a fresh chart's readout.

#include "tests/chartwindow/chartfixture.h"

#include "chartelements/axis.h"
#include "chartelements/quotes.h"
#include "indicators/catalogue.h"
#include "indicators/calculationstate.h"
#include "indicators/stopandreverse.h"
#include "platform/base/gdirecorddc.h"
#include "platform/base/gdicoorddc.h"
#include "platform/ui/cursorpos.h"
#include "platform/ui/gdiqtfont.h"
#include "platform/ui/listbox.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace charttest;
using kestrova::test::mouse;

namespace {

std::vector<std::string> readoutTexts(testPlotWin& chart)
{
    TRecordingDC dc;
    chart.paintReadout(dc);
    return textsOf(dc);
}

bool shows(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A text of the readout within tolerance of value.
bool showsNear(const std::vector<std::string>& texts, double value, double tolerance)
{
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
        return !t.empty() && std::abs(std::atof(t.c_str()) - value) <= tolerance;
    });
}

// The price at a client point's height.
double priceAt(testPlotWin& chart, const TPoint& point)
{
    TPoint logical = point;
    chart.priceHitDC.DPtoLP(&logical);
    return (logical.y + chart.priceAxis->offset()) / chart.priceAxis->scale();
}

class Readouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        plotPrices(*chart, display, data, 10, 59);
        chart->refreshReadout();
        chart->renderImage(); // the first full paint: from now on the mouse is tracked
    }
    // A point inside the price pane above bar (set-up and current size are the same here).
    TPoint abovebar(int bar) const
    {
        const TPoint high = chart->priceSeries->highPoint(bar);
        return TPoint(high.x, chart->pricePaneRect.top + chart->pricePaneRect.Height() / 2);
    }
    // The parabolic stops: an indicator whose line 1 has a readout.
    void plotStops()
    {
        parabolicSAR stop(*findCatalogueEntry("Parabolic SAR"));
        stop.loadSeries(data.history);
        calcState.clearOutputLines();
        for (int bar = 0; bar < 60; ++bar) {
            calcState.currentBar = bar;
            stop.computeBar(2, 20, 0);
        }
        stop.setupPlot(chart.get());
    }
    kestrova::test::TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
    PlotData data = weekdayData(60, 81);
    candleSticks display;
};

} // namespace

TEST_F(Readouts, FreshChartShowsTheLastBarAndItsClose)
{
    const std::vector<std::string> texts = readoutTexts(*chart);
    EXPECT_TRUE(shows(texts, std::to_string(data.history.date[59])));
    EXPECT_TRUE(shows(texts, formatValue("%8.3f ", data.history.open[59])));
    EXPECT_TRUE(shows(texts, formatValue("%8.3f", data.history.close[59]))); // the cursor value
    // The pointer was asked to move right of the price pane, half way down.
    const std::optional<TPoint> requested = platform::lastCursorPosRequest();
    ASSERT_TRUE(requested.has_value());
    TPoint client = *requested;
    chart->ScreenToClient(client);
    EXPECT_EQ(client.x, chart->pricePaneRect.right + 10);
    EXPECT_EQ(client.y, chart->pricePaneRect.top + chart->pricePaneRect.Height() / 2);
}

TEST_F(Readouts, BarUnderThePointerAndClampedToTheVisibleBars)
{
    struct Case {
        int bar;
        int expected;
    };
    for (const Case c : {Case{30, 30}, Case{11, 11}, Case{58, 58}}) {
        mouse(*chart, MouseEvent::MouseMove, abovebar(c.bar));
        const std::vector<std::string> texts = readoutTexts(*chart);
        EXPECT_TRUE(shows(texts, std::to_string(data.history.date[c.expected]))) << c.bar;
        EXPECT_TRUE(shows(texts, formatValue("%8.3f ", data.history.high[c.expected]))) << c.bar;
        EXPECT_EQ(chart->dateIndexAt(abovebar(c.bar)), c.expected);
    }
    // Left of the first visible bar and right of the last one.
    const TRect pane = chart->pricePaneRect;
    EXPECT_EQ(chart->dateIndexAt(TPoint(pane.left + 1, pane.top + 5)), 10);
    EXPECT_EQ(chart->dateIndexAt(TPoint(pane.right - 1, pane.top + 5)), 59);
}

TEST_F(Readouts, CursorValueFollowsTheHeightAndShowsTheLastCloseOutside)
{
    const TRect pane = chart->pricePaneRect;
    for (int y : {pane.top + 5, pane.top + pane.Height() / 2, pane.bottom + 1}) {
        const TPoint point(pane.left + 40, y);
        mouse(*chart, MouseEvent::MouseMove, point);
        EXPECT_TRUE(showsNear(readoutTexts(*chart), priceAt(*chart, point), 1.0 / chart->cursorStep)) << y;
    }
    mouse(*chart, MouseEvent::MouseMove, TPoint(pane.right + 30, pane.top + 5));
    EXPECT_TRUE(shows(readoutTexts(*chart), formatValue("%8.3f", data.history.close[59])));
}

TEST_F(Readouts, ShiftClickSwitchesToTheIndicatorLineAndBack)
{
    plotStops();
    chart->renderImage();
    mouse(*chart, MouseEvent::LButtonDown, abovebar(30), MK_SHIFT);
    EXPECT_TRUE(chart->readoutShowsIndicator);
    chart->renderImage();
    EXPECT_TRUE(shows(readoutTexts(*chart), formatValue("%8.3f ", calcState.outputLine1[30])));
    // The cursor value of the indicator readout: the line's value at the last
    // bar outside the pane, a value on its scale inside it.
    mouse(*chart, MouseEvent::MouseMove, TPoint(chart->pricePaneRect.right + 30, chart->pricePaneRect.top + 5));
    EXPECT_TRUE(shows(readoutTexts(*chart), formatValue("%8.3f", calcState.outputLine1[59])));
    const TPoint point = abovebar(40);
    mouse(*chart, MouseEvent::MouseMove, point);
    EXPECT_TRUE(showsNear(readoutTexts(*chart), priceAt(*chart, point), 1.0 / chart->cursorStep));
    mouse(*chart, MouseEvent::LButtonDown, abovebar(30), MK_SHIFT);
    EXPECT_FALSE(chart->readoutShowsIndicator);
}

TEST_F(Readouts, OneShiftClickSelectsTheIndicatorAfterARedrawOrANewPlot)
{
    plotStops();
    chart->refreshReadout();
    chart->renderImage();
    mouse(*chart, MouseEvent::LButtonDown, abovebar(30), MK_SHIFT);
    ASSERT_TRUE(chart->readoutShowsIndicator);
    const std::function<void()> afterIndicatorReadout[] = {
        [&] { ASSERT_TRUE(kestrova::test::click(*chart, 121)); }, // Show
        [&] {
            plotPrices(*chart, display, data, 10, 59);
            plotStops();
            chart->refreshReadout();
        },
    };
    for (const auto& replot : afterIndicatorReadout) {
        replot();
        chart->renderImage();
        EXPECT_FALSE(chart->readoutShowsIndicator);
        mouse(*chart, MouseEvent::LButtonDown, abovebar(30), MK_SHIFT);
        EXPECT_TRUE(chart->readoutShowsIndicator);
    }
}

TEST_F(Readouts, MiddleButtonRefreshesTheBarReadoutAndLeftClickWithItPlacesNothing)
{
    // Right of the pane the readouts show the last bar, set once: moving on
    // there repaints nothing, unless the middle button is held.
    const TPoint outside(chart->pricePaneRect.right + 30, chart->pricePaneRect.top + 5);
    mouse(*chart, MouseEvent::MouseMove, outside);
    const int before = chart->repaintRequests;
    mouse(*chart, MouseEvent::MouseMove, outside);
    EXPECT_EQ(chart->repaintRequests, before);
    mouse(*chart, MouseEvent::MButtonDown, outside, MK_MBUTTON);
    EXPECT_EQ(chart->repaintRequests, before + 1);
    mouse(*chart, MouseEvent::MouseMove, outside, MK_MBUTTON);
    EXPECT_EQ(chart->repaintRequests, before + 2);
    mouse(*chart, MouseEvent::MButtonUp, outside);

    auto& kinds = kestrova::test::control<TListBox>(*chart, 115);
    ASSERT_TRUE(kestrova::test::pickItem(*chart, 115, kinds.FindExactString("horizontal line")));
    for (int x : {100, 200})
        mouse(*chart, MouseEvent::LButtonDown, {x, 100}, MK_LBUTTON | MK_MBUTTON);
    EXPECT_TRUE(chart->userAnnotations.empty());
    for (int x : {100, 200})
        mouse(*chart, MouseEvent::LButtonDown, {x, 100}, MK_LBUTTON);
    EXPECT_EQ(chart->userAnnotations.size(), 1u);
}

TEST_F(Readouts, RoundingStepFollowsPixelsPerPriceUnit)
{
    const int step = chart->cursorValueStep();
    EXPECT_GE(step, 1);
    EXPECT_LE(step, 64);
    EXPECT_EQ(step & (step - 1), 0); // a power of two
    EXPECT_EQ(chart->cursorStep, step);
}

TEST_F(Readouts, EachChartRemembersItsOwnLastBar)
{
    auto second = makeChart();
    plotPrices(*second, display, data, 10, 59);
    second->renderImage();
    mouse(*chart, MouseEvent::MouseMove, abovebar(30));
    // The same bar in the second chart still sets its readout.
    const TPoint point = abovebar(30);
    mouse(*second, MouseEvent::MouseMove, point);
    EXPECT_TRUE(shows(readoutTexts(*second), std::to_string(data.history.date[30])));
}

TEST_F(Readouts, RowsStandAtLeastALineOfTheirFontApart)
{
    TRecordingDC dc;
    chart->paintPlot(dc);
    const auto records = dc.recordsOf(GdiShape::Text);
    const auto rowOf = [&](const std::string& label) {
        return std::find_if(records.begin(), records.end(), [&](const GdiRecord& r) { return r.shape.text == label; });
    };
    const auto open = rowOf("Open:  "), high = rowOf("High:  "), close = rowOf("Close:  ");
    ASSERT_NE(open, records.end());
    ASSERT_NE(high, records.end());
    ASSERT_NE(close, records.end());
    TCoordinateDC measure(qtTextMeasure());
    measure.SelectObject(open->state.font);
    const int lineHeight = measure.GetTextExtent("Open:").cy;
    EXPECT_GE(high->shape.device[0].y - open->shape.device[0].y, lineHeight);
    // The rows stay inside the window above the date sliders.
    EXPECT_LT(close->shape.device[0].y, chart->ChildWithId(120)->GetHandle()->geometry().top());
}
