/*
 * Tests the dialog layer built on Qt. Dialogs are made from layouts registered by id in dialog
 * units, and edits select their whole text when the keyboard reaches them. Commands and
 * notifications are searched through handler tables before the base behaviour, and closing follows
 * different rules for Enter, Escape and the close box. Execute runs scripted under a test harness,
 * and the file also covers timers, mouse, size and paint handlers, exceptions caught inside
 * handlers, and sizing helpers for Qt message boxes and file dialogs. Control objects made in a
 * constructor get their widgets, matched by id, only when Create builds the window from the
 * registered layout.
 */
#include "platform/base/dialogregistry.h"
#include "platform/base/menuresource.h"
#include "platform/base/uiservices.h"
#include "platform/ui/button.h"
#include "platform/ui/controlcodes.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialoglayout.h"
#include "platform/ui/edit.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/static.h"
#include "platform/ui/windowtitle.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileSystemModel>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

#include <new>
#include <stdexcept>

using kestrova::test::click;
using kestrova::test::pressKey;
using kestrova::test::showActive;
namespace style = platform::style;
using platform::ControlKind;

namespace {

// The id ties CountingDialog to testLayout, and it is also the name the harness scripts by and
// reports, as the "dialog 9101" expectation shows.
constexpr int testDialogId = 9101;
constexpr int goButton = 201;
constexpr int label = 101;
// Carries style::hidden, so the layout test expects its widget to stay invisible while the visible
// label shows.
constexpr int hiddenLabel = 102;

// Registered at namespace scope, so the layout is found by id before any test creates the dialog.
// Each control reads id, kind, text, x, y, width, height and style. The sizes are dialog units,
// which the layout test expects to become pixels (80 by 12 becomes 120 by 20).
const platform::DialogResourceRegistration testLayout({
    testDialogId,
    "Test Dialog",
    200,
    100,
    {
        {label, ControlKind::Static, "Label text", 10, 8, 80, 12, 0},
        {hiddenLabel, ControlKind::Static, "Hidden", 10, 24, 80, 12, style::hidden},
        {goButton, ControlKind::PushButton, "Go", 10, 40, 40, 14, style::tabStop},
        {IDOK, ControlKind::PushButton, "OK", 100, 80, 40, 14, style::tabStop},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 150, 80, 40, 14, style::tabStop},
    },
});

// A dialog that counts what reaches it and may refuse to close.
class CountingDialog : public TDialog {
public:
    // Only the label gets an object; the buttons stay plain widgets reached through command
    // handlers. The go handler added here is the first table entry for goButton, so entries added
    // later for the same id never run.
    explicit CountingDialog(TWindow* parent = nullptr) : TDialog(parent, testDialogId)
    {
        text = new TStatic(this, label);
        onCommand(goButton, [this] { ++goClicks; });
    }
    // Counts every call, including refused ones, so tests can tell whether a way of closing asked
    // at all.
    bool CanClose() override
    {
        ++canCloseCalls;
        // With allowClose false the && stops before the base rule is asked, and the close is
        // refused.
        return allowClose && TDialog::CanClose();
    }
    // Owned by the dialog: deleting the dialog deletes it, and it survives the dialog's window
    // being destroyed.
    TStatic* text;
    int goClicks = 0;
    int canCloseCalls = 0;
    bool allowClose = true;
};

constexpr int filledEditsDialogId = 9131;
// The check box and the OK button have no objects; the tests only use the two edits.
constexpr int dateEdit = 301, countEdit = 302, ascendingBox = 303;

// Labels without a handle use -1. The date edit is the first control with a tab stop, so it takes
// the focus when the dialog opens.
const platform::DialogResourceRegistration filledEditsLayout({
    filledEditsDialogId,
    "Filled Edits",
    200,
    80,
    {
        {-1, ControlKind::Static, "Date:", 10, 10, 50, 8, 0},
        {dateEdit, ControlKind::Edit, "", 70, 8, 60, 12, style::border | style::tabStop},
        {-1, ControlKind::Static, "Count:", 10, 26, 50, 8, 0},
        {countEdit, ControlKind::Edit, "", 70, 24, 30, 12, style::border | style::tabStop},
        {ascendingBox, ControlKind::CheckBox, "Ascending", 10, 42, 80, 10, style::tabStop},
        {IDOK, ControlKind::PushButton, "OK", 140, 60, 50, 14, style::tabStop | style::defaultButton},
    },
});

