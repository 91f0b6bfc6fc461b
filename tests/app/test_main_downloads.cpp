// Portfolio Update and Get History from the main dialog, end to end: the
// download dialog against a loopback HTTP/1.0 server, then the import into the
// open database; a failed or cancelled download imports nothing, not even the
// quote file an earlier download left behind; the guard holds meanwhile; a
// window the user turned to meanwhile keeps the keyboard through the import.

#include "tests/app/appfixture.h"

#include "database/historicaldatabase.h"
#include "database/waitwin.h"
#include "database/ticker.h"
#include "download/gethistory.h"
#include "download/portfolioupdate.h"
#include "platform/base/menuresource.h"
#include "platform/base/sockettesthooks.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/progressview.h"
#include "resources/commandids.h"
#include "tests/support/testserver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>

namespace {

using kestrova::test::chooseMenuItem;
using kestrova::test::click;
using kestrova::test::control;
using kestrova::test::controlWidget;
using kestrova::test::httpReply;
using kestrova::test::page;
using kestrova::test::Reply;
using kestrova::test::requestedSymbols;
using kestrova::test::TestServer;
using Lines = std::vector<std::string>;

constexpr int updateButton = 101, sourceBox = 102, historyTicker = 109, historyFrom = 110, historyTo = 111;

// Current quotes of 2025-01-02 for every symbol a request names.
Reply currentQuotes(const std::string& request, int)
{
    std::string body;
    for (const std::string& symbol : requestedSymbols(request))
        body += symbol + ",20250102,30,31,29,30.5,4000\r\n";
    return page(httpReply(body));
}

// Two days of history, without a symbol column.
Reply history(const std::string&, int)
{
    return page(httpReply("Date,Open,High,Low,Close,Volume\n20250102,30,31,29,30.5,4000\n"
                          "20250103,31,32,30,31.5,4100\n"));
}

enum class Download { portfolioUpdate, getHistory };

class MainDownloadTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        writeFile("filters.txt", {"qcsv", "qcsv,1,0,2,3,4,5,6, ,comma,yyyymmdd", "hcsv,0, ,1,2,3,4,5, ,comma,yyyymmdd",
                                  "nodate, ,0,2,3,4,5,6, ,comma,yyyymmdd"});
        writeFile("sources.txt", {"Quotes", "Quotes,qcsv,http://localhost/q?s=(sym+)",
                                  "Undated,nodate,http://localhost/q?s=(sym+)"});
        writeFile("hsources.txt", {"Hist", "Hist,hcsv,http://localhost/h?t=(s)&a=(fmm)&b=(fdd)&c=(fyyyy)&d=(tm)&e=(td)&f=(tyy)",
                                   "Undated,nodate,http://localhost/h?t=(s)"});
        hooks.setTimeouts({2000, 2000, 2000});
        start();
    }

    void serve(TestServer::Responder respond)
    {
        server = std::make_unique<TestServer>(std::move(respond));
        hooks.redirectPort80(server->port());
    }
    Lines requests() const { return server ? server->requests() : Lines{}; }
    std::vector<std::int32_t> datesOf(const std::string& symbol)
    {
        Ticker ticker;
        dialog->openedDatabase()->getTicker(ticker, symbol);
        return ticker.date;
    }

    // Starts the download from the main dialog; inside its dialog the user
    // picks the source (empty: the current one), types the history's ticker
    // and dates, and ends it as `act` says.
    void runDownload(Download which, const std::string& source, std::function<void(TWindow&)> act)
    {
        const int id = which == Download::portfolioUpdate ? TPortfolioUpdateWin::resourceId : TGetHistoryWin::resourceId;
        const std::string ticker = historySymbol;
        harness.scriptDialog(id, [=](TWindow& d) {
            if (!source.empty()) {
                auto& sources = control<TComboBox>(d, sourceBox);
                EXPECT_TRUE(kestrova::test::pickItem(d, sourceBox, sources.FindExactString(source, -1)));
            }
            if (which == Download::getHistory) {
                EXPECT_TRUE(kestrova::test::typeText(d, historyTicker, ticker));
                EXPECT_TRUE(kestrova::test::typeText(d, historyFrom, "250102"));
                EXPECT_TRUE(kestrova::test::typeText(d, historyTo, "250103"));
            }
            act(d);
            return d.IsWindow() ? IDCANCEL : dynamic_cast<TDownloadDialog&>(d).endResult();
        });
        if (which == Download::portfolioUpdate)
            ASSERT_TRUE(click(*dialog, mainctl::update));
        else
            ASSERT_TRUE(chooseMenuItem(*frame, cmd::getHistory));
    }
    static void pressUpdate(TWindow& d) { click(d, updateButton); }

    platform::SocketTestHooks hooks;
    std::unique_ptr<TestServer> server;
    std::string historySymbol = "aaa"; // typed into Get History's ticker box
};

