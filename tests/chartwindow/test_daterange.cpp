// The date sliders, Show and Enter, Lag, Sticky and the display toggles,
// driven as the user drives them on the offscreen chart; the keyboard focus
// stays on every control whose key redraws the chart.

#include "tests/chartwindow/chartfixture.h"

#include "chartelements/axis.h"
#include "platform/base/keystate.h"
#include "platform/base/wintypes.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/slider.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace charttest;
using kestrova::test::click;
using kestrova::test::controlWidget;
using kestrova::test::moveSlider;
using kestrova::test::pressKey;

namespace {

// Ids of the two date sliders. Their positions index the chart's month labels, not bars.
constexpr int startSliderId = 120, endSliderId = 119;
// 260 weekday bars make 52 weeks of five days. This is why the end slider sits at 12, one past
// index 11, the last of the twelve labels.
constexpr int yearOfBars = 260; // January to December 2023: twelve month labels

std::pair<std::string, std::string> labelPair(const char* first, const char* last) { return {first, last}; }

// Reads the position as the chart last set it, without sending any input to the slider.
int sliderPosition(testPlotWin& chart, int id) { return dynamic_cast<THSlider*>(chart.ChildWithId(id))->GetPosition(); }

// Counts pure red pixels, the default screen colour of the price series, inside the price pane.
// One pixel is skipped on every side so the pane's frame never counts. For a pane with top 10 and
// bottom 110, rows 11 to 108 are read.
int redPixelsInPane(testPlotWin& chart)
{
    const QImage image = chart.renderImage();
    const TRect pane = chart.pricePaneRect;
    int n = 0;
    for (int y = pane.top + 1; y < pane.bottom - 1; ++y)
        for (int x = pane.left + 1; x < pane.right - 1; ++x)
            n += image.pixel(x, y) == qRgb(255, 0, 0);
    return n;
}

// Counts the key presses that reach a widget.
class keyPressCounter : public QObject {
public:
    // Filters events from construction on. Returning false lets every event go on to the widget,
    // so counting never changes what the control does. Only KeyPress counts, so a press and its
    // release together add one.
    explicit keyPressCounter(QWidget* widget) { widget->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        presses += event->type() == QEvent::KeyPress;
        return false;
    }
};

class DateRange : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir exists before makeChart runs and is destroyed
    // only after the chart. The Lag test reads annot.ini from it.
    kestrova::test::TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
    PlotData data = weekdayData(yearOfBars, 51);
    candleSticks display;
};

} // namespace

TEST_F(DateRange, SlidersStartAtThePlottedRangeAndNarrowIt)
{
    plotPrices(*chart, display, data, 0, yearOfBars - 1);
    EXPECT_EQ(sliderPosition(*chart, startSliderId), 0);
    EXPECT_EQ(sliderPosition(*chart, endSliderId), 12);
    EXPECT_EQ(dateAxisEnds(*chart), labelPair("Jan", "Dec"));

    // Each release redraws: April's first bar to July's first bar.
    ASSERT_TRUE(moveSlider(*chart, startSliderId, 3));
    ASSERT_TRUE(moveSlider(*chart, endSliderId, 6));
    // Slider position p shows from labelPositions[p], the first bar of month p counted from
    // January: 3 is April and 6 is July.
    EXPECT_EQ(chart->firstVisibleBar, data.labelPositions[3]);
    EXPECT_EQ(chart->lastVisibleBar, data.labelPositions[6]);
    EXPECT_EQ(dateAxisEnds(*chart), labelPair("Apr", "Jul"));
}

TEST_F(DateRange, SlidersThatMeetOrSitAtZeroKeepOneMonth)
{
    plotPrices(*chart, display, data, 0, yearOfBars - 1);
    // Dragging the end slider onto the start one is pushed back to 1, so the two sliders always
    // keep at least one month apart.
    ASSERT_TRUE(moveSlider(*chart, endSliderId, 0));
    EXPECT_EQ(sliderPosition(*chart, startSliderId), 0);
    EXPECT_EQ(sliderPosition(*chart, endSliderId), 1);
    EXPECT_EQ(chart->firstVisibleBar, 1); // bar 0 has no bar before it
    EXPECT_EQ(chart->lastVisibleBar, data.labelPositions[1]);

    ASSERT_TRUE(moveSlider(*chart, endSliderId, 5));
    ASSERT_TRUE(moveSlider(*chart, startSliderId, 8)); // past the end slider
    // The start slider is clamped to one month before the end slider: 5 - 1 = 4.
    EXPECT_EQ(sliderPosition(*chart, startSliderId), 4);
    EXPECT_EQ(chart->firstVisibleBar, data.labelPositions[4]);
}

