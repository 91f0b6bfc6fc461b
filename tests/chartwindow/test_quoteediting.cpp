// Quote editing on a chart of a real quote database: a double click shows the
// stored quote, Commit rewrites exactly that record with only what the user
// changed, and every refusal leaves the record file as it was.

#include "tests/chartwindow/chartfixture.h"

#include "chartelements/quotes.h"
#include "database/historicaldatabase.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace charttest;
using kestrova::test::click;
using kestrova::test::control;
using kestrova::test::mouse;
using kestrova::test::readBytes;
using kestrova::test::retype;

namespace {

// Each test builds a record database from a text file, opens it through a shared pointer, and
// plots bars 10 to 59 on a hidden chart. It then double clicks a bar to enter quote editing, sets
// edit fields by control id and presses Commit. Outcomes are checked two ways: by comparing the
// record file's bytes before and after, and by reloading the ticker from the database. Message
// boxes are answered in advance through the harness, and expectBox checks only the most recent
// one.
constexpr int editedBar = 30;
// Control ids on the chart: the Close edit, the Commit button, and the annotation list, which is
// hidden while a quote is being edited.
constexpr int closeEdit = 111, commitButton = 114, annotationList = 115;

class QuoteEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Prices stored with three decimals, so a rewrite that reformatted
        // a field would show in the file.
        std::string text;
        for (size_t i = 0; i < data.history.date.size(); ++i) {
            char line[160];
            // Each line is date, symbol, four prices to three decimals and a whole volume, ending
            // in CR LF; the 160-byte buffer holds one line.
            std::snprintf(line, sizeof line, "%d,%s,%.3f,%.3f,%.3f,%.3f,%.0f\r\n", data.history.date[i], plottedSymbol,
                          data.history.open[i], data.history.high[i], data.history.low[i], data.history.close[i],
                          data.history.volume[i]);
            text += line;
        }
        kestrova::test::writeBytes(dir.file("quotes.txt"), text);
        // The record file must exist before the shared database opens it; an ASSERT failure here
        // stops the test before any chart is made.
        ASSERT_TRUE(HistoricalDataBase(recordFile).createFromText(dir.file("quotes.txt"), nullptr));
        database = std::make_shared<HistoricalDataBase>(recordFile);
        Ticker loaded;
        database->getTicker(loaded, plottedSymbol); // quotes are edited for loaded histories
        chart->setCreateHidden(true);
        chart->createWindow(database);
        plotPrices(*chart, display, data, 10, 59);
    }
    TPoint atBar(int bar) const
    {
        // The x of the bar's high and the middle height of the price pane, so the click falls in
        // that bar's column inside the pane.
        return TPoint(chart->priceSeries->highPoint(bar).x, chart->pricePaneRect.top + chart->pricePaneRect.Height() / 2);
    }
    void doubleClick(int bar) { mouse(*chart, MouseEvent::LButtonDblClk, atBar(bar), MK_LBUTTON); }
    std::string field(int id) { return control<TEdit>(*chart, id).GetText(); }
    // Editing is judged only by whether the Commit button is visible.
    bool editing() { return control<TWindow>(*chart, commitButton).IsWindowVisible(); }
    double storedClose(int bar)
    {
        // The ticker is reloaded on each call, so the value comes from the stored records, not
        // from the chart's plotted copy.
        Ticker reloaded;
        database->getTicker(reloaded, plottedSymbol);
        return reloaded.close.at(bar);
    }
    // Expects a warning box with this text and caption, answered with OK.
    void expectBox(const std::string& text, const std::string& caption)
    {
        // Being an ASSERT inside a void helper, a failure here returns only from the helper, and
        // the calling test goes on.
        ASSERT_FALSE(harness.messageBoxes().empty());
        EXPECT_EQ(harness.messageBoxes().back().text, text);
        EXPECT_EQ(harness.messageBoxes().back().caption, caption);
    }

    kestrova::test::TempDir dir;
    kestrova::test::UiHarness harness;
    // Declared after dir, because its initializer calls dir.file during member initialization.
    std::string recordFile = dir.file("quotes.nxt");
    std::shared_ptr<HistoricalDataBase> database;
    std::unique_ptr<testPlotWin> chart = std::make_unique<testPlotWin>(nullptr);
    PlotData data = weekdayData(60, 17);
    candleSticks display;
};