TEST_F(MainDownloadTest, PortfolioUpdateImportsTheQuotesOfTheTickerListAndTheTypedSymbol)
{
    serve(currentQuotes);
    typeInto(mainctl::ticker, "CCC");
    runDownload(Download::portfolioUpdate, "", pressUpdate);
    // One batch: the list's symbols, then the typed one, last first.
    EXPECT_EQ(requests(), Lines{"GET /q?s=CCC+BBB+AAA HTTP/1.0\n\n"});
    for (const std::string symbol : {"AAA", "BBB"}) {
        const auto dates = datesOf(symbol);
        ASSERT_EQ(dates.size(), static_cast<std::size_t>(fixtureBars + 1));
        EXPECT_EQ(dates.back(), 20250102);
    }
    EXPECT_EQ(datesOf("CCC"), (std::vector<std::int32_t>{20250102}));
    EXPECT_FALSE(dialog->computing());
    EXPECT_TRUE(harness.messageBoxes().empty());
}

TEST_F(MainDownloadTest, GetHistoryImportsTheDownloadedHistory)
{
    serve(history);
    runDownload(Download::getHistory, "", pressUpdate);
    EXPECT_EQ(requests(), Lines{"GET /h?t=aaa&a=01&b=02&c=2025&d=1&e=3&f=25 HTTP/1.0\n\n"});
    const auto dates = datesOf("AAA");
    ASSERT_EQ(dates.size(), static_cast<std::size_t>(fixtureBars + 2));
    EXPECT_EQ(std::vector<std::int32_t>(dates.end() - 3, dates.end()),
              (std::vector<std::int32_t>{20241231, 20250102, 20250103}));
    Ticker aaa;
    dialog->openedDatabase()->getTicker(aaa, "AAA");
    EXPECT_EQ(aaa.close.back(), 31.5);
    EXPECT_TRUE(harness.messageBoxes().empty());
}

// A symbol longer than five letters is typed, sent and stored whole by both downloads.
TEST_F(MainDownloadTest, ASixLetterSymbolIsSentAndStoredWhole)
{
    serve(currentQuotes);
    typeInto(mainctl::ticker, "YANKEE");
    runDownload(Download::portfolioUpdate, "", pressUpdate);
    EXPECT_EQ(requests(), Lines{"GET /q?s=YANKEE+BBB+AAA HTTP/1.0\n\n"});
    EXPECT_EQ(datesOf("YANKEE"), (std::vector<std::int32_t>{20250102}));

    serve(history);
    historySymbol = "ZEPHYR";
    runDownload(Download::getHistory, "", pressUpdate);
    EXPECT_EQ(requests(), Lines{"GET /h?t=ZEPHYR&a=01&b=02&c=2025&d=1&e=3&f=25 HTTP/1.0\n\n"});
    EXPECT_EQ(datesOf("ZEPHYR"), (std::vector<std::int32_t>{20250102, 20250103}));
    EXPECT_TRUE(harness.messageBoxes().empty());
    // Nothing went in under the first five letters.
    for (const std::string cut : {"YANKE", "ZEPHY"}) {
        harness.answerMessageBox(IDOK);
        EXPECT_TRUE(datesOf(cut).empty());
        EXPECT_EQ(harness.messageBoxes().back().text, "No records found.");
    }
}

