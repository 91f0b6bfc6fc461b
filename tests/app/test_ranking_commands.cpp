// The Sort button and Sort Database as the main dialog runs them: the options
// dialog, the files, the proposed date, the checks before a ranking, stopping
// with nothing half-written, and a custom indicator through the sample program.

#include "app/rankingcommands.h"
#include "app/sortwin.h"
#include "indicators/customindicator.h"
#include "indicators/indicatorregistry.h"
#include "platform/base/clock.h"
#include "platform/base/wintypes.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/edit.h"
#include "tests/app/rankingfixture.h"
#include "tests/support/localtime.h"
#include "tests/support/uidriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace ranktest;
using kestrova::test::click;
using kestrova::test::readBytes;
using kestrova::test::retype;
using kestrova::test::writeBytes;

// Reads an edit's text by control id. The dynamic_cast on a reference throws std::bad_cast when
// the child is not a TEdit, so a wrong id fails the test with an exception.
std::string textOf(TWindow& dialog, int id) { return dynamic_cast<TEdit&>(*dialog.ChildWithId(id)).GetText(); }
bool checked(TWindow& dialog, int id)
{
    // Only BF_CHECKED counts as checked; any other state the box reports reads as unchecked.
    return dynamic_cast<TCheckBox&>(*dialog.ChildWithId(id)).GetCheck() == BF_CHECKED;
}
void setCheck(TWindow& dialog, int id, bool on)
{
    // A click toggles the box, so it is clicked only when its state differs from the wanted one.
    // Clicking every time would flip boxes that already match.
    if (checked(dialog, id) != on) {
        EXPECT_TRUE(click(dialog, id));
    }
}

// One row of what the user puts into the options dialog. The three strings are typed into the
// edits as they stand, and count and minimumVolume are later read with std::stoi, so they must
// start with a number. The flags are the three check boxes.
struct optionsCase {
    const char* name;
    std::string date;
    std::string count;
    std::string minimumVolume;
    bool writeToFile;
    bool sortToPortfolio;
    bool ascending;
};

class RankingCommands : public RankingTest {
protected:
    // Built anew on each call, so it picks up whatever database holds at that moment; the refusal
    // test relies on this when it sets database to nullptr.
    rankingCommands commands() { return rankingCommands(host, database, {registry, definitions, custom}); }

    rankingChoice choice(const std::string& indicator, const std::string& p1)
    {
        // Only the first parameter edit is enabled and holds p1; the other two hold "0", and the
        // plot length is "6".
        return {indicator, {{p1, "0", "0"}, {true, false, false}, "6"}};
    }

    // Sort Database with the options the user types into its dialog.
    bool sortDatabase(const rankingChoice& chosen, const optionsCase& options)
    {
        // The script is registered before sortDatabase opens the dialog and runs inside it: the
        // edits are retyped, the boxes set, then OK is clicked and IDOK returned as the dialog's
        // result.
        harness.scriptDialog(TSortWin::resourceId, [&](TWindow& dialog) {
            EXPECT_TRUE(retype(dialog, TSortWin::dateId, options.date));
            EXPECT_TRUE(retype(dialog, TSortWin::countId, options.count));
            EXPECT_TRUE(retype(dialog, TSortWin::minimumVolumeId, options.minimumVolume));
            setCheck(dialog, TSortWin::writeToFileId, options.writeToFile);
            setCheck(dialog, TSortWin::sortToPortfolioId, options.sortToPortfolio);
            setCheck(dialog, TSortWin::ascendingId, options.ascending);
            EXPECT_TRUE(click(dialog, IDOK));
            return IDOK;
        });
        // sortDate receives the date the dialog ended with. The tests compare the returned flag
        // with sortToPortfolio and expect false after a cancel.
        return commands().sortDatabase(chosen, sortDate, "");
    }

