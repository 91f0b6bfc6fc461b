// What the user does while the program waits inside a handler: for another
// program's lock (in Commit, in a double click on a bar, in Plot, in an update,
// in a ranking) and for a custom indicator's program in a Plot (the download's
// wait is in test_main_downloads.cpp). Every
// action comes as the window system delivers it (events, not calls): input is
// dropped, a close waits until the handler has returned, nothing is written
// where the user did not edit, and at most one message is shown.

#include "tests/app/appfixture.h"

#include "chartelements/quotes.h"
#include "database/historicaldatabase.h"
#include "database/ticker.h"
#include "indicators/plotwindowfactory.h"
#include "platform/base/menuresource.h"
#include "platform/ui/edit.h"
#include "platform/ui/inputhold.h"
#include "resources/commandids.h"

#include <QApplication>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using kestrova::test::chooseMenuItem;
using kestrova::test::click;
using kestrova::test::clickAt;
using kestrova::test::closeBox;
using kestrova::test::control;
using kestrova::test::controlWidget;
using kestrova::test::mouse;
using kestrova::test::pressKey;
using kestrova::test::readBytes;
using kestrova::test::retype;

constexpr int dateEdit = 103, closeEdit = 111, commitButton = 114;
constexpr UINT customRunTimer = 2;

// A chart that tells where its bars are.
class barChart : public recordingChart {
public:
    using recordingChart::recordingChart;
    TPoint atBar(int offset) const
    {
        const int bar = firstVisibleBar + offset;
        return TPoint(priceSeries->highPoint(bar).x, pricePaneRect.top + pricePaneRect.Height() / 2);
    }
    std::string dateAt(int offset) { return barDates[firstVisibleBar + offset]; }
};

// Where the program waits: for another program's lock (the first five), or
// for the custom indicator's program in a Plot.
enum class Place { commit, doubleClick, plot, update, ranking, customRun };
enum class Action { closeChart, closeMainWindow, escapeExits, doubleClickBar, commit, plot, menuCommand };

const char* nameOf(Place place)
{
    switch (place) {
    case Place::commit: return "Commit";
    case Place::doubleClick: return "double click";
    case Place::plot: return "Plot";
    case Place::update: return "Update from File";
    case Place::ranking: return "Sort";
    case Place::customRun: return "custom indicator";
    }
    return "";
}

const char* nameOf(Action action)
{
    switch (action) {
    case Action::closeChart: return "close the chart";
    case Action::closeMainWindow: return "close the main window";
    case Action::escapeExits: return "Escape in the main window (Exit)";
    case Action::doubleClickBar: return "double-click another bar";
    case Action::commit: return "Commit";
    case Action::plot: return "Plot";
    case Action::menuCommand: return "Alt+U (Update from File)";
    }
    return "";
}

class WaitInput : public MainDialogTest {
protected:
    WaitInput()
    {
        setPlotWindowMaker([](TWindow* parent) -> plotWin* { return new barChart(parent); });
    }
    void SetUp() override
    {
        writeStandardFolder();
        writeFile("update.txt", {"20241231,AAA,1,2,1,1.5,100", "20241231,BBB,1,2,1,1.5,100"});
#ifdef ZARNEX_PROGRAM
        writeFile("custom.ini", {"**Zarnex Average", ZARNEX_PROGRAM, "1 0 0", "10 0 0", "*Period", "*", "*",
                                 "0 0 0 1 0", "1 0 0", "*EMA", "*", "*", "*Average", "1 0 0 0 0", "0 "});
#endif
        MainDialogTest::start();
        chart = dynamic_cast<barChart*>(plot());
        ASSERT_NE(chart, nullptr);
        chartWidget = chart->GetHandle();
        // The chart edits bar 5 with a Close typed but not committed.
        editBar(5);
        ASSERT_TRUE(retype(*chart, closeEdit, "999"));
    }
    void editBar(int offset) { mouse(*chart, MouseEvent::LButtonDblClk, chart->atBar(offset), MK_LBUTTON); }
    std::string editedDate() { return control<TEdit>(*chart, dateEdit).GetText(); }
    bool chartOpen() const { return chartWidget && chart->IsWindow(); }

