// Under a real window manager (openbox on a private X display,
// tests/support/underwindowmanager.sh), with another X client holding the
// keyboard: an import (Update from File, Portfolio Update) hides the main
// window and shows it again at its end, and neither it nor the progress
// window shown meanwhile takes the keyboard from that client, nor from one
// the user switches to moments after choosing the file, while the program
// has yet to hear of it.

#include "tests/app/appfixture.h"
#include "tests/app/windowmanager/systeminput.h"

#include "download/downloaddialog.h"
#include "download/portfolioupdate.h"
#include "platform/base/sockettesthooks.h"
#include "resources/commandids.h"
#include "tests/support/boundedwait.h"
#include "tests/support/testserver.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using kestrova::test::chooseMenuItem;
using kestrova::test::click;
using kestrova::test::eventually;
using kestrova::test::TestServer;

// Far beyond the moment the window manager takes to map, frame or focus a window.
constexpr auto windowManagerBound = 10s;

QString xprop(const QStringList& arguments)
{
    QProcess process;
    process.start("xprop", arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool managedAndShown(const QWidget& window)
{
    return xprop({"-id", QString::number(window.winId()), "WM_STATE"}).contains("Normal");
}

// Another X client, given the keyboard as the user gives it by a click.
class otherClient {
public:
    otherClient()
    {
        process_.start("xmessage", {"-name", "kestrovaOther", "another application"});
    }
    ~otherClient()
    {
        process_.kill();
        process_.waitForFinished();
    }
    otherClient(const otherClient&) = delete;
    otherClient& operator=(const otherClient&) = delete;

    // Waits until it has the keyboard and the program knows it has not.
    ::testing::AssertionResult holdsTheKeyboard(kestrova::test::SystemInput& windowSystem)
    {
        const bool holds = eventually(
            [&] {
                QApplication::processEvents();
                const WId active = windowSystem.activeWindow();
                if (active == 0 || !xprop({"-id", QString::number(active), "WM_CLASS"}).contains("kestrovaOther"))
                    return false;
                window_ = active;
                return QGuiApplication::applicationState() != Qt::ApplicationActive;
            },
            windowManagerBound);
        return holds ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "it never got the keyboard";
    }
    WId window() const { return window_; }

private:
    QProcess process_;
    WId window_ = 0;
};

class ReshowUnderWindowManager : public MainDialogTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(windowSystem.ready()) << "no display with the XTEST extension";
        writeStandardFolder();
        writeFile("more.txt", {"20250106,AAA,40.00,41.00,39.00,40.50,5000"});
        writeFile("filters.txt", {"qcsv", "qcsv,1,0,2,3,4,5,6, ,comma,yyyymmdd"});
        writeFile("sources.txt", {"Quotes", "Quotes,qcsv,http://localhost/q?s=(sym+)"});
        server = std::make_unique<TestServer>([](const std::string& request, int) {
            std::string body;
            for (const std::string& symbol : kestrova::test::requestedSymbols(request))
                body += symbol + ",20250102,30,31,29,30.5,4000\r\n";
            return kestrova::test::page(kestrova::test::httpReply(body));
        });
        hooks.redirectPort80(server->port());
        start();
    }

    // The main window is shown again and the other program keeps the
    // keyboard: whatever the program still asks of the window manager comes
    // well within the time watched.
    ::testing::AssertionResult mainWindowBackBesideTheKeyboardOf(WId other)
    {
        const bool shown = eventually(
            [&] {
                QApplication::processEvents();
                return managedAndShown(*frame->GetHandle());
            },
            windowManagerBound);
        if (!shown)
            return ::testing::AssertionFailure() << "the main window was never shown again";
        const bool left = eventually(
            [&] {
                QApplication::processEvents();
                return windowSystem.activeWindow() == other &&
                       QGuiApplication::applicationState() != Qt::ApplicationActive;
            },
            windowManagerBound);
        const auto watchedUntil = std::chrono::steady_clock::now() + 3s;
        while (left && std::chrono::steady_clock::now() < watchedUntil) {
            QApplication::processEvents();
            if (windowSystem.activeWindow() != other)
                break;
        }
        if (!left || windowSystem.activeWindow() != other)
            return ::testing::AssertionFailure() << "the keyboard was taken from the other program";
        return ::testing::AssertionSuccess();
    }

    kestrova::test::SystemInput windowSystem;
    platform::SocketTestHooks hooks;
    std::unique_ptr<TestServer> server;
};