TEST_F(QuoteEditing, CommitRewritesExactlyTheRecordWithTheChangedClose)
{
    doubleClick(editedBar);
    ASSERT_TRUE(editing());
    EXPECT_FALSE(control<TWindow>(*chart, annotationList).IsWindowVisible());
    char stored[32];
    std::snprintf(stored, sizeof stored, "%.3f", data.history.close[editedBar]);
    EXPECT_EQ(field(103), std::to_string(data.history.date[editedBar]));
    EXPECT_EQ(field(closeEdit), stored);

    const std::string before = readBytes(recordFile);
    ASSERT_TRUE(retype(*chart, closeEdit, "99.5"));
    ASSERT_TRUE(click(*chart, commitButton));
    EXPECT_FALSE(editing());
    EXPECT_TRUE(control<TWindow>(*chart, annotationList).IsWindowVisible());
    EXPECT_DOUBLE_EQ(storedClose(editedBar), 99.5);

    const std::string after = readBytes(recordFile);
    // A rewrite in place keeps the file's length, so byte positions can be compared one to one.
    ASSERT_EQ(after.size(), before.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            changed.push_back(i);
    ASSERT_FALSE(changed.empty());
    // Records are 56 bytes, so the first and last changed offsets must fall in one record; for
    // example, offsets 1700 and 1710 both give record 30.
    const size_t record = changed.front() / 56;
    EXPECT_EQ(changed.back() / 56, record); // one 56-byte record changed
    const std::string text = after.substr(record * 56, 56);
    char expected[160];
    std::snprintf(expected, sizeof expected, "%d,%s,%.3f,%.3f,%.3f,99.5,%.0f", data.history.date[editedBar],
                  plottedSymbol, data.history.open[editedBar], data.history.high[editedBar],
                  data.history.low[editedBar], data.history.volume[editedBar]);
    // The record holds the text right-aligned in 54 characters, then CR LF. Only the close takes
    // the typed "99.5"; the other prices keep their three stored decimals. A 40-character text
    // gets 14 leading spaces.
    EXPECT_EQ(text, std::string(54 - std::string(expected).size(), ' ') + expected + "\r\n");
}

TEST_F(QuoteEditing, FullTextOfAFieldIsStoredAndAnUnchangedQuoteWritesNothing)
{
    doubleClick(editedBar);
    const std::string before = readBytes(recordFile);
    ASSERT_TRUE(click(*chart, commitButton)); // nothing changed
    EXPECT_FALSE(editing());
    EXPECT_EQ(readBytes(recordFile), before);

    doubleClick(editedBar);
    // SetText bypasses the edit's typing limit, and the stored close keeps all five decimals.
    control<TEdit>(*chart, closeEdit).SetText("123.45678"); // longer than typing allows
    ASSERT_TRUE(click(*chart, commitButton));
    EXPECT_DOUBLE_EQ(storedClose(editedBar), 123.45678);
}

TEST_F(QuoteEditing, RefusedCommitsWriteNothingAndKeepTheFields)
{
    // One refused commit: the field to change, the text put there, an optional action run just
    // before Commit, and the expected box.
    struct Case {
        const char* name;
        int edit;
        const char* typed;
        std::function<void()> before;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        {"empty close", closeEdit, "", {}, "Please enter a number in the Close field; the quote was not stored.",
         "Quote Error"},
        {"two points", 105, "1.2.3", {}, "Please enter a number in the Open field; the quote was not stored.",
         "Quote Error"},
        {"database closed", closeEdit, "77", [this] { database.reset(); }, "No database is currently open.",
         "Kestrova error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doubleClick(editedBar);
        const std::string before = readBytes(recordFile);
        control<TEdit>(*chart, c.edit).SetText(c.typed);
        if (c.before)
            c.before();
        // The answer is queued before the click that raises the box.
        harness.answerMessageBox(IDOK);
        ASSERT_TRUE(click(*chart, commitButton));
        expectBox(c.message, c.caption);
        EXPECT_TRUE(editing());
        EXPECT_EQ(field(c.edit), c.typed);
        EXPECT_EQ(readBytes(recordFile), before);
    }
    // Without a database a double click says so too, and edits nothing.
    ASSERT_TRUE(click(*chart, 121)); // Show leaves quote editing
    EXPECT_FALSE(editing());
    harness.answerMessageBox(IDOK);
    doubleClick(editedBar);
    expectBox("No database is currently open.", "Kestrova error");
    EXPECT_FALSE(editing());
}

TEST_F(QuoteEditing, CommitWhileADatabaseOperationRunsIsReportedNotStored)
{
    doubleClick(editedBar);
    ASSERT_TRUE(retype(*chart, closeEdit, "88"));
    const std::string before = readBytes(recordFile);
    harness.answerMessageBox(IDOK);
    // The user presses Commit while a history load pumps messages.
    harness.atPump(1, [this] { EXPECT_TRUE(click(*chart, commitButton)); });
    Ticker loading;
    database->getTicker(loading, plottedSymbol);
    expectBox("The database is busy with another operation. Please try again when it has ended.", "Database Error");
    EXPECT_TRUE(editing());
    EXPECT_EQ(readBytes(recordFile), before);
    // The fields are kept after the busy refusal, so the retry stores 88 without retyping it.
    ASSERT_TRUE(click(*chart, commitButton)); // once it has ended, the same fields are stored
    EXPECT_DOUBLE_EQ(storedClose(editedBar), 88.0);
}

} // namespace
