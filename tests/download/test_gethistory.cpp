// The Get History dialog end to end: the ticker and dates in the query, the
// whole reply converted with the ticker on every line, the default dates,
// and a failed download.

#include "download/gethistory.h"
#include "download/httprequest.h"

#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/ticker.h"
#include "downloadfixture.h"
#include "tests/support/localtime.h"
#include "tests/support/notplainstands.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>

using namespace dltest;
using kestrova::test::click;
using kestrova::test::closeBox;
using kestrova::test::pressKey;
using kestrova::test::retype;
using kestrova::test::typeText;

namespace {

using Lines = std::vector<std::string>;

// These are the dialog's control ids that typeText and click act on.
constexpr int updateButton = 101, tickerBox = 109, fromBox = 110, toBox = 111;

// The yyyymmdd date `days` days after 1 January 1999.
std::string dayOf1999(int days)
{
    const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::year(1999) / 1 / 1} +
                                          std::chrono::days(days)};
    return std::to_string(static_cast<int>(day.year()) * 10000 + static_cast<int>(unsigned(day.month())) * 100 +
                          static_cast<int>(unsigned(day.day())));
}

// A page of rows of consecutive days from 19990101 on, yyyymmdd, without a symbol column.
std::string historyPage(int rows)
{
    // The header row is not a yyyymmdd date, and the expected output at
    // FillsTheQueryAndConvertsTheWholeReply shows it is not written.
    std::string body = "Date,Open,High,Low,Close,Volume\n";
    for (int k = 0; k < rows; ++k)
        body += dayOf1999(k) + ",10,11,9,10.5," + std::to_string(100 + k) + "\n";
    return httpReply(body);
}

class GetHistory : public DownloadTest {
public:
    // Moves the clock past the whole exchange's deadline of a minute.
    void passDeadline() { harness.advanceClock(std::chrono::seconds(61)); }

protected:
    // Filter "hcsv" has no symbol column (" "), so the typed ticker fills each row's symbol. In
    // the URL, "(s)" takes the ticker and the f-prefixed and t-prefixed parts take the from and to
    // dates. From 990105 to 000305 gives a=01, b=05, c=1999, d=3, e=5, f=00, so only the from
    // month and day are padded to two digits. history.txt starts as "old" so a later check can see
    // whether it was overwritten.
    void SetUp() override
    {
        write("filters.txt", {"hcsv", "hcsv,0, ,1,2,3,4,5, ,comma,yyyymmdd"});
        write("hsources.txt",
              {"Hist", "Hist,hcsv,http://localhost/h?t=(s)&a=(fmm)&b=(fdd)&c=(fyyyy)&d=(tm)&e=(td)&f=(tyy)&g=d"});
        write("history.txt", {"old"});
    }

    // Types the ticker and dates as given (empty: left empty), presses Update.
    int download(const std::string& ticker, const std::string& from, const std::string& to)
    {
        // The script runs once the dialog with this resource id is up: it fills the three boxes,
        // presses Update, and hands back the dialog's end result as Execute's return value.
        harness.scriptDialog(TGetHistoryWin::resourceId, [&](TWindow& d) {
            typeText(d, tickerBox, ticker);
            typeText(d, fromBox, from);
            typeText(d, toBox, to);
            click(d, updateButton);
            return endResult(d);
        });
        TGetHistoryWin dialog(nullptr);
        return dialog.Execute();
    }
};

TEST_F(GetHistory, FillsTheQueryAndConvertsTheWholeReply)
{
    // A thousand rows check that the whole reply is converted, not just its first part.
    serve([](const std::string&, int) { return page(historyPage(1000), 4096); });
    EXPECT_EQ(download("ibm", "990105", "000305"), IDOK);
    EXPECT_EQ(requests(), Lines{"GET /h?t=ibm&a=01&b=05&c=1999&d=3&e=5&f=00&g=d HTTP/1.0\n\n"});
    Lines expected;
    for (int k = 0; k < 1000; ++k)
        expected.push_back(dayOf1999(k) + ",IBM,10,11,9,10.5," + std::to_string(100 + k));
    EXPECT_EQ(bytes("history.txt"), crlf(expected));
    // The download leaves hsources.txt byte for byte as it was.
    EXPECT_EQ(bytes("hsources.txt"),
              crlf({"Hist", "Hist,hcsv,http://localhost/h?t=(s)&a=(fmm)&b=(fdd)&c=(fyyyy)&d=(tm)&e=(td)&f=(tyy)&g=d"}));
    EXPECT_TRUE(messages().empty());
}

// The from field is the text typed in the From box; query is the part of the request expected
// between "t=T&" and "&g=d".
struct DefaultDatesCase {
    const char* name;
    int year, month, day;
    const char* from; // typed, or "" for none
    const char* query;
};

class DefaultDates : public GetHistory, public ::testing::WithParamInterface<DefaultDatesCase> {};