TEST_F(ReshowUnderWindowManager, AnImportLeavesTheKeyboardWithTheClientThatHoldsIt)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Update from File",
         [&] {
             harness.answerFileDialog(dir.file("more.txt"));
             ASSERT_TRUE(chooseMenuItem(*frame, cmd::updateFromFile));
         }},
        {"Portfolio Update",
         [&] {
             harness.scriptDialog(TPortfolioUpdateWin::resourceId, [](TWindow& d) {
                 EXPECT_TRUE(click(d, 101)); // Update
                 return d.IsWindow() ? IDCANCEL : dynamic_cast<TDownloadDialog&>(d).endResult();
             });
             ASSERT_TRUE(click(*dialog, mainctl::update));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kestrova::test::showActive(*frame));
        otherClient other;
        ASSERT_TRUE(other.holdsTheKeyboard(windowSystem));
        c.run();
        ASSERT_TRUE(frame->IsWindowVisible());
        EXPECT_TRUE(mainWindowBackBesideTheKeyboardOf(other.window()));
    }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

// The user's hand, apart from the program: it presses Enter in the window
// that has the keyboard, then after a moment switches to another program, as
// a taskbar does, whatever the program is doing meanwhile.
class enterThenSwitch {
public:
    enterThenSwitch(WId switchTo, std::chrono::milliseconds after)
        : hand_([this, switchTo, after] {
              kestrova::test::SystemInput user;
              user.tapKey(kestrova::test::SystemInput::Key::enter);
              std::this_thread::sleep_for(after);
              user.activate(switchTo);
              switched_ = true;
          })
    {
    }
    ~enterThenSwitch() { hand_.join(); }
    // Whether the switch has reached the X server.
    bool switched() const { return switched_; }
    enterThenSwitch(const enterThenSwitch&) = delete;
    enterThenSwitch& operator=(const enterThenSwitch&) = delete;

private:
    std::atomic<bool> switched_ = false;
    std::thread hand_;
};

TEST_F(ReshowUnderWindowManager, SwitchingAwayJustAfterChoosingTheFileLeavesTheKeyboardWithTheOtherProgram)
{
    harness.showFileDialogs();
    otherClient other;
    ASSERT_TRUE(other.holdsTheKeyboard(windowSystem));
    const WId mainWindow = frame->GetHandle()->winId();
    int day = 6;
    for (const auto after : {100ms, 200ms, 300ms, 400ms, 500ms}) {
        SCOPED_TRACE("switched " + std::to_string(after.count()) + " ms after Enter");
        const std::string quotes = "day" + std::to_string(++day) + ".txt";
        writeFile(quotes, {"202501" + std::to_string(day + 10) + ",AAA,40.00,41.00,39.00,40.50,5000"});
        ASSERT_TRUE(kestrova::test::showActive(*frame));
        ASSERT_TRUE(eventually(
            [&] {
                QApplication::processEvents();
                return windowSystem.activeWindow() == mainWindow;
            },
            windowManagerBound))
            << "the main window never had the keyboard";

        // Once the file dialog has the keyboard, the user names the file and
        // presses Enter, then switches away.
        std::unique_ptr<enterThenSwitch> hand;
        QTimer::singleShot(0, [&] {
            QFileDialog* files = nullptr;
            const bool shown = eventually(
                [&] {
                    QApplication::processEvents();
                    files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    // The window manager gives the keyboard first; Qt moves
                    // its focus into the dialog once it has read of it.
                    return files && windowSystem.activeWindow() == files->winId() && files->isActiveWindow();
                },
                windowManagerBound);
            if (!shown) {
                ADD_FAILURE() << "the file dialog never had the keyboard";
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            // The name typed in the dialog's file name box, which has the keyboard.
            auto* name = files->findChild<QLineEdit*>("fileNameEdit");
            if (!name || !name->hasFocus()) {
                ADD_FAILURE() << "the file name box does not have the keyboard";
                files->close();
                return;
            }
            name->setText(QString::fromStdString(dir.file(quotes)));
            // The import is busy, reading no window-system event, until the
            // user has switched and the window manager has given the other
            // program the keyboard: the program hears of the switch only as
            // the main window comes back. The other program may hold it a
            // moment before the switch as well, while the window manager
            // hands the keyboard from the main window to the wait window.
            harness.atPump(1, [&] {
                EXPECT_TRUE(eventually(
                    [&] { return hand->switched() && windowSystem.activeWindow() == other.window(); },
                    windowManagerBound))
                    << "the other program never got the keyboard";
            });
            hand = std::make_unique<enterThenSwitch>(other.window(), after);
        });
        ASSERT_TRUE(chooseMenuItem(*frame, cmd::updateFromFile));
        ASSERT_TRUE(hand) << "the command ran no file dialog";
        hand.reset(); // the switch has been asked for

        ASSERT_TRUE(mainWindowBackBesideTheKeyboardOf(other.window()));
    }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

} // namespace
