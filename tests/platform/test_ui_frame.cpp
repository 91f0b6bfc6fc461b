/*
 * Tests the frame layer: a decorated frame around a client dialog, menus and accelerator tables
 * registered by id, command routing and enablers, title-bar buttons, the screen width, the
 * keyboard when a hidden window comes back, harness-answered file and input dialogs, and the
 * application's run loop. The Frame fixture builds a frame around a Client, assigns the menu and
 * the accelerator table registered under the same id, and creates it. The frame owns the client,
 * so tests destroy the client but never delete it.
 */
#include "platform/base/dialogregistry.h"
#include "platform/base/menuresource.h"
#include "platform/base/uiservices.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/inputdialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/screen.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <QWindow>

using kestrova::test::chooseMenuItem;
using kestrova::test::pressKey;
using platform::ControlKind;
using platform::FALT;
using platform::FSHIFT;

namespace {

// One id names both the menu and the accelerator table.
constexpr int frameMenuId = 9200;
constexpr int clientDialogId = 9201;
constexpr int cmOpen = 24332;
constexpr int cmAlways = 11854;
constexpr int cmNever = 11855;
constexpr int cmSortDatabase = 11862;
constexpr int cmAbout = 2009;
// cmCut appears only in the accelerator table, and no handler takes it.
constexpr int cmCut = 24322;

// "&" marks each mnemonic. The true argument makes the two indexing items start checked, as the
// menu test expects of both.
const platform::MenuResourceRegistration frameMenu({
    frameMenuId,
    {
        platform::menuPopup("&File",
                            {
                                platform::menuItem("&Open...", cmOpen),
                                platform::menuSeparator(),
                                platform::menuPopup("&Indexing", {platform::menuItem("&Always Index", cmAlways, true),
                                                                  platform::menuItem("&Never Index", cmNever, true)}),
                                platform::menuItem("Sort Database", cmSortDatabase),
                            }),
        platform::menuPopup("&Help", {platform::menuItem("&About...", cmAbout)}),
    },
});

// Alt+O is listed twice; the first entry, cmOpen, wins over cmAbout.
const platform::AcceleratorTableRegistration frameAccelerators({
    frameMenuId,
    {{'O', FALT, cmOpen}, {VK_DELETE, FSHIFT, cmCut}, {'O', FALT, cmAbout}},
});

// Alt+H is the mnemonic of the "&Help" menu too.
constexpr int clashingTableId = frameMenuId + 1;
// Its only entry clashes with the "&Help" mnemonic, so the frame gives the key to the menu.
const platform::AcceleratorTableRegistration clashingAccelerators({clashingTableId, {{'H', FALT, cmOpen}}});

// The Plot button's id has no handler.
const platform::DialogResourceRegistration clientLayout(
    {clientDialogId, "Kestrova", 200, 100, {{101, ControlKind::PushButton, "Plot", 10, 10, 40, 14, 0}}});

class Client : public TDialog {
public:
    Client() : TDialog(nullptr, clientDialogId)
    {
        // Because the client handles cmOpen, the frame's own cmOpen handler never runs.
        onCommand(cmOpen, [this] { calls.push_back("client open"); });
        // Asked when the File popup opens; with sortable false the item is disabled and choosing
        // it fails.
        onCommandEnable(cmSortDatabase, [this](TCommandEnabler& ce) { ce.Enable(sortable); });
    }
    std::vector<std::string> calls;
    bool sortable = false;
};

class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        client = new Client;
        // The frame takes the client pointer and owns it from here on.
        frame = std::make_unique<TDecoratedFrame>(nullptr, "Kestrova", client);
        // The frame is sized to its client, so its client area is at least as wide as the
        // client's.
        frame->SetFlag(wfShrinkToClient);
        frame->onCommand(cmAbout, [this] { client->calls.push_back("frame about"); });
        frame->onCommand(cmOpen, [this] { client->calls.push_back("frame open"); });
        ASSERT_TRUE(frame->AssignMenu(frameMenuId));
        // The accelerator table is loaded from the same id as the menu.
        frame->SetAcceleratorTable(frameMenuId);
        ASSERT_TRUE(frame->Create());
    }
    Client* client = nullptr; // owned by the frame
    std::unique_ptr<TDecoratedFrame> frame;
};

} // namespace