    // RSI(p1) of every symbol that passes the minimum volume and has the
    // ranking date, through the indicator's own computeSeries.
    groupList expectedRanking(int p1, int minimumVolume, bool ascending)
    {
        // Mirrors the ranking's filters: GAPS is skipped, and the volume floor keeps a last volume
        // equal to it (<=). A symbol whose history is too short drops out because expectedValue
        // yields no value.
        plotType& rsi = *registry.find("Relative Strength Index");
        std::vector<std::pair<std::string, double>> values;
        for (const std::string& symbol : fixtureSymbols)
            if (symbol != "GAPS" && minimumVolume <= fixtureLastVolume(symbol))
                if (const auto value = expectedValue(rsi, symbol, rsi.barsNeeded(p1, 0, 0), {p1, 0, 0}))
                    values.push_back({symbol, *value});
        return expectedGroups(values, ascending);
    }

    indicatorRegistry registry;
    customIndicatorMap definitions;
    customIndicator custom;
    std::string sortDate;
};

// Each group becomes one line: its symbols joined by ", ", a space, the value in %g, then CRLF.
// For example, a value of 1.5 shared by TWIA and TWIB gives "TWIA, TWIB 1.5\r\n". %g keeps six
// significant digits, so the written file must round the same way to match.
std::string resultsText(const groupList& groups)
{
    std::string text;
    for (const auto& [value, symbols] : groups) {
        for (std::size_t i = 0; i < symbols.size(); ++i)
            text += (i ? ", " : "") + symbols[i];
        char number[32];
        std::snprintf(number, sizeof number, " %g\r\n", value);
        text += number;
    }
    return text;
}

std::string portfolioText(const groupList& groups, int count)
{
    std::string text;
    int written = 0;
    for (const auto& group : groups) {
        // The count is checked only between groups, so a tie is written whole. With count 3 and
        // two groups of two symbols, four names are written; count 0 writes nothing.
        if (written >= count)
            break;
        for (const std::string& symbol : group.second) {
            text += symbol + "\r\n";
            ++written;
        }
    }
    return text;
}

TEST_F(RankingCommands, SortDatabaseWritesWhatTheOptionsAsk)
{
    // Each case must still leave some symbol ranked, which the ASSERT_FALSE on the expected
    // ranking checks before the files are compared.
    const optionsCase cases[] = {
        {"both files, descending", lastDate, "3", "1000", true, true, false},
        {"ascending, every volume", lastDate, "4", "0", true, true, true},
        {"results only", lastDate, "3", "1000", true, false, false},
        {"portfolio only, count 0", lastDate, "0", "1000", false, true, false},
        {"a volume floor above every symbol but the common one", lastDate, "50", "5129", true, true, false},
    };
    for (const optionsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed first, so their existence afterwards reflects this case alone;
        // removing an absent file is not an error.
        std::filesystem::remove(sortResultsFileName);
        std::filesystem::remove(sortPortfolioFileName);
        const bool portfolio = sortDatabase(choice("Relative Strength Index", "14"), c);
        EXPECT_EQ(portfolio, c.sortToPortfolio);
        EXPECT_EQ(sortDate, c.date);
        const groupList expected = expectedRanking(14, std::stoi(c.minimumVolume), c.ascending);
        ASSERT_FALSE(expected.empty());
        // A file exists exactly when its box was checked, and then its bytes must match the
        // expected text.
        EXPECT_EQ(std::filesystem::exists(sortResultsFileName), c.writeToFile);
        if (c.writeToFile) {
            EXPECT_EQ(readBytes(sortResultsFileName), resultsText(expected));
        }
        EXPECT_EQ(std::filesystem::exists(sortPortfolioFileName), c.sortToPortfolio);
        if (c.sortToPortfolio) {
            EXPECT_EQ(readBytes(sortPortfolioFileName), portfolioText(expected, std::stoi(c.count)));
        }
    }
    // No case, including count 0, may raise a message box.
    EXPECT_TRUE(harness.messageBoxes().empty());
}

