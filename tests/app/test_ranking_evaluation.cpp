// Ranking symbols by an indicator's final value: values against the
// indicator's own computeSeries over each symbol's loaded history, the rules
// that leave a symbol out, the messages, the parameters, stopping, and
// another program holding or changing the database meanwhile.

#include "app/symbolevaluator.h"
#include "database/dbio.h"
#include "database/dblock.h"
#include "database/journal.h"
#include "database/waitwin.h"
#include "indicators/indicatorregistry.h"
#include "platform/base/uiservices.h"
#include "platform/base/wintypes.h"
#include "tests/app/rankingfixture.h"
#include "tests/support/boundedwait.h"
#include "tests/support/otherprogram.h"

#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

using namespace ranktest;

class Evaluation : public RankingTest {
protected:
    rankingRequest request(const std::string& indicator, std::array<int, 3> p, std::int32_t minimumVolume = 1000,
                           const std::string& date = lastDate)
    {
        rankingRequest r;
        r.indicator = {indicator, registry.find(indicator), false};
        for (int i = 0; i < 3; ++i)
            r.parameters.texts[i] = std::to_string(p[i]);
        r.parameters.enabled = {true, false, false};
        r.sortDate = date;
        r.minimumVolume = minimumVolume;
        r.symbols = {fixtureSymbols.begin(), fixtureSymbols.end()};
        return r;
    }

    // The values of every symbol that has a record on the last date, enough
    // history and a last volume of at least the minimum.
    std::vector<std::pair<std::string, double>> expectedValues(const std::string& indicator,
                                                               const std::array<int, 3>& p,
                                                               std::int32_t minimumVolume)
    {
        plotType& object = *registry.find(indicator);
        const int bars = object.barsNeeded(p[0], p[1], p[2]);
        std::vector<std::pair<std::string, double>> values;
        for (const std::string& symbol : fixtureSymbols) {
            if (symbol == "GAPS" || minimumVolume > fixtureLastVolume(symbol))
                continue;
            if (const auto value = expectedValue(object, symbol, bars, p))
                values.push_back({symbol, *value});
        }
        return values;
    }

    indicatorRegistry registry;
};

TEST_F(Evaluation, RanksBySeriesComputedFromEachSymbolsNewestQuotes)
{
    for (const bool fullIndex : {false, true}) {
        SCOPED_TRACE(fullIndex ? "full index" : "index chains");
        if (fullIndex)
            database->loadFullIndex(nullptr);
        ASSERT_EQ(database->hasFullIndex(), fullIndex);
        std::vector<std::string> seen;
        for (int pump = 1; pump <= 12; ++pump)
            harness.atPump(pump, [&] { seen.push_back(progressMessage(host)); });

        const symbolRanking ranking = symbolEvaluator(database, host).evaluate(request("Relative Strength Index",
                                                                                       {14, 0, 0}));
        const groupList expected = expectedGroups(expectedValues("Relative Strength Index", {14, 0, 0}, 1000), false);
        ASSERT_EQ(groupsOf(ranking.groups(false)), expected);
        // The tie is one group, its symbols in ascending order.
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [](const auto& group) {
            return group.second == std::vector<std::string>{"TWIA", "TWIB"};
        }));
        EXPECT_EQ(ranking.symbols(true).size(), 6u); // all but GAPS, LOWV and SHRT
        // The progress window names each symbol as it is computed, and each
        // short one before the next symbol.
        EXPECT_NE(std::find(seen.begin(), seen.end(), "Calculating Relative Strength Index for ALFA"), seen.end());
        EXPECT_NE(std::find(seen.begin(), seen.end(), "Insufficient data for GAPS"), seen.end());
        EXPECT_NE(std::find(seen.begin(), seen.end(), "Insufficient data for SHRT"), seen.end());
        EXPECT_EQ(host.progress, nullptr);
        EXPECT_EQ(host.armed, 0); // built-in indicators run without the custom timer
        EXPECT_TRUE(harness.messageBoxes().empty());
    }
}

