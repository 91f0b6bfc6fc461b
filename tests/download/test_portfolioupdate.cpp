// The Portfolio Update dialog end to end: definition files in, requests in
// batches to a real HTTP/1.0 server on the loopback address, "portupd.txt"
// out, and every way a download fails.

#include "download/httprequest.h"
#include "download/portfolioupdate.h"

#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/ticker.h"
#include "downloadfixture.h"

#include <gtest/gtest.h>

using namespace dltest;
using kestrova::test::requestedSymbols;
using kestrova::test::click;
using kestrova::test::pickItem;
using kestrova::test::pressKey;
using kestrova::test::retype;

namespace {

using Lines = std::vector<std::string>;

// Control ids the scripts use to reach the dialog's Update button and its source, URL and filter
// boxes.
constexpr int updateButton = 101, sourceBox = 102, urlBox = 103, filterBox = 104;

// One page row in the quoted comma-separated layout the "qcsv" filter reads: quoted symbol, quoted
// m/d/yy date, then open, high, low, close and volume.
std::string row(const std::string& symbol) { return "\"" + symbol + "\",\"1/5/99\",10,11,9,10.5,1200\r\n"; }

// A reply that quotes every symbol the request names, under a title row.
Reply quotes(const std::string& request, int)
{
    // The title row comes first, and no test expects it in portupd.txt, so the conversion has to
    // drop it.
    std::string body = "Symbol,Date,Open,High,Low,Close,Volume\r\n";
    // requestedSymbols reads the batch back out of the request line, so each reply quotes exactly
    // the symbols that request named.
    for (const auto& symbol : requestedSymbols(request))
        body += row(symbol);
    return page(httpReply(body));
}

// The converted line expected for row(symbol): 1/5/99 becomes 19990105, the date comes before the
// symbol, and the five numbers keep their text.
std::string quoteLine(const std::string& symbol) { return "19990105," + symbol + ",10,11,9,10.5,1200"; }

// Requests are compared byte for byte, and the dialog ends its request with two bare "\n", not
// "\r\n".
std::string get(const std::string& path) { return "GET " + path + " HTTP/1.0\n\n"; }

// Symbols of one letter each, first to last inclusive; for example, letters('A', 'L') gives twelve
// symbols.
Lines letters(char first, char last)
{
    Lines symbols;
    for (char c = first; c <= last; ++c)
        symbols.emplace_back(1, c);
    return symbols;
}

// Each test starts from the same definition files and from a portupd.txt that holds only "old". A
// run that must not convert anything leaves that file unchanged.
class PortfolioUpdate : public DownloadTest {
protected:
    void SetUp() override
    {
        // qcsv and qspace list every field, while qshort lists only four, so any source using
        // qshort hits the incomplete-filter error.
        write("filters.txt", {"qcsv", "qcsv,1,0,2,3,4,5,6, ,comma,mm/dd/yy", "qspace,1,0,2,3,4,5,6,100,space,mm/dd/yy",
                              "qshort,1,0,2"});
        // The first line names the current source. Each other line gives a name, a filter and a
        // URL template in which "(sym+)" takes the symbol batch.
        write("sources.txt", {"Quotes", "Quotes,qcsv,http://localhost/q?s=(sym+)&f=x",
                              "Other,qspace,http://localhost/o/(sym+)", "Broken,qshort,http://localhost/b?s=(sym+)"});
        write("portupd.txt", {"old"});
    }