// Two edits filled to their limits when the dialog opens.
class FilledEditsDialog : public TDialog {
public:
    FilledEditsDialog() : TDialog(nullptr, filledEditsDialogId)
    {
        // The limit of 8 and the limit of 2 are exactly filled by the texts set in SetupWindow. A
        // typed character that replaces no selection is therefore refused, which the caret test
        // relies on.
        date = new TEdit(this, dateEdit, 8);
        count = new TEdit(this, countEdit, 2);
        // Create leaves the window unshown; each test shows and activates it with showActive, so
        // the focus and selection it sees come from that showing.
        setCreateHidden(true);
    }
    // Reaches the Qt line edit that the control with this id was built as, so tests can read and
    // set its selection directly.
    QLineEdit& line(int id) { return *qobject_cast<QLineEdit*>(kestrova::test::controlWidget(*this, id)); }
    TEdit* date;
    TEdit* count;

protected:
    // The texts are set here rather than in the constructor because the edits have windows only
    // once the dialog is created.
    void SetupWindow() override
    {
        // The base setup runs first so the edit windows exist when their text is set.
        TDialog::SetupWindow();
        date->SetText("20240628");
        count->SetText("50");
    }
};

// Sends each character as its own key press to the window, so the focused control receives them in
// order.
void typeKeys(TWindow& window, const std::string& keys)
{
    for (char key : keys)
        pressKey(window, key);
}

} // namespace

// The date edit opens with its whole text selected, so typing eight new digits replaces all eight
// old ones instead of being refused at the limit.
TEST(DialogEdits, TheEditADialogOpensWithHasItsTextSelectedSoTypingReplacesIt)
{
    FilledEditsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(showActive(dialog));
    ASSERT_EQ(QApplication::focusWidget(), &dialog.line(dateEdit));
    EXPECT_EQ(dialog.line(dateEdit).selectedText(), "20240628");
    typeKeys(dialog, "20231229");
    EXPECT_EQ(dialog.date->GetText(), "20231229");
}

TEST(DialogEdits, TabAndShiftTabSelectTheWholeTextOfTheEditTheyReach)
{
    FilledEditsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(showActive(dialog));
    // What the user marked in an edit before leaving it is no matter: the
    // keyboard comes back to the whole text.
    dialog.line(countEdit).setSelection(0, 1);
    // Tab moves from the date edit to the count edit. The one-character selection made above is
    // replaced by the whole "50", so the 7 typed next leaves "7".
    pressKey(dialog, VK_TAB);
    ASSERT_EQ(QApplication::focusWidget(), &dialog.line(countEdit));
    EXPECT_EQ(dialog.line(countEdit).selectedText(), "50");
    typeKeys(dialog, "7");
    EXPECT_EQ(dialog.count->GetText(), "7");

    // A bare caret set at position 3 is likewise replaced by a full selection when Shift+Tab
    // returns to the date edit.
    dialog.line(dateEdit).setCursorPosition(3);
    pressKey(dialog, VK_TAB, platform::FSHIFT);
    ASSERT_EQ(QApplication::focusWidget(), &dialog.line(dateEdit));
    EXPECT_EQ(dialog.line(dateEdit).selectedText(), "20240628");
}

TEST(DialogEdits, AClickPlacesTheCaretAndTheWindowComeBackToKeepsIt)
{
    FilledEditsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(showActive(dialog));
    QLineEdit& count = dialog.line(countEdit);
    // The click lands three pixels from the right edge, past both characters of "50", so the caret
    // goes to position 2 with nothing selected.
    QTest::mouseClick(&count, Qt::LeftButton, {}, QPoint(count.width() - 3, count.height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), &count);
    EXPECT_FALSE(count.hasSelectedText());
    EXPECT_EQ(count.cursorPosition(), 2);

    // The user works in another window, then comes back.
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Activating the dialog again returns the focus to the same edit without selecting its text,
    // unlike Tab.
    ASSERT_TRUE(showActive(dialog));
    ASSERT_EQ(QApplication::focusWidget(), &count);
    EXPECT_FALSE(count.hasSelectedText());
    typeKeys(dialog, "1"); // the limit refuses it: nothing was replaced
    EXPECT_EQ(dialog.count->GetText(), "50");
}

