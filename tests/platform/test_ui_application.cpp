/*
 * Checks the application object and the key-state tracking built on Qt. Number parsing and
 * printing must stay in the C locale, which is tested by running this same binary again under a
 * decimal-comma locale with only the locale test selected. Other tests check that waiting events
 * are pumped, which event dispatcher and dialog settings are in force, that key events update
 * GetKeyState and GetAsyncKeyState, and that an ownerless message box leaves other windows
 * working. Key events go straight to widgets through sendKey, so each state change has already
 * happened when the next check runs.
 */
#include "platform/base/keystate.h"
#include "platform/base/uiservices.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "tests/support/uidriver.h"
#include "tests/support/boundedwait.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// The POSIX process environment: a null-terminated array of "NAME=value" strings, copied below so
// the child process inherits all of it plus one extra variable.
extern char** environ;

namespace {

// An installed locale that writes numbers with a decimal comma, or "".
std::string decimalCommaLocale()
{
    // Candidates are tried in order and the first one installed whose decimal separator is a comma
    // is returned, so the result depends on which locales the machine has.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "es_ES.UTF-8",
                             "it_IT.UTF-8", "ru_RU.UTF-8", "de_DE", "fr_FR"}) {
        // With LC_NUMERIC_MASK and a null base, newlocale builds a locale object for the numeric
        // category only, leaving the process locale untouched; it returns null when the name is
        // not installed, and that candidate is skipped.
        locale_t loc = newlocale(LC_NUMERIC_MASK, name, nullptr);
        if (!loc)
            continue;
        // The radix string is copied into a std::string before freelocale, because the pointer
        // nl_langinfo_l returns must not be used once its locale is freed.
        bool comma = std::string(nl_langinfo_l(RADIXCHAR, loc)) == ",";
        freelocale(loc);
        if (comma)
            return name;
    }
    // An empty name tells the caller that no candidate qualified; the spawning test then skips
    // instead of failing.
    return {};
}