// Symbols of 6, 14, 20 and 35 characters (35: the most the boxes take), on
// pages of real prices: a line longer than the 53 characters a stored quote
// line holds is not stored, and the user is told how many and of which
// symbol; a download with nothing that can be stored imports nothing.
TEST_F(MainDownloadTest, ConvertedLinesTooLongToStoreAreToldBySymbol)
{
    const auto row = [](const std::string& symbol, const char* date) {
        return std::string(date) + "," + symbol + ",35.6,36.1,35.2,35.9,12345";
    };
    const std::string rule = "longer than the 53 characters a stored quote line holds (date, symbol, prices and volume).";
    for (const std::size_t length : {6u, 14u, 20u, 35u}) {
        const std::string symbol = std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ").substr(0, length);
        const bool fits = length <= 14;
        ASSERT_EQ(row(symbol, "20250102").size() <= 53, fits);
        SCOPED_TRACE(symbol);

        const auto boxes = harness.messageBoxes().size();
        if (!fits)
            harness.answerMessageBox(IDOK);
        serve([&](const std::string& request, int) {
            std::string body;
            for (const std::string& requested : requestedSymbols(request))
                body += requested + ",20250102,35.6,36.1,35.2,35.9,12345\r\n";
            return page(httpReply(body));
        });
        typeInto(mainctl::ticker, symbol);
        runDownload(Download::portfolioUpdate, "", pressUpdate);
        std::set<std::string> stored = dialog->openedDatabase()->symbols();
        EXPECT_EQ(stored.count(symbol), fits ? 1u : 0u);
        EXPECT_EQ(datesOf("AAA").back(), 20250102); // the others are stored all the same
        ASSERT_EQ(harness.messageBoxes().size(), boxes + (fits ? 0 : 1));
        if (!fits) {
            EXPECT_EQ(harness.messageBoxes().back().caption + ": " + harness.messageBoxes().back().text,
                      "Data Error: 1 line of the 3 converted from the download cannot be stored: it is " + rule +
                          " The others are imported.\n" + symbol + ": 1 line too long");
        }

        if (!fits)
            harness.answerMessageBox(IDOK);
        serve([&](const std::string&, int) {
            return page(httpReply("Date,Open,High,Low,Close,Volume\n" + row("", "20250103").erase(8, 1) + "\n" +
                                  row("", "20250106").erase(8, 1) + "\n"));
        });
        historySymbol = symbol;
        runDownload(Download::getHistory, "", pressUpdate);
        stored = dialog->openedDatabase()->symbols();
        EXPECT_EQ(stored.count(symbol), fits ? 1u : 0u);
        if (fits) {
            EXPECT_EQ(datesOf(symbol), (std::vector<std::int32_t>{20250102, 20250103, 20250106}));
        }
        ASSERT_EQ(harness.messageBoxes().size(), boxes + (fits ? 0 : 2));
        if (!fits) {
            EXPECT_EQ(harness.messageBoxes().back().caption + ": " + harness.messageBoxes().back().text,
                      "Data Error: None of the 2 lines converted from the download can be stored: each is " + rule +
                          " Nothing was imported.\n" + symbol + ": 2 lines too long");
        }
        EXPECT_FALSE(dialog->computing());
        server.reset();
    }
}

// The quote files an earlier download left behind hold a bar of 2025-01-10:
// a download that does not end with OK must not bring it in.
TEST_F(MainDownloadTest, ADownloadThatFailsOrIsCancelledImportsNothing)
{
    struct Case {
        const char* name;
        Download which;
        const char* source;
        bool serverUp;
        bool cancel;
        const char* message; // "caption: text", or "" for none
    };
    const Case cases[] = {
        {"update, server down", Download::portfolioUpdate, "", false, false,
         "Update Client Error: Sorry, the connection could not be made.\nNo connection to \"localhost\" was made."},
        {"update, filter without a date", Download::portfolioUpdate, "Undated", true, false,
         "Filter Error: The filter has no date column."},
        {"update, cancelled", Download::portfolioUpdate, "", true, true, ""},
        {"history, server down", Download::getHistory, "", false, false,
         "Update Client Error: Sorry, the connection could not be made.\nNo connection to \"localhost\" was made."},
        {"history, filter without a date", Download::getHistory, "Undated", true, false,
         "Filter Error: The filter has no date column."},
        {"history, cancelled", Download::getHistory, "", true, true, ""},
    };
    writeFile("portupd.txt", {"20250110,AAA,1,2,1,1.5,100"});
    writeFile("history.txt", {"20250110,AAA,1,2,1,1.5,100"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.serverUp)
            serve(c.which == Download::portfolioUpdate ? TestServer::Responder(currentQuotes) : history);
        else
            hooks.redirectPort80(kestrova::test::closedPort());
        const auto boxes = harness.messageBoxes().size();
        if (*c.message)
            harness.answerMessageBox(IDOK);
        runDownload(c.which, c.source, [&](TWindow& d) { click(d, c.cancel ? IDCANCEL : updateButton); });
        EXPECT_EQ(datesOf("AAA").back(), 20241231);
        ASSERT_EQ(harness.messageBoxes().size(), boxes + (*c.message ? 1 : 0));
        if (*c.message) {
            const auto& box = harness.messageBoxes().back();
            EXPECT_EQ(box.caption + ": " + box.text, c.message);
        }
        EXPECT_FALSE(dialog->computing());
        server.reset();
    }
}