TEST_F(DateRange, AClickOnTheGrooveMovesTheSliderAPageTowardItAndRedraws)
{
    plotPrices(*chart, display, data, 0, yearOfBars - 1);
    ASSERT_EQ(sliderPosition(*chart, startSliderId), 0);
    // The groove is the slider's own widget. At position 0 the handle is at the left, so a click 3
    // pixels in from the right edge lands past it and pages toward it.
    const QWidget* groove = chart->ChildWithId(startSliderId)->GetHandle();
    const TPoint farRight(groove->width() - 3, groove->height() / 2);
    ASSERT_TRUE(kestrova::test::clickAt(*chart, startSliderId, farRight));
    EXPECT_EQ(sliderPosition(*chart, startSliderId), 1); // a page: one month
    EXPECT_EQ(dateAxisEnds(*chart), labelPair("Feb", "Dec"));
    ASSERT_TRUE(kestrova::test::clickAt(*chart, startSliderId, farRight));
    EXPECT_EQ(sliderPosition(*chart, startSliderId), 2);

    const QWidget* endGroove = chart->ChildWithId(endSliderId)->GetHandle();
    // A click near the left edge of the end groove, below its handle at 12, pages down one month
    // to 11.
    ASSERT_TRUE(kestrova::test::clickAt(*chart, endSliderId, TPoint(3, endGroove->height() / 2)));
    EXPECT_EQ(sliderPosition(*chart, endSliderId), 11);
}

TEST_F(DateRange, AStartInsideTheHistoryPutsTheSlidersAtItsMonths)
{
    // The first bar lies three bars into March, so the start slider takes the next label, 3. The
    // last bar is the one before October's first, so the end slider takes the label after it, 9.
    plotPrices(*chart, display, data, data.labelPositions[2] + 3, data.labelPositions[9] - 1);
    EXPECT_EQ(sliderPosition(*chart, startSliderId), 3);
    EXPECT_EQ(sliderPosition(*chart, endSliderId), 9);
}

TEST_F(DateRange, ShowAndEnterRedrawWithTheSliders)
{
    plotPrices(*chart, display, data, 0, yearOfBars - 1);
    auto* start = dynamic_cast<THSlider*>(chart->ChildWithId(startSliderId));
    start->SetPosition(10); // the program moves it: nothing is redrawn yet
    EXPECT_EQ(chart->firstVisibleBar, 0);
    // Show (121) redraws from the slider as it stands. Position 10 is November's label, so the
    // axis starts at Nov.
    ASSERT_TRUE(click(*chart, 121));
    EXPECT_EQ(dateAxisEnds(*chart).first, "Nov");

    start->SetPosition(7);
    kestrova::test::pressKey(*chart, VK_RETURN); // Enter redraws and keeps the chart open
    EXPECT_TRUE(chart->IsWindow());
    EXPECT_EQ(dateAxisEnds(*chart).first, "Aug");
}

TEST_F(DateRange, StickyKeepsTheMonthsCountedBackForTheNextSymbol)
{
    plotPrices(*chart, display, data, 0, yearOfBars - 1);
    // 135 is the Sticky box, and clicking it sets stickyOn.
    ASSERT_TRUE(click(*chart, 135));
    EXPECT_TRUE(chart->stickyOn);
    ASSERT_TRUE(moveSlider(*chart, startSliderId, 9)); // three months back from the end

    // A shorter history: eight months, so its start slider goes to 8 - 3.
    chart->clearPlot();
    const PlotData shorter = weekdayData(170, 52);
    plotPrices(*chart, display, shorter, 0, 169);
    EXPECT_EQ(sliderPosition(*chart, startSliderId), 5);
    // The counted-back position moves the plot too, not only the slider: the first visible bar is
    // label 5's bar.
    EXPECT_EQ(chart->firstVisibleBar, shorter.labelPositions[5]);

    // One with fewer months than the offsets count back starts at its first label.
    ASSERT_TRUE(moveSlider(*chart, startSliderId, 0));
    chart->clearPlot();
    const PlotData two = weekdayData(40, 53);
    plotPrices(*chart, display, two, 0, 39);
    // Position 0 now counts back all eight months. The 40-bar history has only two labels, so 2 -
    // 8 falls below zero and the slider stops at 0, which shows from bar 1.
    EXPECT_EQ(sliderPosition(*chart, startSliderId), 0);
    EXPECT_EQ(chart->firstVisibleBar, 1);
}