TEST_F(RankingCommands, SortDatabaseProposesThePreviousCalendarDay)
{
    struct Case {
        std::time_t today;
        const char* proposed;
    };
    // The cases cross a leap day, a year end and a non-leap February, as well as a plain mid-month
    // day. localNoon places each instant twelve hours from either midnight.
    for (const Case& c : {Case{kestrova::test::localNoon(2024, 3, 1), "20240229"}, Case{kestrova::test::localNoon(2025, 1, 1), "20241231"},
                          Case{kestrova::test::localNoon(2023, 3, 1), "20230228"}, Case{kestrova::test::localNoon(2024, 6, 15), "20240614"}}) {
        // The clock is fixed before the dialog opens, since the proposed date is taken from it.
        harness.fixClock(c.today);
        harness.scriptDialog(TSortWin::resourceId, [&](TWindow& dialog) {
            EXPECT_EQ(textOf(dialog, TSortWin::dateId), c.proposed);
            // The other defaults: count 50, minimum volume 1000, and only the portfolio box
            // checked.
            EXPECT_EQ(textOf(dialog, TSortWin::countId), "50");
            EXPECT_EQ(textOf(dialog, TSortWin::minimumVolumeId), "1000");
            EXPECT_FALSE(checked(dialog, TSortWin::writeToFileId));
            EXPECT_TRUE(checked(dialog, TSortWin::sortToPortfolioId));
            EXPECT_FALSE(checked(dialog, TSortWin::ascendingId));
            return IDCANCEL;
        });
        // A cancel returns false, yet sortDate is still filled in.
        EXPECT_FALSE(commands().sortDatabase(choice("Relative Strength Index", "14"), sortDate, ""));
        EXPECT_EQ(sortDate, c.proposed); // a cancelled run still leaves the proposed date
    }
    // Across all four cancels, no portfolio file was written and no progress window opened.
    EXPECT_FALSE(std::filesystem::exists(sortPortfolioFileName));
    EXPECT_EQ(host.progressWindows, 0);
}

TEST_F(RankingCommands, TheDateTheOptionsDialogOpensWithIsTypedOverAtOnce)
{
    harness.fixClock(kestrova::test::localNoon(2024, 6, 15)); // proposes 20240614, all eight digits
    harness.scriptDialog(TSortWin::resourceId, [&](TWindow& dialog) {
        // On the screen, as the user meets it: the keyboard is in the date.
        EXPECT_TRUE(kestrova::test::showActive(dialog));
        // Keys are pressed without selecting the edit first. The text ends as lastDate alone only
        // if the proposed date was selected when the dialog opened; otherwise the digits would be
        // added to it.
        for (char key : lastDate)
            kestrova::test::pressKey(dialog, key);
        EXPECT_EQ(textOf(dialog, TSortWin::dateId), lastDate);
        EXPECT_TRUE(click(dialog, IDOK));
        return IDOK;
    });
    // With the defaults left as shown, the run ranks descending with a floor of 1000. It writes
    // the first 50 symbols to the portfolio file, ties whole.
    EXPECT_TRUE(commands().sortDatabase(choice("Relative Strength Index", "14"), sortDate, ""));
    EXPECT_EQ(sortDate, lastDate);
    EXPECT_EQ(readBytes(sortPortfolioFileName), portfolioText(expectedRanking(14, 1000, false), 50));
    EXPECT_TRUE(harness.messageBoxes().empty());
}

TEST_F(RankingCommands, NothingIsWrittenWhenTheRankingDoesNotRunToItsEnd)
{
    // Old contents are seeded so that unchanged bytes after each case show that neither file was
    // rewritten nor truncated.
    writeBytes(sortResultsFileName, "old results\r\n");
    writeBytes(sortPortfolioFileName, "OLD\r\n");
    struct Case {
        const char* name;
        std::string date;
        int stopAtPump; // 0: no stop
        bool byF4;
    };
    for (const Case& c : {Case{"a date not in the database", "20240629", 0, false}, Case{"F4", lastDate, 4, true},
                          Case{"progress window closed", lastDate, 4, false}}) {
        SCOPED_TRACE(c.name);
        // The date case stops at the evaluator's message, which is answered OK. The other two stop
        // at the fourth message pump, by F4 or by closing the progress window.
        if (c.stopAtPump == 0)
            harness.answerMessageBox(IDOK);
        else
            harness.atPump(c.stopAtPump, [&] {
                if (c.byF4)
                    harness.pressKey(VK_F4);
                else
                    closeProgress(host);
            });
        // Both files are asked for, with no volume floor and count 3, so a run that finished would
        // overwrite both.
        EXPECT_FALSE(sortDatabase(choice("Relative Strength Index", "14"), {"", c.date, "3", "0", true, true, false}));
        // F4 is released after every case so a key left down cannot stop the next one.
        harness.releaseKey(VK_F4);
        EXPECT_EQ(readBytes(sortResultsFileName), "old results\r\n");
        EXPECT_EQ(readBytes(sortPortfolioFileName), "OLD\r\n");
    }
    // Only the date case shows a message; stopping ranks nothing and says nothing.
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Please update database.");
}

