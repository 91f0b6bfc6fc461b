// What a screen reader's actions do to the main window under a modal window
// (Sort Database's dialog, a message box the main window owns), through Qt's
// accessibility bridge as a screen reader calls it, on a private X display
// with the screen-reader bus running: while the modal window blocks the main
// window, as it blocks the mouse and keys, the main window's controls read as
// not enabled and offer no action, and a press or a toggle is dropped; once
// the modal window closes they read as enabled again, the reader told so.

#include "tests/app/appfixture.h"
#include "tests/chartwindow/screenreader/readerbus.h"

#include "app/sortwin.h"
#include "resources/commandids.h"
#include "tests/support/boundedwait.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The disabled-state changes a reader was told of, by object.
std::vector<QObject*>* toldOf = nullptr;

void hear(QAccessibleEvent* event)
{
    if (toldOf && event->type() == QAccessible::StateChanged &&
        static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().disabled)
        toldOf->push_back(event->object());
}

struct ReaderAction {
    const char* name;
    int control;
    const char* action; // the bridge's name of it
};

const ReaderAction actions[] = {
    {"press Plot", mainctl::plot, "Press"},
    {"toggle Grid", mainctl::grid, "Toggle"},
};

class ModalReader : public MainDialogTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(readertest::bridgeStarted()) << "Qt's accessibility bridge did not start: no screen-reader bus";
        ASSERT_TRUE(reader.connected()) << "no connection to the screen-reader bus";
        writeStandardFolder();
        start();
        chooseIndicator("Relative Strength Index"); // one Sort Database ranks by
        frame->GetHandle()->show();
        for (const ReaderAction& a : actions) {
            indexes.push_back(reader.actionIndex(control(a.control), a.action));
            ASSERT_GE(indexes.back(), 0) << a.name;
            EXPECT_TRUE(reader.readsEnabled(control(a.control))) << a.name;
        }
        gridBefore = button(mainctl::grid)->isChecked();
        chartsBefore = recordingChart::madeSoFar();
        QAccessible::installUpdateHandler(hear);
        toldOf = &heard;
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        toldOf = nullptr;
    }

    QWidget* control(int id) { return kestrova::test::controlWidget(*dialog, id); }
    QAbstractButton* button(int id) { return static_cast<QAbstractButton*>(control(id)); }

    // While the modal window blocks the main window: each control reads as
    // not enabled, offers no action, and its action changes nothing.
    void expectEachActionDropped()
    {
        for (size_t i = 0; i < std::size(actions); ++i) {
            SCOPED_TRACE(actions[i].name);
            EXPECT_FALSE(reader.readsEnabled(control(actions[i].control)));
            EXPECT_EQ(reader.actionIndex(control(actions[i].control), actions[i].action), -1);
            reader.call(control(actions[i].control), "Action", "DoAction", {indexes[i]});
        }
        QApplication::processEvents();
        EXPECT_FALSE(button(mainctl::plot)->isDown()) << "Plot was pressed";
        EXPECT_EQ(button(mainctl::grid)->isChecked(), gridBefore);
        EXPECT_EQ(recordingChart::madeSoFar(), chartsBefore);
    }

    // Once the modal window is gone: the reader was told of each control
    // both ways, each reads as enabled and its action works.
    void expectEachActionTakenAgain()
    {
        for (size_t i = 0; i < std::size(actions); ++i) {
            SCOPED_TRACE(actions[i].name);
            EXPECT_EQ(std::count(heard.begin(), heard.end(), control(actions[i].control)), 2) << "told once each way";
            EXPECT_TRUE(reader.readsEnabled(control(actions[i].control)));
        }
        reader.call(control(mainctl::grid), "Action", "DoAction", {indexes[1]});
        EXPECT_NE(button(mainctl::grid)->isChecked(), gridBefore);
    }

    readertest::ReaderConnection reader;
    std::vector<int> indexes;
    bool gridBefore = false;
    int chartsBefore = 0;
    std::vector<QObject*> heard;
};

TEST_F(ModalReader, UnderSortDatabasesDialogTheMainWindowTakesNothing)
{
    bool ran = false;
    harness.scriptDialog(TSortWin::resourceId, [&](TWindow& options) {
        ran = true;
        options.GetHandle()->show(); // as its run shows it: application modal
        EXPECT_EQ(QApplication::activeModalWidget(), options.GetHandle());
        expectEachActionDropped();
        return IDCANCEL;
    });
    ASSERT_TRUE(kestrova::test::chooseMenuItem(*frame, cmd::sortDatabase));
    ASSERT_TRUE(ran);
    expectEachActionTakenAgain();
}

// Answers each message box as it shows (a box the reader's actions would
// bring too), after acting on the first one's main window.
class BoxAnswerer {
public:
    explicit BoxAnswerer(std::function<void()> underFirstBox) : underFirstBox_(std::move(underFirstBox))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { answerShownBox(); });
        poll_.start(10);
    }
    int boxesAnswered() const { return answered_; }

private:
    void answerShownBox()
    {
        if (busy_)
            return;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible() || box == last_)
                continue;
            busy_ = true;
            if (answered_ == 0)
                underFirstBox_();
            last_ = box;
            ++answered_;
            busy_ = false;
            box->button(QMessageBox::Ok)->click();
            return;
        }
    }

    std::function<void()> underFirstBox_;
    QTimer poll_;
    QPointer<QMessageBox> last_;
    int answered_ = 0;
    bool busy_ = false;
};

TEST_F(ModalReader, UnderAMessageBoxTheMainWindowTakesNothing)
{
    harness.showMessageBoxes();
    typeInto(mainctl::startDate, "2601"); // a window after the history: a "RANGE ERROR" box
    const BoxAnswerer answerer([&] { expectEachActionDropped(); });
    EXPECT_TRUE(kestrova::test::click(*dialog, mainctl::plot));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes().front().caption, "RANGE ERROR");
    EXPECT_EQ(answerer.boxesAnswered(), 1);
    expectEachActionTakenAgain();
}

} // namespace