    // Runs the dialog on symbols; script plays the user and returns the result.
    int run(const Lines& symbols, std::function<int(TWindow&)> script)
    {
        // The script is registered under the dialog's resource id before the dialog exists, so the
        // harness can run it inside Execute's modal loop.
        harness.scriptDialog(TPortfolioUpdateWin::resourceId, std::move(script));
        // The dialog only gets a pointer to symbols; the caller's list outlives it because Execute
        // returns before run does.
        TPortfolioUpdateWin dialog(nullptr, &symbols);
        return dialog.Execute();
    }
    int update(const Lines& symbols)
    {
        // Clicks Update and returns what the dialog ended with: IDOK after a full conversion,
        // IDCANCEL after any error box.
        return run(symbols, [](TWindow& d) {
            click(d, updateButton);
            return endResult(d);
        });
    }
};

TEST_F(PortfolioUpdate, ShowsTheCurrentSourceWithItsUrlAndFilter)
{
    run({"A"}, [](TWindow& d) {
        // Both lists show their names in sorted order, not in file order.
        EXPECT_EQ(itemsOf(d, sourceBox), (Lines{"Broken", "Other", "Quotes"}));
        EXPECT_EQ(itemsOf(d, filterBox), (Lines{"qcsv", "qshort", "qspace"}));
        // The first line of sources.txt picks the current source, and its URL and filter are
        // filled in with it.
        EXPECT_EQ(control<TComboBox>(d, sourceBox).GetText(), "Quotes");
        EXPECT_EQ(control<TEdit>(d, urlBox).GetText(), "http://localhost/q?s=(sym+)&f=x");
        EXPECT_EQ(control<TComboBox>(d, filterBox).GetSelString(), "qcsv");
        // Choosing another source shows its URL and filter.
        EXPECT_TRUE(pickItem(d, sourceBox, 1));
        EXPECT_EQ(control<TEdit>(d, urlBox).GetText(), "http://localhost/o/(sym+)");
        EXPECT_EQ(control<TComboBox>(d, filterBox).GetSelString(), "qspace");
        return IDCANCEL;
    });
    // Opening the dialog and cancelling it raises no message box.
    EXPECT_TRUE(messages().empty());
}

TEST_F(PortfolioUpdate, FetchesInBatchesOfFiveFromTheEndOfTheList)
{
    serve(quotes);
    EXPECT_EQ(update(letters('A', 'L')), IDOK);
    // Batches are taken from the end of the list: twelve symbols give H to L, then C to G, and
    // last B and A.
    EXPECT_EQ(requests(), (Lines{get("/q?s=H+I+J+K+L&f=x"), get("/q?s=C+D+E+F+G&f=x"), get("/q?s=B+A&f=x")}));
    Lines expected;
    for (const char* s : {"H", "I", "J", "K", "L", "C", "D", "E", "F", "G", "B", "A"})
        expected.push_back(quoteLine(s));
    // The old content is replaced, and the lines follow the order of the replies, not the order of
    // the symbol list.
    EXPECT_EQ(bytes("portupd.txt"), crlf(expected));
    // A run rewrites sources.txt: the current source comes first, then every entry sorted by name.
    EXPECT_EQ(bytes("sources.txt"), crlf({"Quotes", "Broken,qshort,http://localhost/b?s=(sym+)",
                                          "Other,qspace,http://localhost/o/(sym+)",
                                          "Quotes,qcsv,http://localhost/q?s=(sym+)&f=x"}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(PortfolioUpdate, SixSymbolsGiveTwoRequests)
{
    serve(quotes);
    EXPECT_EQ(update(letters('A', 'F')), IDOK);
    // Six symbols give one full batch of five (B to F) and a remainder of one (A).
    EXPECT_EQ(requests(), (Lines{get("/q?s=B+C+D+E+F&f=x"), get("/q?s=A&f=x")}));
}

TEST_F(PortfolioUpdate, TakesAHundredSymbolsAndRefusesMore)
{
    serve(quotes);
    Lines hundred;
    for (int k = 0; k < 100; ++k)
        hundred.push_back("S" + std::to_string(k));
    EXPECT_EQ(update(hundred), IDOK);
    // One hundred symbols in batches of five make exactly 20 requests.
    EXPECT_EQ(requests().size(), 20u);

    // The first run's raw file is deleted and the old output restored, so the refused run can be
    // shown to create neither.
    std::filesystem::remove(dir.file("porttmp.txt"));
    write("portupd.txt", {"old"});
    hundred.push_back("S100");
    // The answer is queued before the error box appears; a refused run needs exactly one.
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(update(hundred), IDCANCEL);
    EXPECT_EQ(messages(), Lines{"Update Client Error: Sorry, I will not process more than 100 symbols."});
    // The server's log still holds only the first run's 20 requests, so the refusal happens before
    // any connection.
    EXPECT_EQ(requests().size(), 20u);
    EXPECT_FALSE(exists("porttmp.txt"));
    EXPECT_EQ(bytes("portupd.txt"), crlf({"old"}));
}

TEST_F(PortfolioUpdate, StoresAnEditedUrlForTheChosenSource)
{
    // A space-separated page whose volume contains thousands separators.
    serve([](const std::string&, int) { return page(httpReply("MSFT 1/5/99 1 2 1 1.5 1,234,500\n")); });
    const int result = run({"MSFT"}, [](TWindow& d) {
        EXPECT_TRUE(pickItem(d, sourceBox, 1));
        EXPECT_TRUE(retype(d, urlBox, "http://localhost/p/(sym+)/x"));
        click(d, updateButton);
        return endResult(d);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(requests(), Lines{get("/p/MSFT/x")});
    // The commas leave the volume, and 1,234,500 comes out as 12345, a hundredth of it.
    EXPECT_EQ(bytes("portupd.txt"), crlf({"19990105,MSFT,1,2,1,1.5,12345"}));
    // The edited URL is stored under Other, which also becomes the current source on the first
    // line.
    EXPECT_EQ(bytes("sources.txt"), crlf({"Other", "Broken,qshort,http://localhost/b?s=(sym+)",
                                          "Other,qspace,http://localhost/p/(sym+)/x",
                                          "Quotes,qcsv,http://localhost/q?s=(sym+)&f=x"}));
}

TEST_F(PortfolioUpdate, EnterRunsTheUpdate)
{
    serve(quotes);
    EXPECT_EQ(run({"A"}, [](TWindow& d) {
        // Enter acts like the Update button.
        pressKey(d, VK_RETURN);
        return endResult(d);
    }), IDOK);
    EXPECT_EQ(requests(), Lines{get("/q?s=A&f=x")});
}

TEST_F(PortfolioUpdate, RefusesASourceNameOrUrlHoldingAComma)
{
    serve(quotes);
    const std::string sources = bytes("sources.txt");
    // One queued answer for each of the two refusals the script triggers.
    harness.answerMessageBox(IDOK);
    harness.answerMessageBox(IDOK);
    run({"A"}, [](TWindow& d) {
        EXPECT_TRUE(retype(d, sourceBox, "My,Source"));
        click(d, updateButton);
        // After a refusal the dialog stays open, so the user can correct the entry.
        EXPECT_TRUE(d.IsWindow());
        EXPECT_TRUE(retype(d, sourceBox, "Mine"));
        EXPECT_TRUE(retype(d, urlBox, "http://localhost/q?s=(sym+)&f=a,b"));
        click(d, updateButton);
        EXPECT_TRUE(d.IsWindow());
        return IDCANCEL;
    });
    EXPECT_EQ(messages(), (Lines{"Source Error: A source name cannot hold \",\".",
                                 "Source Error: A source URL cannot hold \",\"."}));
    EXPECT_TRUE(requests().empty());
    // Neither refused entry reaches sources.txt, which stays identical byte for byte.
    EXPECT_EQ(bytes("sources.txt"), sources);
}

TEST_F(PortfolioUpdate, AnIncompleteFilterFetchesNothing)
{
    // The server is running, so an empty request log proves the refusal comes before any
    // connection.
    serve(quotes);
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(run({"A"}, [](TWindow& d) {
        EXPECT_TRUE(pickItem(d, sourceBox, 0)); // Broken: its filter lacks fields
        click(d, updateButton);
        return endResult(d);
    }), IDCANCEL);
    EXPECT_EQ(messages(), Lines{"Filter Error: The filter is unknown or incomplete."});
    EXPECT_TRUE(requests().empty());
    // No conversion is tried, so the old output survives.
    EXPECT_EQ(bytes("portupd.txt"), crlf({"old"}));
}

// Ways the second of two requests fails; the first reply stays in the raw file.
struct FailureCase {
    // Used as the name of each instantiated test.
    const char* name;
    // The reply the server gives to the second request.
    Reply second;
    const char* step = "No whole reply came from \"localhost\"."; // what the message says of it
};

class FailedRequest : public PortfolioUpdate, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedRequest, IsReportedAndNothingIsConverted)
{
    // A receive time-out far beyond what the good first reply takes, so that
    // only the failing second one reaches it.
    hooks.setTimeouts({2000, 2000, 1000});
    const Reply second = GetParam().second;
    // Index 0 is the first request (B to F), which gets a good reply; every later request gets the
    // failing one.
    serve([second](const std::string& request, int index) { return index == 0 ? quotes(request, 0) : second; });
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(update(letters('A', 'F')), IDCANCEL);
    EXPECT_EQ(messages(), Lines{"Update Client Error: Sorry, the connection could not be made.\n" +
                                std::string(GetParam().step)});
    // Both batches of the six symbols reached the server before the failure was reported.
    EXPECT_EQ(requests().size(), 2u);
    // The raw file keeps the first reply whole, headers included. Nothing from the failing reply
    // is added, not even the status line or row it may have sent.
    EXPECT_EQ(bytes("porttmp.txt"), httpReply("Symbol,Date,Open,High,Low,Close,Volume\r\n" + row("B") + row("C") +
                                              row("D") + row("E") + row("F")));
    // One failed request is enough to stop the whole conversion.
    EXPECT_EQ(bytes("portupd.txt"), crlf({"old"}));
}

// The failing replies cover: silence from the start, silence after the status line, a reset after
// a row, a close with nothing sent, and a reply one byte over quoteReplyLimit. Only the last one
// has its own second message line.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailedRequest,
    ::testing::Values(FailureCase{"silent", {Reply::Kind::Silent, "", 0}},
                      FailureCase{"silentAfterAPart", {Reply::Kind::Silent, "HTTP/1.0 200 OK\r\n", 0}},
                      FailureCase{"reset", {Reply::Kind::Reset, httpReply(row("A")), 0}},
                      FailureCase{"closedWithoutReply", page("")},
                      FailureCase{"tooLong", page(std::string(quoteReplyLimit + 1, 'x'), 65536),
                                  "The reply from \"localhost\" was too large: a download takes at most 1 MB."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortfolioUpdate, ServerDownIsReported)
{
    // Port 80 goes to a port nobody listens on, so the connection itself fails.
    hooks.redirectPort80(closedPort());
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(update({"A"}), IDCANCEL);
    EXPECT_EQ(messages(), Lines{"Update Client Error: Sorry, the connection could not be made.\n"
                                "No connection to \"localhost\" was made."});
    // The raw file is empty, so nothing was written to it before the connection failed.
    EXPECT_EQ(bytes("porttmp.txt"), "");
    EXPECT_EQ(bytes("portupd.txt"), crlf({"old"}));
}

TEST_F(PortfolioUpdate, AHostThatCannotBeFoundIsReported)
{
    serve(quotes);
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(run({"A"}, [](TWindow& d) {
        EXPECT_TRUE(retype(d, urlBox, "http://"));
        click(d, updateButton);
        return endResult(d);
    }), IDCANCEL);
    EXPECT_EQ(messages(), Lines{"Update Client Error: Sorry, the connection could not be made.\n"
                                "The name lookup of \"\" failed."});
    EXPECT_TRUE(requests().empty());
}

TEST_F(PortfolioUpdate, RepliesWithoutALastLineEndDoNotRunTogether)
{
    // Each reply arrives in small pieces and lacks its last line end.
    serve([](const std::string& request, int) {
        // Only the first symbol of each batch gets a row, so six symbols give rows for B (from B
        // to F) and A.
        const std::string symbol = requestedSymbols(request).at(0);
        return page(httpReply("\"" + symbol + "\",\"1/5/99\",10,11,9,10.5,1200"), 3);
    });
    EXPECT_EQ(update(letters('A', 'F')), IDOK);
    // Two separate lines are expected. If the missing line end were not supplied, B's last row and
    // A's row would be joined into one line.
    EXPECT_EQ(bytes("portupd.txt"), crlf({quoteLine("B"), quoteLine("A")}));
}

TEST_F(PortfolioUpdate, TheConvertedQuotesUpdateADatabase)
{
    // The database starts with one bar on 990104 for each symbol; the update then adds the
    // 19990105 bar from the reply.
    write("db.txt", {"990104,IBM,9,10,8,9.5,1000", "990104,T,9,10,8,9.5,1000"});
    ASSERT_TRUE(createDatabase(dir.file("db.txt"), nullptr));
    serve(quotes);
    ASSERT_EQ(update({"IBM", "T"}), IDOK);
    HistoricalDataBase db(dir.file("db.nxt"));
    ASSERT_TRUE(db.updateFromText(dir.file("portupd.txt"), nullptr));
    Ticker ibm;
    db.getTicker(ibm, "IBM");
    EXPECT_EQ(ibm.date, (std::vector<std::int32_t>{19990104, 19990105}));
    // The new close of 10.5 and volume of 1200 come from row(), after the existing bar.
    EXPECT_EQ(ibm.close, (std::vector<double>{9.5, 10.5}));
    EXPECT_EQ(ibm.volume, (std::vector<double>{1000, 1200}));
}

TEST_F(PortfolioUpdate, AModelessDialogFillsItsTransferRecord)
{
    const Lines symbols{"A"};
    // Create, unlike Execute, runs no script; the transfer record is filled during creation alone.
    TPortfolioUpdateWin dialog(nullptr, &symbols);
    dialog.setCreateHidden(true);
    ASSERT_TRUE(dialog.Create());
    // The transfer record takes the current source's URL and both name lists, sorted as in the
    // boxes.
    EXPECT_EQ(dialog.transfer().url, "http://localhost/q?s=(sym+)&f=x");
    EXPECT_EQ(dialog.transfer().sourceNames, (Lines{"Broken", "Other", "Quotes"}));
    EXPECT_EQ(dialog.transfer().filterNames, (Lines{"qcsv", "qshort", "qspace"}));
    dialog.Destroy();
}

} // namespace