TEST_F(Frame, TheClientDialogLivesInsideTheFrame)
{
    ASSERT_TRUE(client->IsWindow());
    EXPECT_EQ(client->GetParent(), frame.get());
    // The client's widget has the frame's widget as its top-level window.
    EXPECT_EQ(client->GetHandle()->window(), frame->GetHandle());
    EXPECT_GE(frame->GetClientRect().Width(), client->GetClientRect().Width());
}

TEST_F(Frame, MenuItemsAreReadAndMarkedByPositionAndByCommand)
{
    TMenu bar(frame->GetMenu());
    ASSERT_EQ(bar.GetMenuItemCount(), 2);
    EXPECT_EQ(bar.GetMenuString(1, MF_BYPOSITION), "&Help");
    TMenu file(bar.GetSubMenu(0));
    ASSERT_EQ(file.GetMenuItemCount(), 4);
    EXPECT_EQ(file.GetMenuItemID(0), UINT(cmOpen));
    // A separator has id 0, and a popup has no command id of its own.
    EXPECT_EQ(file.GetMenuItemID(1), 0u); // separator
    EXPECT_EQ(file.GetMenuItemID(2), MENU_ITEM_NONE); // popup
    EXPECT_EQ(TMenu(file.GetSubMenu(2)).GetMenuString(1, MF_BYPOSITION), "&Never Index");
    // A position past the end gives null.
    EXPECT_EQ(bar.GetSubMenu(5), nullptr);

    EXPECT_EQ(bar.GetMenuState(cmAlways, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    // CheckMenuItem returns the state before the change; an unknown id gives MENU_ITEM_NONE.
    EXPECT_EQ(bar.CheckMenuItem(cmAlways, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(bar.GetMenuState(cmAlways, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(bar.CheckMenuItem(99999, MF_BYCOMMAND | MF_CHECKED), MENU_ITEM_NONE);
    // EnableMenuItem also returns the previous state, and a grayed item cannot be chosen until it
    // is enabled again.
    EXPECT_EQ(bar.EnableMenuItem(cmAbout, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_FALSE(chooseMenuItem(*frame, cmAbout));
    bar.EnableMenuItem(cmAbout, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_TRUE(chooseMenuItem(*frame, cmAbout));
    // Choosing an item leaves its check mark to the program.
    EXPECT_TRUE(chooseMenuItem(*frame, cmNever));
    EXPECT_EQ(bar.GetMenuState(cmNever, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
}

TEST_F(Frame, CommandsReachTheClientFirstThenTheFrame)
{
    // cmOpen stops at the client; cmAbout, unhandled there, reaches the frame.
    EXPECT_TRUE(chooseMenuItem(*frame, cmOpen));
    EXPECT_TRUE(chooseMenuItem(*frame, cmAbout));
    EXPECT_EQ(client->calls, (std::vector<std::string>{"client open", "frame about"}));
}

TEST_F(Frame, CommandEnablersDecideWhenThePopupOpens)
{
    EXPECT_FALSE(chooseMenuItem(*frame, cmSortDatabase));
    client->sortable = true;
    EXPECT_TRUE(chooseMenuItem(*frame, cmSortDatabase));
}

TEST_F(Frame, AcceleratorsActWhereverTheFocusIsInTheFrame)
{
    // The same three key presses are tried with the focus on the frame and then on the client.
    for (TWindow* focus : {static_cast<TWindow*>(frame.get()), static_cast<TWindow*>(client)}) {
        client->calls.clear();
        focus->SetFocus();
        pressKey(*focus, 'O', FALT);         // the first matching entry wins
        pressKey(*focus, VK_DELETE, FSHIFT); // bound to a command nothing handles: taken all the same
        pressKey(*focus, 'O');               // no entry without Alt
        EXPECT_EQ(client->calls, std::vector<std::string>{"client open"});
    }
    // The frame itself takes no Tab stop of its own: there is nothing to show there.
    EXPECT_EQ(frame->GetHandle()->focusPolicy(), Qt::NoFocus);
}

TEST_F(Frame, AltWithAMenusMnemonicOpensTheMenuInsteadOfAnAccelerator)
{
    EXPECT_EQ(frame->acceleratorFor('O', FALT), cmOpen);
    // Loading another table replaces the one from SetUp.
    frame->SetAcceleratorTable(clashingTableId);
    EXPECT_EQ(frame->acceleratorFor('H', FALT), 0); // "&Help"
}

TEST_F(Frame, TheFrameClosesItselfWhenItsClientIsDestroyed)
{
    // Destroying the client queues the frame's close instead of closing within the destroying
    // handler.
    client->Destroy(IDCANCEL);
    EXPECT_TRUE(frame->IsWindow()); // after the destroying handler is done
    platform::pumpWaitingMessages();
    EXPECT_FALSE(frame->IsWindow());
}

TEST_F(Frame, TheTitleBarShowsOnlyTheButtonsOfTheStyleAndNoMaximizeWhereTheSizeIsFixed)
{
    // Every case has a title, a system menu and a close button; only the minimize, maximize and
    // thick-frame bits vary.
    constexpr UINT titled = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    struct Case {
        const char* name;
        UINT style;
        bool minimize, maximize, resizable;
    };
    const Case cases[] = {
        {"fixed, minimize box", titled | WS_MINIMIZEBOX, true, false, false},
        {"fixed, both boxes", titled | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true, false, false},
        {"sizing, both boxes", titled | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true, true, true},
        {"sizing, no boxes", titled | WS_THICKFRAME, false, false, true},
        {"fixed again, minimize box", titled | WS_MINIMIZEBOX, true, false, false},
    };
    // The cases run in order on one frame, so the last case checks that dropping the thick frame
    // removes maximize again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->SetStyle(c.style);
        QWidget* widget = frame->GetHandle();
        ASSERT_TRUE(widget->isVisible());
        // What the window system is told, not only what the widget keeps.
        const Qt::WindowFlags flags = widget->windowHandle()->flags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimize);
        EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.maximize);
        // A fixed size shows as equal minimum and maximum sizes.
        EXPECT_EQ(widget->minimumSize() != widget->maximumSize(), c.resizable);
    }
}

TEST(Screen, WidthIsThePlatformsUnlessATestSetsIt)
{
    EXPECT_EQ(platform::screenWidth(), 800); // the offscreen platform
    platform::UiTestHooks hooks;
    // The override holds while hooks is in scope.
    hooks.setScreenWidth(799);
    EXPECT_EQ(platform::screenWidth(), 799);
}

// A window the program hides for a while (the main frame during a database
// command) comes back without taking the keyboard from another application
// that took it meanwhile: Return there must not reach this window.
TEST(ShowWindow, AWindowShownAgainLeavesTheKeyboardWithAnotherApplication)
{
    kestrova::test::UiHarness harness;
    TWindow window(nullptr, "window");
    ASSERT_TRUE(window.Create());
    window.ShowWindow(SW_SHOW);
    window.GetHandle()->activateWindow();
    platform::pumpWaitingMessages(); // the window takes the keyboard
    ASSERT_TRUE(platform::applicationHasKeyboard());
    for (const bool elsewhere : {true, false}) {
        SCOPED_TRACE(elsewhere ? "another application has the keyboard" : "the program has it");
        // Tells the harness whether another application holds the keyboard when the window comes
        // back.
        harness.giveKeyboardElsewhere(elsewhere);
        window.ShowWindow(SW_HIDE);
        window.ShowWindow(SW_RESTORE);
        EXPECT_TRUE(window.IsWindowVisible());
        // The window comes back without activation exactly when the keyboard is elsewhere.
        EXPECT_EQ(window.GetHandle()->testAttribute(Qt::WA_ShowWithoutActivating), elsewhere);
        // What the window manager reads when it maps the window made already.
        EXPECT_EQ(window.GetHandle()->windowHandle()->property("_q_showWithoutActivating").toBool(), elsewhere);
    }
}

// So does another of the program's windows that the user turned to: a chart
// active while the main window comes back keeps the keyboard.
TEST(ShowWindow, AWindowShownAgainLeavesTheKeyboardWithAnotherActiveWindow)
{
    kestrova::test::UiHarness harness;
    TWindow window(nullptr, "window"), other(nullptr, "other");
    ASSERT_TRUE(window.Create());
    ASSERT_TRUE(other.Create());
    ASSERT_TRUE(kestrova::test::showActive(window));
    window.ShowWindow(SW_HIDE);
    ASSERT_TRUE(kestrova::test::showActive(other));
    // other is active when the window comes back, so it is shown without activating.
    window.ShowWindow(SW_RESTORE);
    EXPECT_TRUE(window.GetHandle()->testAttribute(Qt::WA_ShowWithoutActivating));

    // With the other window gone, nothing holds the keyboard: the window takes it.
    ASSERT_TRUE(kestrova::test::showActive(window));
    window.ShowWindow(SW_HIDE);
    // With both hidden nothing is active, so the restored window may take the keyboard.
    other.ShowWindow(SW_HIDE);
    window.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(window.GetHandle()->testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST(FileDialog, AnswersComeFromTheHarnessAndFiltersReadAsQtWritesThem)
{
    kestrova::test::UiHarness harness;
    // Answers are consumed in order: first a file name, then a cancel.
    harness.answerFileDialog("/data/quotes.txt");
    harness.cancelFileDialog();
    TOpenSaveDialog::TData data(OFN_CREATEPROMPT, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|", "/data/", "*");
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDOK);
    EXPECT_EQ(data.FileName, "/data/quotes.txt");
    // A cancel leaves Error at 0.
    EXPECT_EQ(TFileOpenDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(data.Error, 0);
    // Both dialogs open in the directory given in data, even after the first answer set FileName.
    EXPECT_EQ(harness.fileDialogDirectories(), (std::vector<std::string>{"/data/", "/data/"}));
    // Titled "Open" as the platform's open dialog is, unless told what it is for.
    harness.cancelFileDialog();
    EXPECT_EQ(TFileOpenDialog(nullptr, data, "Create Portfolio").Execute(), IDCANCEL);
    EXPECT_EQ(harness.fileDialogTitles(), (std::vector<std::string>{"Open", "Open", "Create Portfolio"}));

    // The pipe-separated pairs become Qt's ";;"-joined descriptions; the patterns and the trailing
    // pipe are dropped, and an empty filter stays empty.
    EXPECT_EQ(platform::qtFileFilter("Text Files (*.txt)|*.txt|All Files (*.*)|*.*|"),
              "Text Files (*.txt);;All Files (*.*)");
    EXPECT_EQ(platform::qtFileFilter("Databases (*.nxt)|*.nxt"), "Databases (*.nxt)");
    EXPECT_EQ(platform::qtFileFilter(""), "");
}

TEST(InputDialog, TheBufferTakesAtMostItsSizeLessOne)
{
    kestrova::test::UiHarness harness;
    harness.answerInputDialog("Breakout");
    harness.answerInputDialog(std::string(100, 'x'));
    harness.cancelInputDialog();
    std::string text;
    // With a buffer size of 80, at most 79 characters are kept, so the 100-character answer is cut
    // to 79.
    EXPECT_EQ(TInputDialog(nullptr, "Text Entry", "Please enter text:  ", text, 80).Execute(), IDOK);
    EXPECT_EQ(text, "Breakout");
    EXPECT_EQ(TInputDialog(nullptr, "Text Entry", "Please enter text:  ", text, 80).Execute(), IDOK);
    EXPECT_EQ(text, std::string(79, 'x'));
    // A cancel leaves the text as the last accepted answer.
    EXPECT_EQ(TInputDialog(nullptr, "Text Entry", "Please enter text:  ", text, 80).Execute(), IDCANCEL);
    EXPECT_EQ(text, std::string(79, 'x'));
    EXPECT_EQ(harness.inputPrompts().front(), "Please enter text:  ");
}

TEST(TApplicationRun, ShowsTheMainWindowAsToldAndEndsWhenItIsGone)
{
    TApplication* app = TApplication::instance();
    ASSERT_NE(app, nullptr);
    for (int cmdShow : {SW_SHOWNORMAL, SW_HIDE}) {
        auto* client = new Client;
        auto frame = std::make_unique<TDecoratedFrame>(nullptr, "Kestrova", client);
        // Run shows the main window according to nCmdShow and returns once it is gone.
        app->SetMainWindow(frame.get());
        app->nCmdShow = cmdShow;
        bool shown = false;
        // File > Exit destroys the client; the frame then closes and the loop ends.
        QTimer::singleShot(0, [&] {
            shown = frame->IsWindowVisible();
            client->Destroy(IDCANCEL);
        });
        EXPECT_EQ(app->Run(), 0);
        // Cleared before the unique_ptr deletes the frame at the end of the iteration.
        app->SetMainWindow(nullptr);
        EXPECT_EQ(shown, cmdShow != SW_HIDE);
        EXPECT_FALSE(frame->IsWindow());
    }
    // Restored so later tests in the process start with the default.
    app->nCmdShow = SW_SHOWNORMAL;
}