// Builds a key event with no modifiers and no text. sendEvent delivers it synchronously to the
// target, so the key tracker has seen it before the call returns.
void sendKey(QWidget* target, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Runs in every start of the program; the test below starts the program again
// under a decimal-comma locale with only this test.
TEST(TApplicationLocale, NumbersAreReadAndWrittenInTheCLocale)
{
    // strtod and snprintf both read LC_NUMERIC, so parsing "2.5" as 2.5 and printing 2.5 as "2.5"
    // confirm that the decimal point is a period.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");
    // The variable is set only when the spawning test below starts this process. LC_MONETARY must
    // then equal that locale, which shows the user's locale was taken for the other categories
    // while numbers stayed in C.
    if (const char* locale = std::getenv("KESTROVA_TEST_LOCALE")) {
        EXPECT_STREQ(std::setlocale(LC_MONETARY, nullptr), locale) << "the application took the user's locale";
    }
}

TEST(TApplication, KeepsTheCNumericLocaleUnderADecimalCommaLocale)
{
    std::string locale = decimalCommaLocale();
    if (locale.empty())
        GTEST_SKIP() << "no decimal-comma locale is installed";
    // envp is filled only after env has stopped growing: a later push_back could move the strings
    // and leave the collected data() pointers dangling.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("KESTROVA_TEST_LOCALE=" + locale);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // On Linux, /proc/self/exe names the running test binary, so the child is this same program;
    // the filter limits it to the TApplicationLocale tests.
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=TApplicationLocale.*";
    char* argv[] = {program.data(), filter.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns 0 on success and an error number otherwise; the child gets the copied
    // environment plus the locale variable.
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    // endsWithin must report that the child finished and fill status; only then are the exit
    // checks meaningful.
    ASSERT_TRUE(kestrova::test::endsWithin(pid, status));
    // WIFEXITED rules out death by a signal. An exit status of 0 means every child test passed,
    // including the LC_MONETARY check.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(TApplication, InstallsTheQtServicesAndPumpsWaitingEvents)
{
    ASSERT_NE(TApplication::instance(), nullptr);
    EXPECT_EQ(TApplication::instance()->GetName(), "Kestrova");
    kestrova::test::UiHarness harness;
    bool ran = false;
    // A zero-delay single-shot timer is only queued. ran becomes true only if PumpWaitingMessages
    // processes pending events, and the harness must count exactly one pump.
    QTimer::singleShot(0, [&] { ran = true; });
    TApplication::instance()->PumpWaitingMessages();
    EXPECT_TRUE(ran);
    EXPECT_EQ(harness.pumpCount(), 1);
}

TEST(TApplication, RunsQtsOwnEventLoopAndDialogsWithoutPassingTheChoiceOn)
{
    ASSERT_NE(QAbstractEventDispatcher::instance(), nullptr);
    // The GLib-based dispatcher must not be in use; on failure the actual dispatcher's class name
    // is printed.
    EXPECT_FALSE(QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"))
        << QAbstractEventDispatcher::instance()->metaObject()->className();
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    // The choice must not be made through QT_NO_GLIB, since, as the message says, programs the
    // application starts would inherit that variable.
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_NO_GLIB")) << "programs the application starts inherit the choice";
}

TEST(KeyTracker, KeyEventsFeedTheKeyStateAndRepeatsAreNoNewPress)
{
    TWindow window(nullptr, "keys");
    ASSERT_TRUE(window.Create());
    QWidget* widget = window.GetHandle();
    sendKey(widget, QEvent::KeyPress, Qt::Key_F4, false);
    EXPECT_LT(GetKeyState(VK_F4), 0);
    // Qt reports an auto-repeat as a release and press pair with autoRepeat set; neither may clear
    // the held state, so GetKeyState stays negative.
    sendKey(widget, QEvent::KeyRelease, Qt::Key_F4, true); // auto-repeat: still held
    sendKey(widget, QEvent::KeyPress, Qt::Key_F4, true);
    EXPECT_LT(GetKeyState(VK_F4), 0);
    sendKey(widget, QEvent::KeyRelease, Qt::Key_F4, false);
    // Only a non-repeat release clears the state: a negative value means held, zero or more means
    // released.
    EXPECT_GE(GetKeyState(VK_F4), 0);
    sendKey(widget, QEvent::KeyPress, Qt::Key_Return, false);
    EXPECT_LT(GetAsyncKeyState(VK_RETURN), 0);
    sendKey(widget, QEvent::KeyRelease, Qt::Key_Return, false);
    EXPECT_GE(GetAsyncKeyState(VK_RETURN), 0);

    sendKey(widget, QEvent::KeyPress, Qt::Key_F4, false);
    // Deactivating the application counts every held key as released, because its real release may
    // go to another application and never arrive here.
    QEvent away(QEvent::ApplicationDeactivate); // released elsewhere, never seen
    QApplication::sendEvent(qApp, &away);
    EXPECT_GE(GetKeyState(VK_F4), 0);
}

TEST(KeyTracker, KeysPressedBeforeAnotherWindowTakesTheKeyboardCountAsReleased)
{
    TWindow dialog(nullptr, "file dialog");
    TWindow main(nullptr, "main");
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(main.Create());
    // Enter accepts the dialog; its release finds no window and is never seen.
    sendKey(dialog.GetHandle(), QEvent::KeyPress, Qt::Key_Shift, false);
    sendKey(dialog.GetHandle(), QEvent::KeyPress, Qt::Key_Return, false);
    // Activating the main window clears Return, which was pressed in the dialog, but leaves Shift
    // held; a later repeated Return press in the main window counts as held again.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(main.GetHandle(), &activate);
    EXPECT_GE(GetKeyState(VK_RETURN), 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0); // held while clicking into the window
    sendKey(main.GetHandle(), QEvent::KeyPress, Qt::Key_Return, true); // still held: it repeats
    EXPECT_LT(GetKeyState(VK_RETURN), 0);
    sendKey(main.GetHandle(), QEvent::KeyRelease, Qt::Key_Return, false);
    sendKey(main.GetHandle(), QEvent::KeyRelease, Qt::Key_Shift, false);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST(QtMessageBox, AnOwnerlessBoxLeavesTheOtherWindowsUsable)
{
    TWindow other(nullptr, "other");
    int otherCommands = 0;
    // Counts the commands with id 77 that reach the other window while the message box is open.
    other.onCommand(77, [&] { ++otherCommands; });
    ASSERT_TRUE(other.Create());

    bool blocked = true;
    // The timer fires inside the message box's own event loop. It records whether any
    // application-modal widget exists, dispatches command 77 to the other window, and then clicks
    // No on every visible QMessageBox so that the box returns.
    QTimer::singleShot(0, [&] {
        blocked = QApplication::activeModalWidget() != nullptr;
        other.dispatchCommand({77, 0, nullptr});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->button(QMessageBox::No)->click();
    });
    // Blocks until the timer clicks No, so the answer must be IDNO.
    int answer = platform::uiBackend().messageBox(nullptr, "Read Index? (Faster Updates)", "Indexing Option", MB_YESNO);
    EXPECT_EQ(answer, IDNO);
    // With no active modal widget and the command delivered once, the ownerless box did not block
    // the other window.
    EXPECT_FALSE(blocked);
    EXPECT_EQ(otherCommands, 1);
}
