// What the user gives while the program waits, as the window system gives it
// (tests/support/underwindowmanager.sh: openbox on a private X display; the
// input made by the X server's test extension, queued by the X server like a
// real user's): a double click on a chart during its symbol switch's wait for
// another program's lock never acts on the new symbol; a close asked for
// while Plot waits is carried out after the database's refusal, whatever
// answers the box; a box raised while a window refuses input stays above it
// and comes forward with the keyboard when the user clicks or drags there;
// Return, Space, Escape and keypad Enter alone answer each box a switch to a
// symbol without quotes raises, one after another, and no control becomes a
// native window on the way; the Sort button's progress window takes the
// keyboard, and Escape or Enter there stops the ranking and gives the main
// window back.

#include "tests/app/appfixture.h"
#include "tests/app/windowmanager/systeminput.h"

#include "chartelements/quotes.h"
#include "database/dblock.h"
#include "database/waitwin.h"
#include "indicators/plotwindowfactory.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/inputhold.h"
#include "platform/ui/listbox.h"
#include "platform/ui/progressview.h"
#include "tests/support/boundedwait.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using kestrova::test::SystemInput;
using Key = SystemInput::Key;

// Far beyond what the window manager or the X server takes to answer.
constexpr auto windowSystemBound = 10s;
constexpr int dateEdit = 103, symbolList = 123;

// A chart that tells where its bars lie on the screen.
class barChart : public recordingChart {
public:
    using recordingChart::recordingChart;
    QPoint onScreenAtBar(int offset) const
    {
        const int bar = firstVisibleBar + offset;
        const QPoint point(priceSeries->highPoint(bar).x, pricePaneRect.top + pricePaneRect.Height() / 2);
        return GetHandle()->mapToGlobal(point);
    }
};

int chartsMade = 0;

// Runs events until condition holds; false at the bound.
template <class Condition>
bool settlesTo(Condition condition)
{
    return kestrova::test::eventually(
        [&] {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return condition();
        },
        windowSystemBound);
}

// Answers the first message box the program shows, once it has the
// keyboard, through answerFirst, and closes any later one. A box that never
// takes the keyboard, or that its answer leaves open, fails the test and is
// closed, so the test goes on.
class BoxAnswerer {
public:
    BoxAnswerer(SystemInput& input, std::function<void(QMessageBox&)> answerFirst)
        : input_(input), answerFirst_(std::move(answerFirst))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }
    int answered() const { return answered_; }

private:
    void look()
    {
        QMessageBox* box = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(top); shown && shown->isVisible())
                box = shown;
        if (box && box == handled_ && std::chrono::steady_clock::now() - answeredAt_ > windowSystemBound) {
            ADD_FAILURE() << "the answer did not close the box \"" << box->windowTitle().toStdString() << "\"";
            box->reject();
            return;
        }
        if (!box || box == handled_)
            return;
        if (answered_ > 0) {
            handled_ = box;
            box->accept(); // boxes after the first are not what is tested
            return;
        }
        if (box != waitingFor_) {
            waitingFor_ = box;
            since_ = std::chrono::steady_clock::now();
        }
        if (QApplication::activeWindow() != box) {
            if (std::chrono::steady_clock::now() - since_ > windowSystemBound) {
                QWidget* active = QApplication::activeWindow();
                ADD_FAILURE() << "the box \"" << box->windowTitle().toStdString()
                              << "\" never took the keyboard; the program's active window: "
                              << (active ? active->windowTitle().toStdString() : "none")
                              << ", the window manager's is the box: " << (input_.activeWindow() == box->winId());
                handled_ = box;
                box->reject();
            }
            return;
        }
        handled_ = box;
        answeredAt_ = std::chrono::steady_clock::now();
        timer_.stop(); // an answer may run events
        ++answered_;
        answerFirst_(*box);
        timer_.start(10);
    }

    SystemInput& input_;
    std::function<void(QMessageBox&)> answerFirst_;
    QTimer timer_;
    QPointer<QMessageBox> handled_, waitingFor_;
    std::chrono::steady_clock::time_point since_, answeredAt_;
    int answered_ = 0;
};