TEST_F(RankingCommands, CommandsNeedAnOpenDatabaseAndASortableIndicator)
{
    struct Case {
        const char* name;
        bool withDatabase;
        std::string indicator;
        const char* text; // nullptr: no message
        const char* caption;
    };
    const Case cases[] = {
        {"no database", false, "Relative Strength Index", "No database is currently open.", "Kestrova error"},
        {"None", true, "None", "Selected indicator is not sortable.", "Select Indicator"},
        {"a built-in that cannot rank", true, "Mass Index", "Selected indicator is not sortable.", "Select Indicator"},
        {"a custom one not marked sortable", true, "Own Average", "Selected indicator is not sortable.",
         "Select Indicator"},
        {"an unknown name", true, "Nothing Like It", nullptr, nullptr},
        {"no name", true, "", nullptr, nullptr},
    };
    // An enabled custom definition whose sortable flag is left as constructed; the case expects it
    // refused as not sortable.
    auto d = std::make_unique<customIndicatorParms>();
    d->name = "Own Average";
    d->enabled = true;
    definitions[d->name] = std::move(d);
    // The opened database is kept here so each case can put it back after an earlier case set
    // database to nullptr.
    const std::shared_ptr<HistoricalDataBase> opened = database;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        database = c.withDatabase ? opened : nullptr;
        // Each case runs both commands: a refusal is false from sortDatabase and an empty list
        // from sortPortfolio.
        for (const bool wholeDatabase : {false, true}) {
            const auto before = harness.messageBoxes().size();
            // An answer is queued only when a message is expected. The count check below asserts
            // exactly one new box or none, so unknown and empty names are refused without any
            // message.
            if (c.text)
                harness.answerMessageBox(IDOK);
            sortDate.clear();
            if (wholeDatabase)
                EXPECT_FALSE(commands().sortDatabase(choice(c.indicator, "14"), sortDate, ""));
            else
                EXPECT_TRUE(commands().sortPortfolio(choice(c.indicator, "14"), sortDate, {"ALFA"}, false).empty());
            ASSERT_EQ(harness.messageBoxes().size(), before + (c.text ? 1 : 0));
            if (c.text) {
                EXPECT_EQ(harness.messageBoxes().back().text, c.text);
                EXPECT_EQ(harness.messageBoxes().back().caption, c.caption);
            }
        }
    }
    // No refusal opens a progress window.
    EXPECT_EQ(host.progressWindows, 0);
}

TEST_F(RankingCommands, SortButtonOrdersThePortfolioOnTheDatabasesLatestDate)
{
    const std::set<std::string> portfolio = {"ALFA", "GAMA", "SHRT", "TWIA", "TWIB"};
    for (const bool ascending : {false, true}) {
        // With sortDate empty, sortPortfolio fills in the database's last date.
        sortDate.clear();
        const std::vector<std::string> ordered =
            commands().sortPortfolio(choice("Relative Strength Index", "14"), sortDate, portfolio, ascending);
        EXPECT_EQ(sortDate, lastDate);
        std::vector<std::string> expected;
        // The expected order is the whole ranking with no volume floor, in the same direction,
        // kept to the portfolio's symbols in rank order.
        for (const auto& group : expectedRanking(14, 0, ascending))
            for (const std::string& symbol : group.second)
                if (portfolio.count(symbol))
                    expected.push_back(symbol);
        EXPECT_EQ(ordered, expected); // SHRT has too little history and is left out
        EXPECT_EQ(ordered.size(), 4u);
    }
    // A date already chosen stays: here one the database lacks.
    sortDate = "20240629";
    // The unknown date brings one message, answered here. sortDate is left as set and nothing is
    // ranked.
    harness.answerMessageBox(IDOK);
    EXPECT_TRUE(commands().sortPortfolio(choice("Relative Strength Index", "14"), sortDate, portfolio, false).empty());
    EXPECT_EQ(sortDate, "20240629");
}