TEST_F(DateRange, ChartWithoutMonthLabelsShowsThePlottedBars)
{
    // With no labels the sliders have nothing to index, so Show falls back to the plotted bars, 5
    // to 40.
    data.labelPositions.clear();
    data.labels.clear();
    plotPrices(*chart, display, data, 5, 40);
    ASSERT_TRUE(click(*chart, 121));
    EXPECT_EQ(chart->firstVisibleBar, 5);
    EXPECT_EQ(chart->lastVisibleBar, 40);
}

TEST_F(DateRange, PriceFrameHidesAndShowsThePrices)
{
    plotPrices(*chart, display, data, 0, 80);
    ASSERT_TRUE(click(*chart, 121)); // the range the toggles' redraws show
    const int shown = redPixelsInPane(*chart);
    EXPECT_GT(shown, 200);
    // 132 toggles the price series. When it is off no pure red pixel is left in the pane, and when
    // it is on again the count matches the first one exactly.
    ASSERT_TRUE(click(*chart, 132));
    EXPECT_FALSE(chart->showPrice);
    EXPECT_EQ(redPixelsInPane(*chart), 0);
    ASSERT_TRUE(click(*chart, 132));
    EXPECT_EQ(redPixelsInPane(*chart), shown);
}

TEST_F(DateRange, LineFramesHideAndShowTheIndicatorLines)
{
    plotPrices(*chart, display, data, 0, 80);
    plotRsi(*chart, data);
    ASSERT_TRUE(click(*chart, 121));
    // Counts pure blue, the default colour of the first indicator line, inside the pane's border
    // in the same way redPixelsInPane counts red.
    const auto bluePixels = [&] {
        const QImage image = chart->renderImage();
        int n = 0;
        for (int y = chart->pricePaneRect.top + 1; y < chart->pricePaneRect.bottom - 1; ++y)
            for (int x = chart->pricePaneRect.left + 1; x < chart->pricePaneRect.right - 1; ++x)
                n += image.pixel(x, y) == qRgb(0, 0, 255);
        return n;
    };
    const int shown = bluePixels();
    EXPECT_GT(shown, 50);
    // 146 toggles the indicator lines, so the RSI line leaves the pane and comes back.
    ASSERT_TRUE(click(*chart, 146));
    EXPECT_EQ(bluePixels(), 0);
    ASSERT_TRUE(click(*chart, 146));
    EXPECT_EQ(bluePixels(), shown);
}

TEST_F(DateRange, LagShiftsBandsAndIndicatorOneBarAndIsSaved)
{
    plotPrices(*chart, display, data, 0, 80, BandKind::Bollinger, 2, 2.0);
    plotRsi(*chart, data);
    ASSERT_TRUE(click(*chart, 121));
    // The price pane only: the clicked box may show the focus.
    const auto pane = [&] {
        const TRect r = chart->pricePaneRect;
        return chart->renderImage().copy(r.left, r.top, r.Width(), r.Height());
    };
    const QImage before = pane();
    // 127 is Lag. Turning it on must change the price pane and write LAG with a CRLF to annot.ini.
    // Turning it off must restore the exact pixels and leave the file empty.
    ASSERT_TRUE(click(*chart, 127));
    EXPECT_TRUE(chart->lagOn);
    EXPECT_NE(pane(), before);
    EXPECT_EQ(kestrova::test::readBytes(dir.file("annot.ini")), "LAG\r\n");
    ASSERT_TRUE(click(*chart, 127));
    EXPECT_FALSE(chart->lagOn);
    EXPECT_EQ(pane(), before);
    EXPECT_EQ(kestrova::test::readBytes(dir.file("annot.ini")), "");
}