    // Runs act at the first pump where the place waits; for a lock, then lets the other program go.
    void actInWait(Place place, std::function<void()> act)
    {
        inWait = [this, place, act] {
            const bool waiting = place == Place::customRun
                                     ? dialog->timerArmed(customRunTimer)
                                     : platform::innermostInputHold() == platform::InputHold::Takers::none;
            if (!waiting) {
                harness.atPump(1, inWait);
                return;
            }
            actedInWait = true;
            act();
            if (other)
                other->go();
        };
        harness.atPump(1, inWait);
    }
    // What the user does, as events.
    void perform(Action action)
    {
        switch (action) {
        case Action::closeChart:
            closeBox(*chart);
            break;
        case Action::closeMainWindow:
            closeBox(*frame);
            break;
        case Action::escapeExits:
            pressKey(*dialog, VK_ESCAPE);
            break;
        case Action::doubleClickBar:
            editBar(20);
            break;
        case Action::commit:
            clickAt(*chart, commitButton, centreOf(controlWidget(*chart, commitButton)));
            break;
        case Action::plot:
            clickAt(*dialog, mainctl::plot, centreOf(controlWidget(*dialog, mainctl::plot)));
            break;
        case Action::menuCommand:
            pressKey(*dialog, 'U', platform::FALT);
            break;
        }
    }
    static TPoint centreOf(const QWidget* widget) { return TPoint(widget->width() / 2, widget->height() / 2); }
    // Starts what waits; false when it cannot be started.
    void startWaiting(Place place)
    {
        switch (place) {
        case Place::commit:
            ASSERT_TRUE(click(*chart, commitButton));
            break;
        case Place::doubleClick:
            editBar(10);
            break;
        case Place::plot:
            ASSERT_TRUE(click(*dialog, mainctl::plot));
            break;
        case Place::update:
            harness.answerFileDialog(dir.file("update.txt"));
            ASSERT_TRUE(chooseMenuItem(*frame, cmd::updateFromFile));
            break;
        case Place::ranking:
            chooseIndicator("Relative Strength Index");
            ASSERT_TRUE(click(*dialog, mainctl::sort));
            break;
        case Place::customRun:
            chooseIndicator("Zarnex Average");
            ASSERT_TRUE(click(*dialog, mainctl::plot));
            break;
        }
    }
    // Lets the queue run as the main loop would once the handler has returned.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    barChart* chart = nullptr;
    QPointer<QWidget> chartWidget;
    std::unique_ptr<kestrova::test::OtherProgram> other;
    std::function<void()> inWait;
    bool actedInWait = false;
};

using WaitCase = std::tuple<Place, Action>;

class WaitingPlace : public WaitInput, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitingPlace, NoActionReachesAWindowUntilTheHandlerHasReturned)
{
    const auto [place, action] = GetParam();
    const std::string editedAtStart = editedDate();
    const std::string doubleClickedInWait = chart->dateAt(20);
    const std::string records = readBytes(dir.file("quotes.nxt"));
    const int chartsBefore = recordingChart::madeSoFar();
    bool stateInWait = false;
    if (place == Place::customRun) {
#ifndef ZARNEX_PROGRAM
        GTEST_SKIP() << "no custom indicator program built";
#endif
    } else {
        other = holdDatabaseInAnotherProgram();
    }
    actInWait(place, [&] {
        perform(action);
        // Nothing of it acts inside the wait: the windows stand as they were.
        stateInWait = chartOpen() && dialog->IsWindow() && recordingChart::madeSoFar() == chartsBefore;
    });
    startWaiting(place);
    if (other) {
        EXPECT_EQ(other->letFinish(), 0);
    }
    ASSERT_TRUE(actedInWait);
    EXPECT_TRUE(stateInWait);

    // What the waiting handler did, whatever the user did meanwhile.
    const std::string now = readBytes(dir.file("quotes.nxt"));
    if (place == Place::commit) {
        // Only the edited bar's record changed, to the typed Close.
        Ticker stored;
        dialog->openedDatabase()->getTicker(stored, "AAA");
        int changed = 0;
        for (size_t bar = 0; bar < stored.close.size(); ++bar) {
            if (std::abs(stored.close[bar] - fixtureClose(static_cast<int>(bar))) < 1e-6)
                continue;
            ++changed;
            EXPECT_EQ(std::to_string(stored.date[bar]), editedAtStart);
            EXPECT_EQ(stored.close[bar], 999.0);
        }
        EXPECT_EQ(changed, 1);
    } else if (place != Place::update) {
        EXPECT_EQ(now, records);
    }
    if (place == Place::plot || place == Place::customRun) {
        EXPECT_EQ(recordingChart::madeSoFar(), chartsBefore + 1) << "the plot made its chart";
    }
    if (place == Place::customRun) {
        auto* indicatorChart = dynamic_cast<recordingChart*>(dialog->lastPlotWindow());
        ASSERT_NE(indicatorChart, nullptr);
        ASSERT_FALSE(indicatorChart->lines.empty()) << "the run was not cut short";
        EXPECT_EQ(indicatorChart->lines[0].size(), static_cast<std::size_t>(fixtureBars));
    }
    if (place == Place::doubleClick) {
        EXPECT_EQ(editedDate(), chart->dateAt(10)) << "the double click that waited shows its bar";
    } else if (place != Place::commit) {
        EXPECT_EQ(editedDate(), editedAtStart);
    }

    // What the user's action came to once the handler had returned.
    settle();
    switch (action) {
    case Action::closeChart:
        EXPECT_FALSE(chartOpen()) << "the close waited for the handler, then happened";
        break;
    case Action::closeMainWindow:
        EXPECT_FALSE(dialog->IsWindow()) << "the close waited for the handler, then happened";
        break;
    default:
        EXPECT_TRUE(chartOpen());
        EXPECT_TRUE(dialog->IsWindow());
        EXPECT_NE(editedDate(), doubleClickedInWait);
        if (place != Place::plot && place != Place::customRun) {
            EXPECT_EQ(recordingChart::madeSoFar(), chartsBefore);
        }
        break;
    }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlaceAndAction, WaitingPlace,
    ::testing::Combine(::testing::Values(Place::commit, Place::doubleClick, Place::plot, Place::update,
                                         Place::ranking, Place::customRun),
                       ::testing::Values(Action::closeChart, Action::closeMainWindow, Action::escapeExits,
                                         Action::doubleClickBar, Action::commit, Action::plot, Action::menuCommand)),
    [](const ::testing::TestParamInfo<WaitCase>& info) {
        std::string name = std::string(nameOf(std::get<0>(info.param))) + "_" + nameOf(std::get<1>(info.param));
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