// A server that trickles its reply one byte a second, each byte well within
// the per-step time-out: the whole exchange's deadline gives it up long
// before the reply's end, or the download dialog's Cancel does at the wait's
// next look, and nothing is imported.
TEST_F(MainDownloadTest, ATricklingServerIsGivenUpAtTheDeadlineOrOnCancelAndNothingIsImported)
{
    writeFile("portupd.txt", {"20250110,AAA,1,2,1,1.5,100"});
    writeFile("history.txt", {"20250110,AAA,1,2,1,1.5,100"});
    for (const Download which : {Download::portfolioUpdate, Download::getHistory}) {
        for (const bool cancel : {false, true}) {
            SCOPED_TRACE(std::string(which == Download::portfolioUpdate ? "update" : "history") +
                         (cancel ? ", Cancel" : ", deadline"));
            // The reply takes over a minute; only the deadline or the Cancel can end it first.
            hooks.setTimeouts({2000, 2000, 60000, cancel ? 60000 : 1000});
            serve([](const std::string& request, int index) {
                Reply reply = request.find("/h?") != std::string::npos ? history(request, index)
                                                                        : currentQuotes(request, index);
                reply.kind = Reply::Kind::Trickle;
                return reply;
            });
            const auto boxes = harness.messageBoxes().size();
            if (!cancel)
                harness.answerMessageBox(IDOK);
            int cancelledAtPump = 0;
            runDownload(which, "", [&](TWindow& d) {
                // Cancel once the server holds the request (a busy machine may
                // take many pumps to get it there), so the request is counted.
                std::function<void()> cancelOnceAsked = [&] {
                    if (requests().empty()) {
                        harness.atPump(1, cancelOnceAsked);
                        return;
                    }
                    cancelledAtPump = harness.pumpCount();
                    click(d, IDCANCEL);
                };
                if (cancel)
                    harness.atPump(10, cancelOnceAsked);
                click(d, updateButton);
            });
            if (cancel) {
                ASSERT_GT(cancelledAtPump, 0);
                EXPECT_LE(harness.pumpCount() - cancelledAtPump, 5) << "the wait went on after the Cancel";
            }
            EXPECT_EQ(requests().size(), 1u);
            EXPECT_EQ(datesOf("AAA").back(), 20241231);
            ASSERT_EQ(harness.messageBoxes().size(), boxes + (cancel ? 0 : 1));
            if (!cancel) {
                EXPECT_EQ(harness.messageBoxes().back().text,
                          "Sorry, the connection could not be made.\nNo whole reply came from \"localhost\".");
            }
            EXPECT_FALSE(dialog->computing());
            server.reset();
        }
    }
}