// Each control whose key redraws the chart (or would, for the overlay boxes
// that only take effect at the next redraw) keeps the keyboard focus, and
// the next key reaches it and acts again.
TEST_F(DateRange, TheFocusStaysOnTheControlWhoseKeyRedrawsTheChart)
{
    // Each helper returns a reader bound to one control id, so a case can sample that control's
    // state before and after each key.
    const auto sliderAt = [this](int id) { return [this, id] { return sliderPosition(*chart, id); }; };
    const auto checkOf = [this](int id) { return [this, id] { return kestrova::test::control<TCheckBox>(*chart, id).GetCheck(); }; };
    struct Case {
        const char* name;
        int id;
        int key;
        std::function<int()> state; // what each key changes; none where nothing shows it
        // Runs before the control takes focus, and only the Cancel case sets it.
        std::function<void()> prepare = {};
    };
    const Case cases[] = {
        {"start slider", startSliderId, VK_RIGHT, sliderAt(startSliderId)},
        {"end slider", endSliderId, VK_LEFT, sliderAt(endSliderId)},
        {"Show", 121, VK_SPACE, {}},
        {"Lag", 127, VK_SPACE, checkOf(127)},
        {"Band Readout", 130, VK_SPACE, checkOf(130)},
        {"Raff Channel", 122, VK_SPACE, checkOf(122)},
        {"linear regression", 125, VK_SPACE, checkOf(125)},
        {"Tirone Mean", 126, VK_SPACE, checkOf(126)},
        {"Cancel while an annotation waits for its clicks", 118, VK_SPACE, {},
         [this] {
             // Picking a kind in list 115 and pressing the left button in the chart starts an
             // annotation that waits for further clicks. This gives Cancel (118) something to
             // cancel.
             auto& kinds = kestrova::test::control<TListBox>(*chart, 115);
             ASSERT_TRUE(kestrova::test::pickItem(*chart, 115, kinds.FindExactString("support trendline")));
             kestrova::test::mouse(*chart, MouseEvent::LButtonDown, {100, 100}, MK_LBUTTON);
             ASSERT_NE(chart->currentAnnotation, nullptr);
         }},
    };
    // One chart serves every case in table order, so each case starts from what the one before
    // left. For example, the start slider sits at 2 when the end slider's case runs.
    plotPrices(*chart, display, data, 0, yearOfBars - 1, BandKind::Bollinger, 2, 2.0);
    // QApplication::focusWidget reports focus only within the active window, so the chart is shown
    // and activated before any case runs.
    ASSERT_TRUE(kestrova::test::showActive(*chart));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare();
        QWidget* control = controlWidget(*chart, c.id);
        control->setFocus(Qt::TabFocusReason); // the user tabs to it
        ASSERT_EQ(QApplication::focusWidget(), control);
        // Installed after focus is set and before the first key, so it counts exactly the two
        // presses below.
        const keyPressCounter reached(control);
        const int before = c.state ? c.state() : 0;
        // Taken before the key, so the start-slider case can show that its key's redraw moved the
        // first visible bar.
        const int redrawnFrom = chart->firstVisibleBar;

        pressKey(*chart, c.key);
        EXPECT_EQ(QApplication::focusWidget(), control);
        // Focus is checked through Qt and through the chart's own window, since either could move
        // it to another child during the redraw.
        EXPECT_EQ(chart->GetHandle()->focusWidget(), control);
        const int afterFirst = c.state ? c.state() : 0;
        if (c.state) {
            EXPECT_NE(afterFirst, before);
        }
        if (c.id == startSliderId) {
            EXPECT_NE(chart->firstVisibleBar, redrawnFrom); // the key's redraw did run
        }

        pressKey(*chart, c.key);
        // Both presses must reach the control: a second key that landed elsewhere would mean the
        // first redraw moved the focus.
        EXPECT_EQ(reached.presses, 2);
        EXPECT_EQ(QApplication::focusWidget(), control);
        if (c.state) {
            // Each key changes the state again: a check box flips back and a slider moves one more
            // step, so the second value differs from the first.
            EXPECT_NE(c.state(), afterFirst);
        }
    }
}