TEST(TDialog, IsBuiltFromItsLayoutInFixedDialogUnits)
{
    CountingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    QWidget* window = dialog.GetHandle();
    EXPECT_EQ(window->windowTitle().toStdString(), "Test Dialog");
    // 200 × 6 / 4 = 300.
    EXPECT_EQ(window->width(), 300); // 200 units at 6 pixels per 4 units
    // 100 × 13 / 8 = 162.5, which is expected as 163.
    EXPECT_EQ(window->height(), 163); // 100 units at 13 pixels per 8 units

    EXPECT_EQ(dialog.text->GetText(), "Label text");
    // The label's 80 by 12 units give 80 × 6 / 4 = 120 and 12 × 13 / 8 = 19.5, expected as 20.
    EXPECT_EQ(dialog.text->GetWindowRect().Size(), TSize(120, 20));
    dialog.text->SetText("Changed");
    // SetText on the object reaches the Qt widget's text property at once.
    EXPECT_EQ(kestrova::test::controlWidget(dialog, label)->property("text").toString().toStdString(), "Changed");

    EXPECT_TRUE(dialog.text->IsWindowVisible());
    // isVisibleTo judges visibility relative to the dialog, so the hidden style is checked without
    // the dialog being shown.
    EXPECT_FALSE(kestrova::test::controlWidget(dialog, hiddenLabel)->isVisibleTo(window));
}

TEST(DialogLayout, ControlsAreMadeInLayoutOrderAndAnIdBindsTheFirstWithIt)
{
    const platform::DialogResource layout{
        9102,
        "Twice",
        100,
        50,
        {
            {7, ControlKind::Static, "first", 0, 0, 40, 10, 0},
            {8, ControlKind::Edit, "", 0, 12, 40, 10, 0},
            {7, ControlKind::Static, "second", 0, 24, 40, 10, 0},
        },
    };
    QWidget window;
    // Makes one widget per layout entry, parented to window, and returns (id, widget) pairs in
    // layout order, duplicates included.
    const platform::LayoutControls controls = platform::makeLayoutControls(layout, window);
    ASSERT_EQ(controls.size(), 3u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i].first, layout.controls[i].id);
        // The widgets become the window's children in the same order as the layout entries.
        EXPECT_EQ(window.children().at(static_cast<qsizetype>(i)), controls[i].second);
    }
    ASSERT_NE(platform::findLayoutControl(controls, 7), nullptr);
    // With id 7 used twice, the lookup returns the first entry, whose text is "first".
    EXPECT_EQ(platform::findLayoutControl(controls, 7)->property("text").toString(), "first");
    EXPECT_EQ(platform::findLayoutControl(controls, 8), controls[1].second);
    // An id absent from the layout yields null rather than failing.
    EXPECT_EQ(platform::findLayoutControl(controls, 9), nullptr);
}

TEST(TDialog, ObjectOutlivesItsWindowAndItsControls)
{
    auto* dialog = new CountingDialog;
    ASSERT_TRUE(dialog->Create());
    TStatic* text = dialog->text;
    EXPECT_TRUE(text->IsWindow());
    // Destroying removes the windows of the dialog and of its controls but keeps both C++ objects.
    dialog->Destroy(IDCANCEL);
    EXPECT_FALSE(dialog->IsWindow());
    EXPECT_FALSE(text->IsWindow());
    // A window made again binds the same control objects anew.
    ASSERT_TRUE(dialog->Create());
    EXPECT_TRUE(text->IsWindow());
    EXPECT_EQ(text->GetText(), "Label text");
    delete dialog; // deletes its controls too (the sanitizer checks the rest)
}