// While the exchange waits, only the download dialog takes the user's input:
// its Escape and close box stop the download at the wait's next look, and
// what the user does to the main window or a chart meanwhile (as events) is
// dropped, a close carried out once the command has returned.
TEST_F(MainDownloadTest, DuringTheExchangeOnlyTheDownloadDialogTakesInput)
{
    enum class Act { dialogEscape, dialogCloseBox, closeChart, escapeInMainWindow, plot, menuCommand, closeMainWindow };
    const std::pair<Act, const char*> acts[] = {
        {Act::dialogEscape, "Escape in the download dialog"},
        {Act::dialogCloseBox, "the download dialog's close box"},
        {Act::closeChart, "close the chart"},
        {Act::escapeInMainWindow, "Escape in the main window (Exit)"},
        {Act::plot, "Plot"},
        {Act::menuCommand, "Alt+U (Update from File)"},
        {Act::closeMainWindow, "close the main window"},
    };
    hooks.setTimeouts({2000, 2000, 60000, 60000}); // only a stop ends the exchange
    serve([](const std::string& request, int index) {
        Reply reply = currentQuotes(request, index);
        reply.kind = Reply::Kind::Trickle;
        return reply;
    });
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    QPointer<QWidget> chartWidget = chart->GetHandle();
    for (const auto& [act, name] : acts) {
        SCOPED_TRACE(name);
        const int chartsBefore = recordingChart::madeSoFar();
        int actedAtPump = 0;
        bool stillInWait = false;
        runDownload(Download::portfolioUpdate, "", [&](TWindow& d) {
            harness.atPump(10, [&] {
                actedAtPump = harness.pumpCount();
                const TPoint plotCentre(controlWidget(*dialog, mainctl::plot)->width() / 2,
                                        controlWidget(*dialog, mainctl::plot)->height() / 2);
                switch (act) {
                case Act::dialogEscape: kestrova::test::pressKey(d, VK_ESCAPE); return;
                case Act::dialogCloseBox: kestrova::test::closeBox(d); return;
                case Act::closeChart: kestrova::test::closeBox(*chart); break;
                case Act::escapeInMainWindow: kestrova::test::pressKey(*dialog, VK_ESCAPE); break;
                case Act::plot: kestrova::test::clickAt(*dialog, mainctl::plot, plotCentre); break;
                case Act::menuCommand: kestrova::test::pressKey(*dialog, 'U', platform::FALT); break;
                case Act::closeMainWindow: kestrova::test::closeBox(*frame); break;
                }
                stillInWait = dialog->IsWindow() && chart->IsWindow() && recordingChart::madeSoFar() == chartsBefore;
                click(d, IDCANCEL);
            });
            click(d, updateButton);
        });
        ASSERT_GT(actedAtPump, 0);
        EXPECT_LE(harness.pumpCount() - actedAtPump, 5) << "the wait went on after the stop";
        if (act != Act::dialogEscape && act != Act::dialogCloseBox) {
            EXPECT_TRUE(stillInWait);
        }
        EXPECT_EQ(datesOf("AAA").back(), 20241231); // a stopped download imports nothing
        EXPECT_TRUE(harness.messageBoxes().empty());
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(dialog->IsWindow(), act != Act::closeMainWindow);
        EXPECT_EQ(chartWidget && chart->IsWindow(), act != Act::closeChart && act != Act::closeMainWindow);
        EXPECT_EQ(recordingChart::madeSoFar(), chartsBefore);
        if (act == Act::closeChart) {
            chart = plot();
            ASSERT_NE(chart, nullptr);
            chartWidget = chart->GetHandle();
        }
    }
}

TEST_F(MainDownloadTest, NothingElseComputesFromTheDialogsStartToTheImportsEnd)
{
    serve(currentQuotes);
    bool importing = false;
    for (int i = 0; i < 3; ++i)
        harness.answerMessageBox(IDOK);
    // The request pumps messages while it waits, and the import as it reads
    // the quote file: the check waits for the import's.
    std::function<void()> duringImport = [&] {
        if (!dialog->progressWindow()) {
            harness.atPump(1, duringImport);
            return;
        }
        importing = !frame->IsWindowVisible();
        dialog->getHistory();
    };
    runDownload(Download::portfolioUpdate, "", [&](TWindow& d) {
        click(*dialog, mainctl::plot);
        EXPECT_FALSE(dialog->CanClose());
        harness.atPump(1, duringImport);
        click(d, updateButton);
    });
    EXPECT_TRUE(importing); // under its progress window, the frame hidden
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(datesOf("AAA").back(), 20250102);
    EXPECT_EQ(dialog->lastPlotWindow(), nullptr);
    ASSERT_EQ(harness.messageBoxes().size(), 3u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Plot must wait: Portfolio Update is still running.");
    EXPECT_EQ(harness.messageBoxes()[1].text, "Exit must wait: Portfolio Update is still running.");
    EXPECT_EQ(harness.messageBoxes()[2].text, "Get History must wait: Portfolio Update is still running.");
}

// Records each top-level window shown, and whether it was shown to take the keyboard.
class shownWindows : public QObject {
public:
    shownWindows() { QCoreApplication::instance()->installEventFilter(this); }
    std::vector<std::pair<QWidget*, bool>> shown; // the window, shown taking the keyboard

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            shown.emplace_back(widget, !widget->testAttribute(Qt::WA_ShowWithoutActivating));
        return false;
    }
};