#ifdef ZARNEX_PROGRAM
TEST_F(RankingCommands, ACustomIndicatorRanksThroughItsProgramWithTheTimerArmedAroundEachComputation)
{
    // The program is linked into the working directory under the name the definition's command
    // line uses.
    std::filesystem::create_symlink(ZARNEX_PROGRAM, "zarnex");
    // A sortable definition with one parameter, the close as its only input, and the first output
    // on.
    auto d = std::make_unique<customIndicatorParms>();
    d->name = "Zarnex Average";
    d->enabled = true;
    d->sortable = true;
    d->commandLine = "zarnex";
    d->paramOn = {true, false, false};
    d->input[inputClose] = true;
    d->outputOn = {true, false, false};
    definitions[d->name] = std::move(d);
    const std::set<std::string> portfolio = {"ALFA", "BETA", "SHRT"};

    const std::vector<std::string> ordered =
        commands().sortPortfolio(choice("Zarnex Average", "10"), sortDate, portfolio, false);
    EXPECT_EQ(host.armed, 2); // SHRT has fewer than the 70 days needed
    // Arming and disarming must pair up, leaving the timer off once the ranking returns.
    EXPECT_EQ(host.disarmed, 2);
    EXPECT_FALSE(host.timerOn);
    EXPECT_EQ(readBytes("cts.txt"), "done\r\n"); // the run was ended

    // The same values from the custom indicator itself, in a run of its own.
    customIndicator reference;
    // The reference runs in its own beginRun/endRun pair over 70 bars for the two symbols with
    // enough history.
    reference.attachParms(definitions.at("Zarnex Average").get());
    std::vector<std::pair<std::string, double>> values;
    reference.beginRun();
    for (const std::string symbol : {"ALFA", "BETA"})
        values.push_back({symbol, *expectedValue(reference, symbol, 70, {10, 0, 0})});
    reference.endRun();
    std::vector<std::string> expected;
    // Groups are flattened in descending order, matching the list sortPortfolio returns.
    for (const auto& group : expectedGroups(values, false))
        expected.insert(expected.end(), group.second.begin(), group.second.end());
    EXPECT_EQ(ordered, expected);

    // Stopped by closing the progress window: no result, and the run is still ended.
    std::filesystem::remove("cts.txt");
    // The progress window is closed at the second message pump.
    harness.atPump(2, [&] { closeProgress(host); });
    EXPECT_TRUE(commands().sortPortfolio(choice("Zarnex Average", "10"), sortDate, portfolio, false).empty());
    EXPECT_EQ(readBytes("cts.txt"), "done\r\n");
    EXPECT_FALSE(host.timerOn);
    EXPECT_TRUE(harness.messageBoxes().empty());
}
#endif

TEST_F(RankingCommands, TheOptionsDialogWritesBackEvenWhenEnterKeepsItOpen)
{
    sortOptions options;
    options.date = "20240628";
    harness.scriptDialog(TSortWin::resourceId, [&](TWindow& dialog) {
        EXPECT_TRUE(retype(dialog, TSortWin::countId, "123")); // two characters at most
        EXPECT_TRUE(retype(dialog, TSortWin::minimumVolumeId, "2500"));
        EXPECT_TRUE(click(dialog, TSortWin::ascendingId));
        // Enter is pressed while the dialog stays open; the checks that follow show the values
        // were already written back into options.
        kestrova::test::pressKey(dialog, VK_RETURN);
        EXPECT_TRUE(dialog.IsWindow());
        // "123" was cut to two characters, so the count reads 12.
        EXPECT_EQ(options.count, 12);
        EXPECT_EQ(options.minimumVolume, 2500);
        EXPECT_TRUE(options.ascending);
        EXPECT_TRUE(click(dialog, IDOK));
        EXPECT_FALSE(dialog.IsWindow());
        return IDOK;
    });
    // The dialog is given options itself and writes into it; Execute runs the script registered
    // above.
    EXPECT_EQ(TSortWin(nullptr, options).Execute(), IDOK);
    // Fields left untouched keep their values: the given date stays, the portfolio box stays
    // checked and file writing stays off, as by default.
    EXPECT_EQ(options.date, "20240628");
    EXPECT_TRUE(options.sortToPortfolio);
    EXPECT_FALSE(options.writeToFile);
}

} // namespace