TEST_F(Evaluation, EverySortableIndicatorRanksOnItsOwnFinalValue)
{
    for (const auto& object : registry.indicators()) {
        if (!object->isSortable())
            continue;
        const std::string name = object->catalogueRow().displayName;
        SCOPED_TRACE(name);
        // The edits as the main dialog shows them: the defaults, the unused ones disabled.
        std::array<int, 3> p{};
        std::array<bool, 3> used{};
        for (int i = 0; i < 3; ++i) {
            p[i] = object->catalogueRow().parameters[i].defaultValue;
            used[i] = object->catalogueRow().parameters[i].used();
        }
        // Long default periods would need more days than the fixture has.
        if (object->barsNeeded(p[0], p[1], p[2]) > fixtureDays)
            p = {3, 2, 2};
        rankingRequest r = request(name, p, 0);
        r.parameters.enabled = used;
        r.parameters.plotLength = "6";
        if (used == std::array<bool, 3>{})
            p = {6 * 21, 0, 0}; // without parameters a ranking reads the plot length in days
        const symbolRanking ranking = symbolEvaluator(database, host).evaluate(r);
        EXPECT_EQ(groupsOf(ranking.groups(true)), expectedGroups(expectedValues(name, p, 0), true));
    }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

TEST_F(Evaluation, MinimumVolumeKeepsALastVolumeEqualToIt)
{
    const symbolRanking ranking = symbolEvaluator(database, host).evaluate(request("Momentum", {5, 0, 0}, 1000));
    const std::vector<std::string> ranked = ranking.symbols(false);
    EXPECT_EQ(std::count(ranked.begin(), ranked.end(), "EDGE"), 1); // last volume 1000
    EXPECT_EQ(std::count(ranked.begin(), ranked.end(), "LOWV"), 0); // last volume 999
    const symbolRanking all = symbolEvaluator(database, host).evaluate(request("Momentum", {5, 0, 0}, 0));
    EXPECT_EQ(all.symbols(false).size(), ranked.size() + 1);
}

TEST_F(Evaluation, AskForAnUpdateWhenTheDatabaseCannotServeTheRanking)
{
    struct Case {
        const char* name;
        std::string date;
        int period;
    };
    for (const Case& c : {Case{"a Saturday", "20240629", 14}, Case{"a day before the first", "20231229", 14},
                          Case{"more bars than dates", lastDate, 19}}) {
        SCOPED_TRACE(c.name);
        harness.answerMessageBox(IDOK);
        const auto before = harness.messageBoxes().size();
        const symbolRanking ranking =
            symbolEvaluator(database, host).evaluate(request("Relative Strength Index", {c.period, 0, 0}, 0, c.date));
        EXPECT_TRUE(ranking.empty());
        ASSERT_EQ(harness.messageBoxes().size(), before + 1);
        EXPECT_EQ(harness.messageBoxes().back().text, "Please update database.");
        EXPECT_EQ(harness.messageBoxes().back().caption, "Insufficient or old data");
    }
    EXPECT_EQ(host.progressWindows, 0); // nothing was evaluated
}

TEST_F(Evaluation, ParametersWithoutBarsAreRefused)
{
    harness.answerMessageBox(IDOK);
    EXPECT_TRUE(symbolEvaluator(database, host).evaluate(request("Relative Strength Index", {0, 0, 0})).empty());
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Sort Error");
    EXPECT_EQ(host.progressWindows, 0);
}

TEST_F(Evaluation, StoppingByF4OrByClosingTheProgressWindowRanksNothing)
{
    for (const bool byF4 : {true, false}) {
        SCOPED_TRACE(byF4 ? "F4" : "closed");
        harness.atPump(3, [&] {
            if (byF4)
                harness.pressKey(VK_F4);
            else
                closeProgress(host);
        });
        const symbolRanking ranking = symbolEvaluator(database, host).evaluate(request("Relative Strength Index",
                                                                                       {14, 0, 0}, 0));
        harness.releaseKey(VK_F4);
        EXPECT_TRUE(ranking.empty());
        EXPECT_EQ(host.progress, nullptr);
    }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

// The ranking against another program that acts on the database at the
// ranking's n-th message pump (a symbol's start), then stays until the test
// lets it finish.
class AnotherProgram : public Evaluation {
protected:
    // `act` runs in the other program: true when it did what it should.
    void startAtPump(int pump, const std::function<bool()>& act)
    {
        other = std::make_unique<kestrova::test::OtherProgram>([act](kestrova::test::OtherProgram& self) {
            platform::installUiBackend(nullptr); // a forked copy of this program has no window system of its own
            self.awaitGo();
            if (!act())
                return 2;
            self.holdUntilTried();
            return 0;
        });
        harness.atPump(pump, [this] {
            other->go();
            other->awaitHolding();
        });
    }
    // The ranking ends with nothing ranked after one message.
    void expectEndedByOneMessage(const std::string& text)
    {
        harness.answerMessageBox(IDOK);
        EXPECT_TRUE(symbolEvaluator(database, host).evaluate(request("Relative Strength Index", {14, 0, 0}, 0)).empty());
        ASSERT_EQ(harness.messageBoxes().size(), 1u);
        EXPECT_EQ(harness.messageBoxes()[0].text, text);
        EXPECT_EQ(host.progress, nullptr);
        EXPECT_EQ(other->letFinish(), 0);
    }

    std::unique_ptr<kestrova::test::OtherProgram> other;
};

TEST_F(AnotherProgram, TakingTheDatabaseEndsTheRankingAfterOneWaitAndOneMessage)
{
    // It starts changing the database as the ranking reaches its first symbol.
    DatabaseLock changing;
    startAtPump(1, [&] {
        return changing.take(database->fileName(), DatabaseLock::Level::Commit) == DatabaseLock::Result::Taken;
    });
    // What the window shows while the ranking waits: the symbols it names and the cursor.
    std::vector<std::string> named;
    std::vector<Qt::CursorShape> cursors;
    constexpr int kWatchedPumps = 2000;
    for (int pump = 2; pump <= kWatchedPumps; ++pump)
        harness.atPump(pump, [&] {
            const std::string message = progressMessage(host);
            if (!message.empty() && (named.empty() || named.back() != message))
                named.push_back(message);
            cursors.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                             : Qt::ArrowCursor);
        });

    expectEndedByOneMessage("The database is being changed by another program. Try again when it has finished.");
    // One wait, at the first symbol, under the wait cursor; no symbol after it was tried.
    EXPECT_EQ(named, std::vector<std::string>{"Calculating Relative Strength Index for ALFA"});
    ASSERT_FALSE(cursors.empty());
    ASSERT_LT(cursors.size(), static_cast<std::size_t>(kWatchedPumps - 1));
    EXPECT_TRUE(std::all_of(cursors.begin(), cursors.end(), [](Qt::CursorShape c) { return c == Qt::WaitCursor; }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AnotherProgram, ChangingTheDatabaseDuringTheRankingEndsItWithAMessage)
{
    // It creates the database anew as the ranking reaches its second symbol.
    database->loadFullIndex(nullptr);
    startAtPump(2, [&] { return HistoricalDataBase(database->fileName()).createFromText(dir.file("quotes.txt"), nullptr); });
    expectEndedByOneMessage("The database was changed by another program during the sort. Please sort again.");
    // Sorted again, it ranks.
    EXPECT_FALSE(symbolEvaluator(database, host).evaluate(request("Relative Strength Index", {14, 0, 0}, 0)).empty());
}

// Another program renames a shorter database of the same symbols, stored in
// another order, into place as the ranking reaches its first symbol: the
// index the ranking opened no longer fits the record file it reads, so every
// symbol looks damaged. The ranking says only that the database was changed.
TEST_F(AnotherProgram, ADatabaseRenamedIntoPlaceIsToldAsAChangeAloneNotAsADamagedIndex)
{
    const std::string quotes = kestrova::test::readBytes(dir.file("quotes.txt"));
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < quotes.size() / 2;) {
        const std::size_t end = quotes.find('\n', start);
        lines.push_back(quotes.substr(start, end + 1 - start));
        start = end + 1;
    }
    std::filesystem::create_directory(dir.file("other"));
    std::string reversed;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        reversed += *line;
    kestrova::test::writeBytes(dir.file("other/quotes.txt"), reversed);
    ASSERT_TRUE(HistoricalDataBase(dir.file("other/quotes.nxt")).createFromText(dir.file("other/quotes.txt"), nullptr));
    startAtPump(1, [&] {
        std::error_code error;
        for (const char* extension : {".nxt", ".idx", ".fdx"})
            if (!error)
                std::filesystem::rename(dir.file(std::string("other/quotes") + extension),
                                        dir.file(std::string("quotes") + extension), error);
        return !error;
    });
    expectEndedByOneMessage("The database was changed by another program during the sort. Please sort again.");
}

// A change another program left half done (it ended in the middle of its
// commit) just as the ranking begins: this program undoes it at the
// ranking's first read, tells the user so, and ranks; undoing it changes the
// files, but no other program changes them during the ranking.
TEST_F(Evaluation, AChangeLeftHalfDoneIsUndoneAtTheFirstReadAndTheRankingGoesOn)
{
    const std::string records = database->fileName();
    const std::string before = kestrova::test::readBytes(records);
    const auto change = [&](const char* blank) {
        JournaledChange first(records);
        first.write(records, 0, blank); // the first record's first blank
        return first.commit();
    };
    // The change's steps, counted on one that leaves the bytes as they are.
    dbio::setFaultPlan(std::nullopt);
    ASSERT_EQ(change(" "), JournaledChange::Outcome::Done);
    const long steps = dbio::stepsTaken();
    ASSERT_EQ(kestrova::test::readBytes(records), before);
    const symbolRanking expected = symbolEvaluator(database, host).evaluate(request("Relative Strength Index", {14, 0, 0}));
    ASSERT_FALSE(expected.empty());

    host.atRankingStart = [&] {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::installUiBackend(nullptr);
            dbio::setFaultPlan(dbio::FaultPlan{steps - 1, dbio::Fault::EndProcess}); // at the journal's removal
            change("X");
            ::_exit(1);
        }
        int status = 0;
        ASSERT_TRUE(kestrova::test::endsWithin(child, status));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(std::filesystem::exists(dbfile::journalPath(records)));
        ASSERT_EQ(kestrova::test::readBytes(records).front(), 'X');
    };
    harness.answerMessageBox(IDOK);
    const symbolRanking ranking = symbolEvaluator(database, host).evaluate(request("Relative Strength Index", {14, 0, 0}));
    EXPECT_EQ(groupsOf(ranking.groups(false)), groupsOf(expected.groups(false)));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Kestrova Error"); // the undoing, told
    EXPECT_EQ(harness.messageBoxes()[0].text.find("another program"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dbfile::journalPath(records)));
    EXPECT_EQ(kestrova::test::readBytes(records), before);
}

TEST(RankingParameters, ComeFromTheEditsOrFromThePlotLength)
{
    struct Case {
        const char* name;
        std::array<std::string, 3> texts;
        std::array<bool, 3> enabled;
        std::string plotLength;
        std::optional<std::array<int, 3>> expected;
    };
    using P = std::array<int, 3>;
    const Case cases[] = {
        {"one enabled edit reads all three", {"14", "3", "9"}, {true, false, false}, "6", P{14, 3, 9}},
        {"three characters at most", {"1234", "", "x"}, {false, true, false}, "6", P{123, 0, 0}},
        {"none enabled: plot length x 21", {"14", "3", "9"}, {false, false, false}, "12", P{252, 0, 0}},
        {"none enabled, plot length empty", {"14", "3", "9"}, {false, false, false}, "", std::nullopt},
    };
    kestrova::test::UiHarness harness;
    harness.answerMessageBox(IDOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rankingParameters({c.texts, c.enabled, c.plotLength}, nullptr), c.expected);
    }
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Please enter a number into Plot Length.");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Sort Error");
}

} // namespace
