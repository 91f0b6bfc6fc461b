// Under a real window manager (openbox on a private X display,
// tests/support/underwindowmanager.sh), with another X client holding the
// keyboard: an import (Update from File, Portfolio Update) hides the main
// window and shows it again at its end, and neither it nor the progress
// window shown meanwhile takes the keyboard from that client.

#include "tests/app/appfixture.h"
#include "tests/app/windowmanager/systeminput.h"

#include "download/downloaddialog.h"
#include "download/portfolioupdate.h"
#include "platform/base/sockettesthooks.h"
#include "resources/commandids.h"
#include "tests/support/boundedwait.h"
#include "tests/support/testserver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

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
        ASSERT_TRUE(eventually(
            [&] {
                QApplication::processEvents();
                return managedAndShown(*frame->GetHandle());
            },
            windowManagerBound))
            << "the main window was never shown again";
        // A window that takes the keyboard gets it as the window manager maps
        // it, well within the time watched here.
        const auto watchedUntil = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < watchedUntil) {
            QApplication::processEvents();
            ASSERT_EQ(windowSystem.activeWindow(), other.window()) << "the keyboard was taken";
        }
        EXPECT_NE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

} // namespace