TEST(TDialog, HandlersAreSearchedInOrderThenTheBaseBehaviour)
{
    std::vector<std::string> calls;
    CountingDialog dialog;
    // Added after the constructor's go handler, so it never runs: calls never gets "second go" and
    // goClicks stays 1.
    dialog.onCommand(goButton, [&] { calls.push_back("second go"); });
    // Matches goButton only with notification code 5.
    dialog.onNotify(goButton, 5, [&](const TNotification& n) { calls.push_back("code " + std::to_string(n.code)); });
    dialog.onCommand(IDCANCEL, [&] { calls.push_back("cancel taken"); });
    ASSERT_TRUE(dialog.Create());

    EXPECT_TRUE(click(dialog, goButton));
    EXPECT_EQ(dialog.goClicks, 1); // the first entry took it
    // Code 5 finds the notify entry. Code 6 matches no entry and nothing else takes it, so
    // dispatch returns false.
    EXPECT_TRUE(dialog.dispatchCommand({goButton, 5, nullptr}));
    EXPECT_FALSE(dialog.dispatchCommand({goButton, 6, nullptr}));

    // An entry for Cancel replaces the base behaviour; OK falls through to it.
    EXPECT_TRUE(click(dialog, IDCANCEL));
    EXPECT_TRUE(dialog.IsWindow());
    // OK has no entry and falls to the base behaviour, which asks CanClose once and then closes.
    EXPECT_TRUE(click(dialog, IDOK));
    EXPECT_EQ(dialog.canCloseCalls, 1);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(calls, (std::vector<std::string>{"code 5", "cancel taken"}));
}

TEST(TDialog, EnterAsksCanCloseWhileEscapeAndTheCloseBoxDestroyAtOnce)
{
    CountingDialog dialog;
    dialog.allowClose = false;
    ASSERT_TRUE(dialog.Create());
    // Enter asks CanClose, which refuses here, so the window stays.
    pressKey(dialog, VK_RETURN);
    EXPECT_EQ(dialog.canCloseCalls, 1);
    EXPECT_TRUE(dialog.IsWindow());

    // Escape destroys the window without asking CanClose; the count is still 1 when checked below.
    pressKey(dialog, VK_ESCAPE);
    EXPECT_FALSE(dialog.IsWindow());

    ASSERT_TRUE(dialog.Create());
    // The close box also destroys the window without asking CanClose.
    kestrova::test::closeBox(dialog);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.canCloseCalls, 1);
}