class WaitsUnderWindowManager : public MainDialogTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(input.ready()) << "no display with the XTEST extension";
        chartsMade = 0;
        setPlotWindowMaker([](TWindow* parent) -> plotWin* {
            ++chartsMade;
            return new barChart(parent);
        });
        writeStandardFolder();
        writeFile("main.txt", {"AAA", "BBB", "CCC"}); // CCC has no quotes
        start();
        frame->ShowWindow(SW_SHOW);
        chart = dynamic_cast<barChart*>(plot());
        ASSERT_NE(chart, nullptr);
        chartWidget = chart->GetHandle();
        ASSERT_TRUE(settlesTo([&] { return chartWidget->isVisible() && chartWidget->frameGeometry() != chartWidget->geometry(); }))
            << "the window manager never framed the chart";
        harness.showMessageBoxes();
    }
    QWidget* mainWindow() const { return frame->GetHandle(); }
    bool chartOpen() const { return chartWidget && chart->IsWindow(); }
    std::string editedDate() { return kestrova::test::control<TEdit>(*chart, dateEdit).GetText(); }

    // The window manager gives window the keyboard, and the program knows it.
    ::testing::AssertionResult activated(QWidget* window)
    {
        input.activate(window->winId());
        if (settlesTo([&] { return QApplication::activeWindow() == window; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the window manager did not activate " << window->windowTitle().toStdString();
    }
    // The box has the keyboard, as the program and the window manager say,
    // and keeps it once the window manager has handled every request made
    // before (the program's own, for the focus changes that went before: a
    // key given earlier goes to the window one of them turns to) and the
    // program has read what it did.
    bool keepsKeyboard(const QPointer<QMessageBox>& box)
    {
        const auto hasIt = [&] {
            return box && QApplication::activeWindow() == box && input.activeWindow() == box->winId();
        };
        return kestrova::test::eventually(
            [&] {
                if (!settlesTo(hasIt) || !input.windowManagerCaughtUp(markerWindow.winId()))
                    return false;
                deliverQueuedInput();
                return hasIt();
            },
            windowSystemBound);
    }
    // Runs the events until the program has read all the window system sent
    // before now, and has done what that asks once no handler runs.
    void deliverQueuedInput()
    {
        const int marker = input.sendMarker(markerWindow.winId());
        EXPECT_TRUE(settlesTo([&] { return SystemInput::markerRead(marker); }));
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Runs act at the first pump of a wait for another program's lock; then,
    // when arrived says the program has read the input, lets that program go
    // (without arrived, it holds the database past the wait's patience).
    void inLockWait(std::function<void()> act, std::function<bool()> arrived)
    {
        inWait = [this, act, arrived] {
            if (platform::innermostInputHold() != platform::InputHold::Takers::none) {
                harness.atPump(1, inWait);
                return;
            }
            act();
            actedInWait = true;
            if (!arrived)
                return;
            // Within the lock's patience, so that the wait ends in the lock
            // taken whether or not the program read the input meanwhile.
            const auto bound = std::chrono::steady_clock::now() + DatabaseLock::kPatience / 2;
            waitForInput = [this, arrived, bound] {
                arrivedInWait = arrived();
                if (arrivedInWait || std::chrono::steady_clock::now() > bound)
                    other->go();
                else
                    harness.atPump(1, waitForInput);
            };
            waitForInput();
        };
        harness.atPump(1, inWait);
    }
    bool pickSymbol(const std::string& name)
    {
        const int index = kestrova::test::control<TListBox>(*chart, symbolList).FindExactString(name);
        return kestrova::test::pickItem(*chart, symbolList, index);
    }
    std::string selectedSymbol() { return kestrova::test::control<TListBox>(*chart, symbolList).GetSelString(); }

    SystemInput input;
    QWidget markerWindow; // never shown: it outlives the windows the test closes
    barChart* chart = nullptr;
    QPointer<QWidget> chartWidget;
    std::unique_ptr<kestrova::test::OtherProgram> other;
    std::function<void()> inWait, waitForInput;
    bool actedInWait = false, arrivedInWait = false;
};

TEST_F(WaitsUnderWindowManager, ADoubleClickDuringASwitchsWaitNeverActsOnTheNewSymbol)
{
    ASSERT_TRUE(activated(chartWidget));
    ASSERT_EQ(editedDate(), "") << "no bar is being edited before the switch";
    BoxAnswerer unexpected(input, [](QMessageBox& box) { box.accept(); }); // recorded, and fails the test below
    // The switch's load and plot after the wait pump no more often than the
    // program's own pacing, which a symbol this short never reaches: input
    // the wait left queued reaches the chart once the switch is done, as
    // the user meets it, rather than a test's pump at every step dropping it.
    harness.pacePumpsAsTheProgramDoes();
    other = holdDatabaseInAnotherProgram();
    const int pressesBefore = SystemInput::buttonPressesRead();
    inLockWait([&] { input.doubleClick(chart->onScreenAtBar(20)); },
               [&] { return SystemInput::buttonPressesRead() >= pressesBefore + 2; });
    ASSERT_TRUE(pickSymbol("BBB"));
    EXPECT_EQ(other->letFinish(), 0);
    ASSERT_TRUE(actedInWait);
    EXPECT_TRUE(arrivedInWait) << "the double click given during the wait stayed queued in the window system past it";
    EXPECT_EQ(selectedSymbol(), "BBB");
    deliverQueuedInput();
    EXPECT_EQ(editedDate(), "") << "the double click given during the wait opened a bar of the new symbol";
    EXPECT_TRUE(harness.messageBoxes().empty());
}

enum class Closed { mainWindow, chart };
enum class Answer { enter, space, mouse };

const char* nameOf(Closed closed) { return closed == Closed::mainWindow ? "MainWindow" : "Chart"; }
const char* nameOf(Answer answer)
{
    return answer == Answer::enter ? "Enter" : answer == Answer::space ? "Space" : "Mouse";
}

class CloseInARefusedWait : public WaitsUnderWindowManager,
                            public ::testing::WithParamInterface<std::tuple<Closed, Answer>> {};

TEST_P(CloseInARefusedWait, IsCarriedOutAfterTheRefusalWhateverAnswersTheBox)
{
    const auto [closed, answer] = GetParam();
    QWidget* target = closed == Closed::mainWindow ? mainWindow() : chartWidget.data();
    ASSERT_TRUE(activated(target));
    other = holdDatabaseInAnotherProgram(); // past Plot's patience: the database refuses
    const int closesBefore = SystemInput::closeRequestsRead();
    inLockWait([&] { input.tapKey(Key::altF4); }, nullptr);
    // Enter answers the box as it goes down, and stays down until the close has run.
    bool enterDown = false;
    BoxAnswerer answerer(input, [&](QMessageBox& box) {
        switch (answer) {
        case Answer::enter:
            input.pressKey(Key::enter);
            enterDown = true;
            break;
        case Answer::space:
            input.tapKey(Key::space);
            break;
        case Answer::mouse:
            input.click(box.button(QMessageBox::Ok)->mapToGlobal(box.button(QMessageBox::Ok)->rect().center()));
            break;
        }
    });
    const int chartsBefore = chartsMade;
    ASSERT_TRUE(kestrova::test::click(*dialog, mainctl::plot));
    const auto closeDone = [&] { return closed == Closed::mainWindow ? !dialog->IsWindow() : !chartOpen(); };
    settlesTo([&] { return closeDone() || chartsMade != chartsBefore; });
    if (enterDown)
        input.releaseKey(Key::enter);
    deliverQueuedInput();
    EXPECT_EQ(other->letFinish(), 0);
    ASSERT_TRUE(actedInWait);
    EXPECT_GT(SystemInput::closeRequestsRead(), closesBefore) << "the window manager never asked for the close";
    EXPECT_TRUE(closeDone()) << "the close asked for during the wait was lost";
    EXPECT_EQ(chartsMade, chartsBefore) << "the close became a Plot";
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes().front().caption, "Database Error");
    EXPECT_EQ(answerer.answered(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWindowAndAnswer, CloseInARefusedWait,
                         ::testing::Combine(::testing::Values(Closed::mainWindow, Closed::chart),
                                            ::testing::Values(Answer::enter, Answer::space, Answer::mouse)),
                         [](const auto& info) {
                             return std::string(nameOf(std::get<0>(info.param))) + "_" + nameOf(std::get<1>(info.param));
                         });

enum class Raised { tickerErrorInASwitch, databaseErrorInAPlot };
enum class Gesture { click, drag };

const char* nameOf(Raised raised) { return raised == Raised::tickerErrorInASwitch ? "TickerErrorInASwitch" : "DatabaseErrorInAPlot"; }
const char* nameOf(Gesture gesture) { return gesture == Gesture::click ? "ClickThenEnter" : "DragThenSpace"; }

class BoxOverARefusedChart : public WaitsUnderWindowManager,
                             public ::testing::WithParamInterface<std::tuple<Raised, Gesture>> {};

TEST_P(BoxOverARefusedChart, ComesForwardWhenTheChartIsClickedAndTakesItsKey)
{
    const auto [raised, gesture] = GetParam();
    ASSERT_TRUE(activated(raised == Raised::tickerErrorInASwitch ? chartWidget.data() : mainWindow()));
    if (raised == Raised::databaseErrorInAPlot)
        other = holdDatabaseInAnotherProgram();
    bool boxAbove = false, boxActive = false, boxAnswered = false;
    BoxAnswerer answerer(input, [&](QMessageBox& box) {
        QPointer<QMessageBox> shown(&box);
        const int pressesBefore = SystemInput::buttonPressesRead();
        if (gesture == Gesture::click)
            input.click(chart->onScreenAtBar(10));
        else
            input.drag(chart->onScreenAtBar(5), chart->onScreenAtBar(30));
        EXPECT_TRUE(settlesTo([&] { return SystemInput::buttonPressesRead() > pressesBefore; }))
            << "the program never read the press on the chart";
        // The program may read the press before the window manager has acted
        // on it (the input extension gives the pointing device's own press
        // past the window manager's grab): the box was still above, with the
        // keyboard, and a key given then went to the chart once the window
        // manager turned to it. The box is to come back after that turn.
        EXPECT_TRUE(input.windowManagerCaughtUp(markerWindow.winId())) << "the window manager never answered";
        deliverQueuedInput(); // what the window manager did, as the program reads it
        boxAbove = settlesTo([&] { return shown && input.stackedAbove(shown->winId(), chartWidget->winId()); });
        boxActive = keepsKeyboard(shown);
        input.tapKey(gesture == Gesture::click ? Key::enter : Key::space);
        boxAnswered = settlesTo([&] { return !shown || !shown->isVisible(); });
    });
    if (raised == Raised::tickerErrorInASwitch) {
        ASSERT_TRUE(pickSymbol("CCC"));
    } else {
        ASSERT_TRUE(kestrova::test::click(*dialog, mainctl::plot));
        EXPECT_EQ(other->letFinish(), 0);
    }
    deliverQueuedInput();
    EXPECT_TRUE(boxAbove) << "the box sank behind the chart";
    EXPECT_TRUE(boxActive) << "the box did not take the keyboard";
    EXPECT_TRUE(boxAnswered) << "the key did not answer the box";
    ASSERT_FALSE(harness.messageBoxes().empty());
    EXPECT_EQ(harness.messageBoxes().front().caption,
              raised == Raised::tickerErrorInASwitch ? "Ticker Error" : "Database Error");
    EXPECT_TRUE(chartOpen());
    EXPECT_TRUE(dialog->IsWindow());
}

INSTANTIATE_TEST_SUITE_P(EveryBoxAndGesture, BoxOverARefusedChart,
                         ::testing::Combine(::testing::Values(Raised::tickerErrorInASwitch, Raised::databaseErrorInAPlot),
                                            ::testing::Values(Gesture::click, Gesture::drag)),
                         [](const auto& info) {
                             return std::string(nameOf(std::get<0>(info.param))) + "_" + nameOf(std::get<1>(info.param));
                         });

const char* nameOf(Key key)
{
    switch (key) {
    case Key::enter: return "Return";
    case Key::keypadEnter: return "KeypadEnter";
    case Key::escape: return "Escape";
    case Key::space: return "Space";
    case Key::altF4: return "AltF4";
    }
    return "";
}

// Answers each message box the program shows with one key, once the window
// manager and the program both give the box the keyboard; a box the key
// leaves up is recorded and closed, so the test goes on.
class KeyForEveryBox {
public:
    KeyForEveryBox(SystemInput& input, Key key, std::function<bool(const QPointer<QMessageBox>&)> keepsKeyboard,
                   std::function<void()> whileUp)
        : input_(input), key_(key), keepsKeyboard_(std::move(keepsKeyboard)), whileUp_(std::move(whileUp))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start(10);
    }
    std::vector<std::string> answered, leftUp;

private:
    void look()
    {
        QMessageBox* box = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QMessageBox*>(top); shown && shown->isVisible() && shown != handled_)
                box = shown;
        if (!box)
            return;
        handled_ = box;
        QPointer<QMessageBox> shown(box);
        const std::string caption = box->windowTitle().toStdString();
        timer_.stop(); // the waits below run events
        if (!keepsKeyboard_(shown)) {
            QWidget* active = QApplication::activeWindow();
            ADD_FAILURE() << "the box \"" << caption << "\" never took the keyboard; the program's active window: "
                          << (active ? active->windowTitle().toStdString() : "none")
                          << ", the window manager's is the box: " << (shown && input_.activeWindow() == shown->winId());
        } else {
            whileUp_();
            input_.tapKey(key_);
            if (settlesTo([&] { return !shown || !shown->isVisible(); }))
                answered.push_back(caption);
            else
                leftUp.push_back(caption);
        }
        if (shown && shown->isVisible())
            shown->reject();
        timer_.start(10);
    }

    SystemInput& input_;
    Key key_;
    std::function<bool(const QPointer<QMessageBox>&)> keepsKeyboard_;
    std::function<void()> whileUp_;
    QTimer timer_;
    QPointer<QMessageBox> handled_;
};

class KeyAnswersTheBoxesOfASwitch : public WaitsUnderWindowManager, public ::testing::WithParamInterface<Key> {};

// A symbol without quotes picked in the chart's list: its Ticker Error, then
// the plot's RANGE ERROR, each answered by the key alone; no control of the
// program's windows becomes a native window of its own on the way.
TEST_P(KeyAnswersTheBoxesOfASwitch, EachBoxInTurn)
{
    const Key key = GetParam();
    ASSERT_TRUE(activated(chartWidget));
    const WId program = mainWindow()->winId();
    deliverQueuedInput(); // its marker's window made
    const SystemInput::ProgramWindows before = input.windowsOfProgram(program);
    std::vector<SystemInput::ProgramWindows> withBoxUp;
    KeyForEveryBox answerer(
        input, key, [&](const QPointer<QMessageBox>& box) { return keepsKeyboard(box); },
        [&] { withBoxUp.push_back(input.windowsOfProgram(program)); });
    ASSERT_TRUE(pickSymbol("CCC"));
    deliverQueuedInput();
    const std::vector<std::string> boxes{"Ticker Error", "RANGE ERROR"};
    std::vector<std::string> shown;
    for (const auto& box : harness.messageBoxes())
        shown.push_back(box.caption);
    EXPECT_EQ(shown, boxes);
    EXPECT_EQ(answerer.answered, boxes);
    EXPECT_TRUE(answerer.leftUp.empty()) << "the key left up " << answerer.leftUp.size() << " box(es), the first \""
                                         << (answerer.leftUp.empty() ? "" : answerer.leftUp.front()) << "\"";
    const SystemInput::ProgramWindows after = input.windowsOfProgram(program);
    EXPECT_EQ(before.insideItsOwn, 0);
    for (const SystemInput::ProgramWindows& up : withBoxUp) {
        EXPECT_EQ(up.insideItsOwn, 0) << "controls made native windows while a box is up";
        EXPECT_LE(up.all, before.all + 1) << "more windows than the box's own";
    }
    EXPECT_EQ(after.insideItsOwn, 0) << "controls left native windows";
    EXPECT_LE(after.all, before.all);
    EXPECT_EQ(selectedSymbol(), "AAA");
    EXPECT_TRUE(chartOpen());
}

INSTANTIATE_TEST_SUITE_P(EveryKeyOfTheButtons, KeyAnswersTheBoxesOfASwitch,
                         ::testing::Values(Key::enter, Key::space, Key::escape, Key::keypadEnter),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

class KeyInSortsProgressWindow : public WaitsUnderWindowManager, public ::testing::WithParamInterface<Key> {
protected:
    std::vector<std::string> tickerItems()
    {
        auto& box = kestrova::test::control<TComboBox>(*dialog, mainctl::ticker);
        std::vector<std::string> items;
        for (int i = 0; i < box.GetCount(); ++i)
            items.push_back(box.GetString(i));
        return items;
    }
    // Clicks Sort as the user does and runs the events until the ranking has ended.
    void clickSort()
    {
        QWidget* sort = dialog->ChildWithId(mainctl::sort)->GetHandle();
        const int pumpsBefore = harness.pumpCount();
        input.click(sort->mapToGlobal(sort->rect().center()));
        EXPECT_TRUE(settlesTo([&] { return harness.pumpCount() > pumpsBefore && !dialog->computing(); }))
            << "the click on Sort never ran a ranking to its end";
    }
};

TEST_P(KeyInSortsProgressWindow, StopsTheRankingAndGivesTheMainWindowBack)
{
    const Key key = GetParam();
    chooseIndicator("Relative Strength Index");
    const std::vector<std::string> before = tickerItems();
    ASSERT_TRUE(activated(mainWindow()));
    // The ranking goes on no further than its first pump with the progress
    // window up until the program has read the key.
    QPointer<QWidget> progress;
    bool shown = false, tookKeyboard = false, closed = false;
    std::function<void()> atProgress = [&] {
        if (!dialog->progressWindow()) {
            harness.atPump(1, atProgress);
            return;
        }
        auto* view = dynamic_cast<platform::QtProgressView*>(&dialog->progressWindow()->view());
        ASSERT_NE(view, nullptr);
        progress = view->dialog().GetHandle();
        shown = true;
        tookKeyboard = settlesTo([&] {
            return progress && QApplication::activeWindow() == progress && input.activeWindow() == progress->winId();
        });
        input.tapKey(key);
        closed = settlesTo([&] { return !progress || !progress->isVisible(); });
    };
    harness.atPump(1, atProgress);
    clickSort();
    ASSERT_TRUE(shown) << "Sort showed no progress window";
    EXPECT_TRUE(tookKeyboard) << "the progress window never took the keyboard";
    EXPECT_TRUE(closed) << "the key did not close the progress window";
    EXPECT_EQ(tickerItems(), before) << "the stopped ranking reordered the ticker box";
    EXPECT_EQ(dialog->progressWindow(), nullptr);
    EXPECT_TRUE(settlesTo([&] { return QApplication::activeWindow() == mainWindow(); }))
        << "the main window did not take the keyboard back";

    bool rankedAgain = false;
    harness.atPump(1, [&] { rankedAgain = dialog->progressWindow() != nullptr; });
    clickSort();
    EXPECT_TRUE(rankedAgain) << "the main window did not take the click on Sort after the stopped ranking";
    EXPECT_TRUE(harness.messageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(EscapeAndEnter, KeyInSortsProgressWindow, ::testing::Values(Key::escape, Key::enter),
                         [](const auto& info) { return std::string(info.param == Key::escape ? "Escape" : "Enter"); });

} // namespace