// The clock is fixed at local noon on the case's day and To is left empty, so both dates come from
// that day. Today is the to date and a year before is the from date, so 2000-03-15 asks from
// 1999-03-15. A typed From is replaced as well, and 29 February goes back to the 28th of the year
// before.
TEST_P(DefaultDates, AreTheLastYear)
{
    const auto& c = GetParam();
    harness.fixClock(kestrova::test::localNoon(c.year, c.month, c.day));
    serve([](const std::string&, int) { return page(historyPage(1)); });
    EXPECT_EQ(download("T", c.from, ""), IDOK);
    EXPECT_EQ(requests(), Lines{std::string("GET /h?t=T&") + c.query + "&g=d HTTP/1.0\n\n"});
}

INSTANTIATE_TEST_SUITE_P(
    Days, DefaultDates,
    ::testing::Values(DefaultDatesCase{"centuryTurn", 2000, 3, 15, "", "a=03&b=15&c=1999&d=3&e=15&f=00"},
                      DefaultDatesCase{"onlyFromTyped", 2000, 3, 15, "980101", "a=03&b=15&c=1999&d=3&e=15&f=00"},
                      DefaultDatesCase{"leapDay", 2004, 2, 29, "", "a=02&b=28&c=2003&d=2&e=29&f=04"},
                      DefaultDatesCase{"leapDayAfterLeapYear", 2000, 2, 29, "", "a=02&b=28&c=1999&d=2&e=29&f=00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever stands in the raw page's place that is no plain file is named
// with the reason before anything is fetched; nothing waits on it, and the
// converted file stays as it was.
TEST_F(GetHistory, WhatIsNoPlainFileInTheRawPagesPlaceIsToldAndNothingIsFetched)
{
    serve([](const std::string&, int) { return page(historyPage(3)); });
    const std::string rawPage = dir.file("histtmp.txt"), elsewhere = dir.file("elsewhere");
    // Each stand puts something other than a plain file where the raw page "histtmp.txt" goes.
    for (const kestrova::test::NotPlainStand& stand : kestrova::test::notPlainStands()) {
        if (stand.overTheBound)
            continue; // the raw page is the program's own and has no bound
        SCOPED_TRACE(stand.name);
        // The stand is built at the raw page's path and may point to elsewhere; why(elsewhere) is
        // the reason the message is expected to give.
        stand.make(rawPage, elsewhere);
        const auto shown = messages().size();
        // This answers the one error box the failed write should show.
        harness.answerMessageBox(IDOK);
        EXPECT_EQ(download("ibm", "990105", "000305"), IDCANCEL);
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back(),
                  "File Error: Can't write file.\nCannot write histtmp.txt: " + stand.why(elsewhere) + ".");
        EXPECT_TRUE(requests().empty());
        EXPECT_EQ(bytes("history.txt"), crlf({"old"}));
        // Both paths are removed so the next stand starts from an empty place.
        std::filesystem::remove_all(rawPage);
        std::filesystem::remove_all(elsewhere);
    }
}

// With no ticker, Update leaves the dialog open, so the script has to cancel it itself. No request
// is sent, no raw page is made, and the sources file is not touched.
TEST_F(GetHistory, WithoutATickerUpdateDoesNothing)
{
    serve([](const std::string&, int) { return page(historyPage(1)); });
    const std::string sources = bytes("hsources.txt");
    harness.scriptDialog(TGetHistoryWin::resourceId, [](TWindow& d) {
        click(d, updateButton);
        EXPECT_TRUE(d.IsWindow());
        return IDCANCEL;
    });
    TGetHistoryWin dialog(nullptr);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(exists("histtmp.txt"));
    EXPECT_EQ(bytes("hsources.txt"), sources);
}

TEST_F(GetHistory, AFailedReplyIsToldByWhatWentWrongAndNothingIsConverted)
{
    // The silent server gets a 300 ms receive time-out so that the wait itself is what fails. The
    // other case sends one byte more than historyReplyLimit, in 1 MB pieces, with a long time-out
    // so that only the size can fail.
    const struct {
        const char* name;
        Reply reply;
        int receiveMs; // short only where the wait is the failure
        const char* step;
    } cases[] = {
        {"silent", Reply{Reply::Kind::Silent, historyPage(3), 0}, 300, "No whole reply came from \"localhost\"."},
        {"over the limit", page(std::string(historyReplyLimit + 1, 'x'), 1 << 20), 30000,
         "The reply from \"localhost\" was too large: a download takes at most 16 MB."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hooks.setTimeouts({2000, 2000, c.receiveMs});
        serve([&](const std::string&, int) { return c.reply; });
        const auto shown = messages().size();
        harness.answerMessageBox(IDOK);
        EXPECT_EQ(download("ibm", "990105", "000305"), IDCANCEL);
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().back(), "Update Client Error: Sorry, the connection could not be made.\n" + std::string(c.step));
        // The raw page exists but is empty after the failure, and the converted file still holds
        // "old".
        EXPECT_EQ(bytes("histtmp.txt"), "");
        EXPECT_EQ(bytes("history.txt"), crlf({"old"}));
        // The server is dropped so the next case serves its own reply.
        server.reset();
    }
}

// A server that sends its reply a byte every 5 ms, each byte well within
// the receive time-out and sooner than any wait slice. Once bytes flow, the
// user's Cancel (the button, Escape or the close box) or the whole
// exchange's deadline ends the download before another byte is taken; the
// dialog handles its messages meanwhile under the wait cursor, and nothing
// is converted.
struct TrickleCase {
    const char* name;
    std::function<void(GetHistory&, TWindow&)> act;
    bool deadline;
};

class TricklingServer : public GetHistory, public ::testing::WithParamInterface<TrickleCase> {};

TEST_P(TricklingServer, IsGivenUpBeforeTheNextByte)
{
    const TrickleCase& c = GetParam();
    // The 60000 matches the minute-long deadline that passDeadline moves the clock 61 seconds
    // past.
    hooks.setTimeouts({2000, 2000, 30000, 60000});
    serve([](const std::string&, int) { return trickle(historyPage(50), 5); });
    if (c.deadline)
        harness.answerMessageBox(IDOK);
    // This takes the pump count before the dialog runs, as the baseline for the check that
    // messages were pumped while bytes came in.
    const int pumps = harness.pumpCount();
    std::size_t receivedAtAct = 0;
    bool waitCursorShown = false;
    harness.scriptDialog(TGetHistoryWin::resourceId, [&](TWindow& d) {
        typeText(d, tickerBox, "ibm");
        // At the first pump once a few bytes have come.
        std::function<void()> whenBytesFlow = [&] {
            if (hooks.bytesReceived() < 3) {
                harness.atPump(1, whenBytesFlow);
                return;
            }
            const QWidget* cancelButton = kestrova::test::controlWidget(d, IDCANCEL);
            // The wait cursor must show on both the dialog and the Cancel button, and Cancel must
            // still be enabled, or the user could not end the download.
            waitCursorShown = d.GetHandle()->cursor().shape() == Qt::WaitCursor &&
                              cancelButton->cursor().shape() == Qt::WaitCursor && cancelButton->isEnabled();
            receivedAtAct = hooks.bytesReceived();
            c.act(*this, d);
        };
        harness.atPump(1, whenBytesFlow);
        click(d, updateButton);
        return endResult(d);
    });
    TGetHistoryWin dialog(nullptr);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_TRUE(waitCursorShown);
    EXPECT_GE(receivedAtAct, 3u);
    EXPECT_EQ(hooks.bytesReceived(), receivedAtAct);
    // At least one pump per byte taken shows that the dialog kept handling its messages during the
    // download.
    EXPECT_GE(harness.pumpCount() - pumps, static_cast<int>(receivedAtAct));
    EXPECT_EQ(messages(), c.deadline ? Lines{"Update Client Error: Sorry, the connection could not be made.\n"
                                             "No whole reply came from \"localhost\"."}
                                     : Lines{});
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(bytes("histtmp.txt"), "");
    EXPECT_EQ(bytes("history.txt"), crlf({"old"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TricklingServer,
    ::testing::Values(TrickleCase{"cancelButton", [](GetHistory&, TWindow& d) { click(d, IDCANCEL); }, false},
                      TrickleCase{"escape", [](GetHistory&, TWindow& d) { pressKey(d, VK_ESCAPE); }, false},
                      TrickleCase{"closeBox", [](GetHistory&, TWindow& d) { closeBox(d); }, false},
                      TrickleCase{"deadline",
                                  [](GetHistory& test, TWindow&) { test.passDeadline(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// "a&b" is sent as "a%26b", so the '&' is not read as a second query field, while the rows carry
// the ticker upper-cased as "A&B".
TEST_F(GetHistory, TheTickerIsEncodedInTheQueryAndUpperCasedInTheRows)
{
    serve([](const std::string&, int) { return page(historyPage(2)); });
    EXPECT_EQ(download("a&b", "990105", "000305"), IDOK);
    EXPECT_EQ(requests(), Lines{"GET /h?t=a%26b&a=01&b=05&c=1999&d=3&e=5&f=00&g=d HTTP/1.0\n\n"});
    EXPECT_EQ(bytes("history.txt"), crlf({"19990101,A&B,10,11,9,10.5,100", "19990102,A&B,10,11,9,10.5,101"}));
}

// The database is seeded with one IBM day. The served page always starts at 19990101 whatever
// dates are typed, so its three rows come after 19981231, with volumes 100 to 102.
TEST_F(GetHistory, TheConvertedHistoryUpdatesADatabase)
{
    write("db.txt", {"981231,IBM,9,10,8,9.5,1000"});
    ASSERT_TRUE(createDatabase(dir.file("db.txt"), nullptr));
    serve([](const std::string&, int) { return page(historyPage(3)); });
    ASSERT_EQ(download("ibm", "990101", "990103"), IDOK);
    HistoricalDataBase db(dir.file("db.nxt"));
    ASSERT_TRUE(db.updateFromText(dir.file("history.txt"), nullptr));
    Ticker ibm;
    db.getTicker(ibm, "IBM");
    EXPECT_EQ(ibm.date, (std::vector<std::int32_t>{19981231, 19990101, 19990102, 19990103}));
    EXPECT_EQ(ibm.volume, (std::vector<double>{1000, 100, 101, 102}));
}

} // namespace