TEST(TDialog, ExecuteRunsTheQueuedScriptOnTheCreatedDialog)
{
    kestrova::test::UiHarness harness;
    CountingDialog dialog;
    bool wasWindow = false;
    // Queues a script for dialog id 9101. Execute creates the dialog, runs the script on it while
    // its window exists, returns the script's value, and destroys the window afterwards.
    harness.scriptDialog(testDialogId, [&](TWindow& window) {
        wasWindow = window.IsWindow();
        EXPECT_TRUE(click(window, goButton));
        return 42;
    });
    EXPECT_EQ(dialog.Execute(), 42);
    EXPECT_TRUE(wasWindow);
    EXPECT_EQ(dialog.goClicks, 1);
    EXPECT_FALSE(dialog.IsWindow());

    // The script can end the dialog itself.
    harness.scriptDialog(testDialogId, [](TWindow& window) {
        EXPECT_TRUE(click(window, IDOK));
        EXPECT_FALSE(window.IsWindow());
        return IDOK;
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(dialog.canCloseCalls, 1);
}

TEST(TDialog, ExecuteWithoutAScriptUnderAHarnessIsReportedAndCancelled)
{
    // A harness with no script queued: Execute reports the dialog by id through the hook and
    // returns IDCANCEL without running it.
    platform::TestHarness harness;
    platform::UiTestHooks hooks;
    std::vector<std::string> reported;
    hooks.onUnexpectedDialog([&](const std::string& what) { reported.push_back(what); });
    CountingDialog dialog;
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(reported, std::vector<std::string>{"dialog 9101"});
    EXPECT_FALSE(dialog.IsWindow());
}

TEST(TWindow, ChildNotificationsNameTheirSenderAndMatchCommandsWithCodeZero)
{
    CountingDialog parent;
    ASSERT_TRUE(parent.Create());
    auto* child = new TWindow(&parent, "chart");
    ASSERT_TRUE(child->Create());
    TWindow* sender = nullptr;
    int commands = 0;
    parent.onNotify(8, 3, [&](const TNotification& n) { sender = n.sender; });
    parent.onCommand(8, [&] { ++commands; });
    // A nonzero code reaches the notify handler with the child as sender.
    child->NotifyParent(8, 3);
    EXPECT_EQ(sender, child);
    // Code 0 is treated as a command for id 8.
    child->NotifyParent(8, 0);
    EXPECT_EQ(commands, 1);
}

TEST(TWindow, DeleteOnCloseDeletesTheObjectAfterItsWindowGoes)
{
    struct Tracked : TWindow {
        // SetFlag(wfDeleteOnClose) in the constructor makes Destroy lead to the object's own
        // deletion; the destructor records it through the reference.
        explicit Tracked(bool& gone) : gone_(gone) { SetFlag(wfDeleteOnClose); }
        ~Tracked() override { gone_ = true; }
        bool& gone_;
    };
    bool gone = false;
    auto* window = new Tracked(gone);
    ASSERT_TRUE(window->Create());
    window->Destroy();
    EXPECT_FALSE(gone); // not while its own handlers may still run
    // Deletion is deferred to the event queue, so only pumping the waiting messages deletes the
    // object.
    platform::pumpWaitingMessages();
    EXPECT_TRUE(gone);
}

TEST(TWindow, TimersFireTheirIdUntilKilled)
{
    TWindow window(nullptr, "timers");
    std::vector<UINT> fired;
    window.onTimer([&](UINT id) { fired.push_back(id); });
    // SetTimer returns the timer id on success and 0 when there is no window to own the timer.
    EXPECT_EQ(window.SetTimer(2, 30000), 0u); // no window yet
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(window.SetTimer(2, 30000), 2u);
    // fireTimer delivers a tick as if the timer had elapsed, so the test does not wait 30 seconds.
    EXPECT_TRUE(kestrova::test::fireTimer(window, 2));
    EXPECT_TRUE(window.KillTimer(2));
    // Once killed, the id no longer fires, and a second KillTimer reports false; fired ends up
    // with a single 2.
    EXPECT_FALSE(kestrova::test::fireTimer(window, 2));
    EXPECT_FALSE(window.KillTimer(2));
    EXPECT_EQ(fired, std::vector<UINT>{2});
}

TEST(TWindow, MouseAndSizeMessagesReachTheirHandlersInClientCoordinates)
{
    TWindow window(nullptr, "mouse");
    std::vector<std::pair<UINT, TPoint>> clicks;
    TSize lastSize;
    window.onMouse(MouseEvent::RButtonDown, [&](UINT keys, const TPoint& p) { clicks.push_back({keys, p}); });
    window.onSize([&](UINT, const TSize& size) { lastSize = size; });
    window.Attr.W = 200;
    window.Attr.H = 100;
    ASSERT_TRUE(window.Create());
    kestrova::test::mouse(window, MouseEvent::RButtonDown, TPoint(30, 40), MK_SHIFT);
    // Left button down has no handler and is not recorded, so clicks holds only the right-button
    // press.
    kestrova::test::mouse(window, MouseEvent::LButtonDown, TPoint(1, 1));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].second, TPoint(30, 40));
    EXPECT_EQ(clicks[0].first & MK_SHIFT, MK_SHIFT);
    // Moving to 320 by 240 calls the size handler with the new size, and the test expects the
    // client rectangle to match it exactly.
    window.MoveWindow(TRect(0, 0, 320, 240));
    EXPECT_EQ(lastSize, TSize(320, 240));
    EXPECT_EQ(window.GetClientRect(), TRect(0, 0, 320, 240));
}

TEST(TWindow, ExceptionsInHandlersNeverLeaveThem)
{
    kestrova::test::UiHarness harness;
    // One queued answer for each of the two message boxes the exceptions raise.
    harness.answerMessageBox(IDOK);
    harness.answerMessageBox(IDOK);
    CountingDialog dialog;
    dialog.onCommand(301, [] { throw std::bad_alloc(); });
    dialog.onCommand(302, [] { throw std::runtime_error("broken file"); });
    ASSERT_TRUE(dialog.Create());
    // The exception is caught inside dispatch, which still returns true after showing a message
    // box.
    EXPECT_TRUE(dialog.dispatchCommand({301, 0, nullptr}));
    EXPECT_TRUE(dialog.dispatchCommand({302, 0, nullptr}));
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    // bad_alloc is shown as "Out of memory" under the application caption; other exceptions show
    // their what() text.
    EXPECT_EQ(harness.messageBoxes()[0].text, "Out of memory");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Kestrova");
    EXPECT_EQ(harness.messageBoxes()[1].text, "broken file");
    // Out of memory, the application is told to end: an event loop started
    // now returns at once instead of running.
    QEventLoop loop;
    // If the loop ran, this timer would end it with 1; -1 shows exec returned at once because the
    // application is set to quit.
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), -1);
    // The application's own loop, run for a turn, leaves later loops in this
    // process running again.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // The timer is queued before exec so the loop has a way to end.
    QCoreApplication::exec();
}