// The user turns to another application while the download runs (or just
// before Update from File's import): neither the progress window nor the
// main window, hidden for the import and shown again after it, takes the
// keyboard from there. While the keyboard stays the program's, both take it,
// so that the progress window hears F4 and Escape.
TEST_F(MainDownloadTest, AnImportLeavesTheKeyboardWithTheApplicationTheUserTurnedTo)
{
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    writeFile("more.txt", {"20250106,AAA,40.00,41.00,39.00,40.50,5000"});
    bool turnAway = false;
    const Case cases[] = {
        {"Portfolio Update",
         [&] {
             serve(currentQuotes);
             runDownload(Download::portfolioUpdate, "", [&](TWindow& d) {
                 harness.giveKeyboardElsewhere(turnAway);
                 pressUpdate(d);
             });
         }},
        {"Update from File",
         [&] {
             harness.giveKeyboardElsewhere(turnAway);
             harness.answerFileDialog(dir.file("more.txt"));
             ASSERT_TRUE(chooseMenuItem(*frame, cmd::updateFromFile));
         }},
    };
    for (const bool away : {true, false}) {
        turnAway = away;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (away ? ", the user in another application" : ", the user stays"));
            ASSERT_TRUE(kestrova::test::showActive(*frame));
            harness.giveKeyboardElsewhere(false);
            QWidget* progress = nullptr;
            std::function<void()> duringImport = [&] {
                if (!dialog->progressWindow()) {
                    harness.atPump(1, duringImport);
                    return;
                }
                if (auto* view = dynamic_cast<platform::QtProgressView*>(&dialog->progressWindow()->view()))
                    progress = view->dialog().GetHandle();
            };
            harness.atPump(1, duringImport);
            const shownWindows windows;
            c.run();
            ASSERT_NE(progress, nullptr);
            const std::vector<std::pair<QWidget*, bool>> expected{{progress, !away}, {frame->GetHandle(), !away}};
            EXPECT_EQ(windows.shown, expected);
            EXPECT_TRUE(frame->IsWindowVisible());
            EXPECT_TRUE(harness.messageBoxes().empty());
        }
    }
    harness.giveKeyboardElsewhere(false);
    EXPECT_EQ(datesOf("AAA").back(), 20250106);
}

TEST_F(MainDownloadTest, DownloadsNeedAnOpenDatabaseAndPortfolioUpdateATickerList)
{
    // Shift with Ticker minus empties the ticker list.
    harness.pressKey(VK_SHIFT);
    ASSERT_TRUE(click(*dialog, mainctl::removeTicker));
    harness.releaseKey(VK_SHIFT);
    typeInto(mainctl::ticker, "CCC"); // a typed symbol is not a list
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(click(*dialog, mainctl::update));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].caption + ": " + harness.messageBoxes()[0].text,
              "EMPTY PORTFOLIO: Please add symbols to Ticker list.");
}

TEST_F(MainDialogTest, DownloadsWithoutAnOpenDatabaseSaySo)
{
    makeDatabase();
    writeFile("portfolios.ini", {"gone", "gone,gone.txt,missing.nxt"});
    writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = gone", "INDEXING = NEVER"});
    for (int i = 0; i < 6; ++i) // the missing database, told at start-up
        harness.answerMessageBox(IDOK);
    start();
    ASSERT_EQ(dialog->openedDatabase(), nullptr);
    harness.answerMessageBox(IDOK);
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(click(*dialog, mainctl::update));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::getHistory));
    ASSERT_EQ(harness.messageBoxes().size(), 8u);
    for (std::size_t i : {6u, 7u})
        EXPECT_EQ(harness.messageBoxes()[i].caption + ": " + harness.messageBoxes()[i].text,
                  "DATA ERROR: Please open a database.");
}

} // namespace