TEST(TWindow, PaintsEraseOnlyWhenAskedOrWhenTheSystemRepaints)
{
    TWindow window(nullptr, "chart");
    std::vector<std::pair<bool, TRect>> paints;
    window.onPaint([&](QPainter&, bool erase, const TRect& dirty) { paints.push_back({erase, dirty}); });
    window.Attr.W = 200;
    window.Attr.H = 100;
    ASSERT_TRUE(window.Create());
    // The first show paints on its own, and clearing drops those paints so only the calls below
    // are counted.
    platform::pumpWaitingMessages();
    paints.clear();

    // Only the given rectangle is painted, with erase false.
    window.InvalidateRect(TRect(10, 10, 30, 20), false); // a readout only
    window.UpdateWindow();
    window.UpdateWindow(); // nothing left to paint
    // Invalidating with erase true gives one erasing paint of the whole 200 by 100 client.
    window.Invalidate(true);
    window.UpdateWindow();
    // A paint the system asks for always erases, which makes the third entry.
    window.GetHandle()->repaint(); // uncovered by the system
    ASSERT_EQ(paints.size(), 3u);
    EXPECT_FALSE(paints[0].first);
    EXPECT_EQ(paints[0].second, TRect(10, 10, 30, 20));
    EXPECT_TRUE(paints[1].first);
    EXPECT_EQ(paints[1].second, TRect(0, 0, 200, 100));
    EXPECT_TRUE(paints[2].first);
}

TEST(WindowTitle, AMessageBoxWithAShortTextIsAsWideAsItsTitleNeeds)
{
    kestrova::test::UiHarness harness;
    QMessageBox box(QMessageBox::Warning, "Insufficient or old data", "Update.", QMessageBox::Ok);
    // Widens the box so its width is at least titleBarWidth of its title.
    platform::makeRoomForTitle(box);
    box.show();
    EXPECT_GE(box.width(), platform::titleBarWidth(box.windowTitle()));
    // Without the room the box is narrower: the test would see the cut.
    QMessageBox plain(QMessageBox::Warning, "Insufficient or old data", "Update.", QMessageBox::Ok);
    plain.show();
    EXPECT_LT(plain.width(), platform::titleBarWidth(plain.windowTitle()));
}

TEST(FileDialogSize, QtsFileDialogShowsEveryColumnOfItsListWhole)
{
    kestrova::test::UiHarness harness;
    kestrova::test::TempDir folder;
    // A 20000-byte file gives the size and type columns a real value to fit.
    kestrova::test::writeBytes(folder.file("quotes.txt"), std::string(20000, 'x'));
    QFileDialog dialog(nullptr, {}, QString::fromStdString(folder.path().string()), "Text Files (*.txt);;All Files (*.*)");
    // Qt's own widget dialog is needed so the tree view and sidebar can be found as children by
    // name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    platform::sizeToShowColumns(dialog);
    // The spy is made before show so no directoryLoaded signal is missed; a count above 0 covers
    // one that arrived before waiting began.
    QSignalSpy loaded(dialog.findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded);
    dialog.show();
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(60000)) << "the folder was not listed within a minute";
    auto* files = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(files->isVisible());
    const QHeaderView* header = files->header();
    // right ends as the rightmost edge of any visible header section, which must fit inside the
    // viewport.
    int right = 0;
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
            right = std::max(right, header->sectionViewportPosition(i) + header->sectionSize(i));
    EXPECT_GT(right, 0);
    for (int column : {1, 2}) // the size and the type of quotes.txt
        EXPECT_LE(static_cast<QAbstractItemView*>(files)->sizeHintForColumn(column), header->sectionSize(column))
            << column;
    EXPECT_LE(right, files->viewport()->width()) << dialog.width() << "x" << dialog.height();
    // The modified column must fit the current time in the system locale's short format.
    const QString date = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    EXPECT_LE(files->fontMetrics().horizontalAdvance(date), header->sectionSize(3));
    auto* sidebar = dialog.findChild<QListView*>("sidebar");
    ASSERT_NE(sidebar, nullptr);
    EXPECT_LE(sidebar->sizeHintForColumn(0), sidebar->viewport()->width());
}
