// A program holding the full index while another program changes the
// database: whatever it does next reads what a program opened afresh reads,
// and writes where that program would write, or is refused with a message.
// Each row is another program's change times one thing the first program
// does next; the same thing done by a fresh program on a copy of the changed
// files is what it must match, byte for byte.

#include "database/chunklinereader.h"
#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/recordreader.h"
#include "database/sortbars.h"
#include "dbfixture.h"
#include "tests/support/otherprogram.h"

#include "platform/base/textfile.h"

#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using kestrova::test::OtherProgram;

const std::vector<std::string> kSymbols = {"SAA", "SHR", "SZZ"};
constexpr int kDays = 12;
constexpr int kSortBars = 5;
const std::string kEdited = "SAA"; // moves when the symbols are reversed
const std::string kEditedDate = "20240105";

std::string day(int n) { return std::to_string(20240101 + n); }

// Each symbol has prices of its own, so a record read or written for another shows.
std::string quote(int n, std::size_t symbol, int shift = 0)
{
    const std::string close = std::to_string(100 * (static_cast<int>(symbol) + 1) + n + shift);
    return day(n) + "," + kSymbols[symbol] + ",1,2,0.5," + close + ",1000";
}

// The database's quote file, its symbols in the order given, day by day.
std::vector<std::string> databaseLines(bool reversed)
{
    std::vector<std::string> lines;
    for (int n = 0; n < kDays; ++n)
        for (std::size_t s = 0; s < kSymbols.size(); ++s)
            lines.push_back(quote(n, reversed ? kSymbols.size() - 1 - s : s));
    return lines;
}

std::string readsOf(const Ticker& ticker)
{
    std::ostringstream text;
    for (std::size_t i = 0; i < ticker.date.size(); ++i)
        text << ticker.date[i] << ':' << ticker.close[i] << ' ';
    return text.str();
}

class OtherProgramsChange : public dbtest::DatabaseTest,
                            public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>> {
protected:
    void SetUp() override
    {
        writeLines("two programs.txt", databaseLines(false));
        ASSERT_TRUE(createDatabase(file("two programs.txt"), nullptr));
        writeLines("next day.txt", {quote(kDays, 0), quote(kDays, 1), quote(kDays, 2)});
        // One stored quote rewritten, one new day of one symbol.
        writeLines("ours.txt", {quote(3, 0, 50), quote(kDays + 1, 2)});
        std::filesystem::create_directory(file("fresh"));
    }

public:
    using dbtest::DatabaseTest::file;
    using dbtest::DatabaseTest::writeLines;
    std::string nxt() const { return file("two programs.nxt"); }
    std::string freshNxt() const { return file("fresh/two programs.nxt"); }
    static std::string filesOf(const std::string& nxt)
    {
        std::string bytes;
        for (const auto& path : {nxt, dbfile::indexPath(nxt), dbfile::fullIndexPath(nxt)})
            bytes += kestrova::test::readBytes(path) + '|';
        return bytes;
    }
    void copyToFresh() const
    {
        for (const auto& path : {nxt(), dbfile::indexPath(nxt()), dbfile::fullIndexPath(nxt())})
            std::filesystem::copy_file(path, file("fresh") + "/" + std::filesystem::path(path).filename().string());
    }
    // As the ranking reads: the directory and both files opened once, the newest bars of every symbol as one batch.
    static std::string sortDatabaseReads(HistoricalDataBase& db)
    {
        const DirectoryMap directory = readIndexDirectory(db.indexFileName());
        ChunkLineReader index(db.indexFileName());
        RecordReader records(db.fileName());
        const std::set<std::string> dates = db.dates();
        std::vector<ChainHead> chains;
        for (const auto& symbol : kSymbols)
            chains.push_back({symbol, chainStart(directory, symbol)});
        SortBars bars;
        std::ostringstream text;
        text << (db.readSortBars(index, chains, records, *dates.rbegin(), kSortBars, bars) ? "read" : "refused") << '\n';
        for (std::size_t i = 0; i < chains.size(); ++i) {
            text << chains[i].symbol << ' ' << bars.filled(i) << ':';
            const double* close = bars.series(i, SortBars::Close);
            for (int bar = kSortBars - bars.filled(i); bar < kSortBars; ++bar)
                text << ' ' << close[bar];
            text << '\n';
        }
        return text.str();
    }
};

struct Change {
    const char* name;
    // What the other program does to the database; true when it was done.
    std::function<bool(OtherProgramsChange&)> make;
};

const Change kChanges[] = {
    {"ADayAppended",
     [](OtherProgramsChange& test) {
         HistoricalDataBase other(test.nxt());
         return other.updateFromText(test.file("next day.txt"), nullptr);
     }},
    {"AQuoteRewrittenAtTheSameSize",
     [](OtherProgramsChange& test) {
         HistoricalDataBase other(test.nxt());
         Ticker ticker;
         other.getTicker(ticker, kEdited);
         return other.replaceQuote(kEdited, day(6), "1", "2", "0.5", "999", "1000");
     }},
    {"CreatedAnewInAnotherSymbolOrder",
     [](OtherProgramsChange& test) {
         // The same quotes: every file keeps its size, the records change places.
         test.writeLines("two programs.txt", databaseLines(true));
         return createDatabase(test.file("two programs.txt"), nullptr);
     }},
    {"TheFullIndexRewritten",
     [](OtherProgramsChange& test) {
         HistoricalDataBase other(test.nxt());
         for (const auto& symbol : kSymbols) {
             Ticker ticker;
             other.getTicker(ticker, symbol);
         }
         other.saveFullIndex(nullptr);
         return true;
     }},
};

struct Action {
    const char* name;
    // What the program does, told as text: what it read, or whether its change was made.
    std::function<std::string(HistoricalDataBase&, OtherProgramsChange&)> run;
};

const Action kActions[] = {
    {"LoadsEachHistory",
     [](HistoricalDataBase& db, OtherProgramsChange&) {
         std::string text;
         for (const auto& symbol : kSymbols) {
             Ticker ticker;
             db.getTicker(ticker, symbol);
             text += symbol + ": " + readsOf(ticker) + '\n';
         }
         return text;
     }},
    {"SortsTheDatabase", [](HistoricalDataBase& db, OtherProgramsChange&) {
         return OtherProgramsChange::sortDatabaseReads(db);
     }},
    {"Updates",
     [](HistoricalDataBase& db, OtherProgramsChange& test) {
         return std::string(db.updateFromText(test.file("ours.txt"), nullptr) ? "updated" : "not updated");
     }},
    {"EditsAQuote",
     [](HistoricalDataBase& db, OtherProgramsChange&) {
         std::string open, high, low, close, volume;
         if (!db.readQuote(kEdited, kEditedDate, open, high, low, close, volume))
             return std::string("refused");
         const std::string read = open + "," + high + "," + low + "," + close + "," + volume;
         return db.replaceQuote(kEdited, kEditedDate, "1", "2", "0.5", "777", "1000") ? "replaced " + read
                                                                                      : std::string("refused");
     }},
};

TEST_P(OtherProgramsChange, WhatTheFirstProgramDoesNextMatchesAFreshProgram)
{
    const Change& change = kChanges[std::get<0>(GetParam())];
    const Action& action = kActions[std::get<1>(GetParam())];
    std::vector<platform::ShownMessageBox> boxes;
    harness.onUnexpectedMessageBox([&](const platform::ShownMessageBox& box) { boxes.push_back(box); });

    // The first program: its full index loaded, the edited symbol plotted.
    HistoricalDataBase first(nxt());
    first.loadFullIndex(nullptr);
    ASSERT_TRUE(first.hasFullIndex());
    Ticker plotted;
    first.getTicker(plotted, kEdited);
    ASSERT_EQ(plotted.date.size(), static_cast<std::size_t>(kDays));

    OtherProgram other([&](OtherProgram&) { return change.make(*this) ? 0 : 2; });
    ASSERT_EQ(other.letFinish(), 0);
    ASSERT_TRUE(boxes.empty()) << boxes.front().text;
    copyToFresh();
    const std::string changed = filesOf(nxt());

    const std::string done = action.run(first, *this);
    HistoricalDataBase fresh(freshNxt());
    fresh.loadFullIndex(nullptr);
    ASSERT_TRUE(fresh.hasFullIndex());
    Ticker freshPlot;
    fresh.getTicker(freshPlot, kEdited);
    const std::size_t firstBoxes = boxes.size();
    const std::string freshDone = action.run(fresh, *this);
    ASSERT_EQ(boxes.size(), firstBoxes) << "the fresh program: " << boxes.back().text;

    if (done == "refused") {
        // Refused, as long as the user is told and nothing changed.
        EXPECT_EQ(firstBoxes, 1u);
        EXPECT_EQ(filesOf(nxt()), changed);
        return;
    }
    for (const auto& box : boxes)
        ADD_FAILURE() << "unexpected message: " << box.text;
    EXPECT_EQ(done, freshDone);
    EXPECT_EQ(filesOf(nxt()), filesOf(freshNxt()));
    // And afterwards both read the same, also without the full index.
    HistoricalDataBase afterwards(nxt());
    HistoricalDataBase freshAfterwards(freshNxt());
    EXPECT_EQ(kActions[0].run(first, *this), kActions[0].run(afterwards, *this));
    EXPECT_EQ(kActions[0].run(afterwards, *this), kActions[0].run(freshAfterwards, *this));
}

std::string rowName(const ::testing::TestParamInfo<OtherProgramsChange::ParamType>& row)
{
    return std::string(kChanges[std::get<0>(row.param)].name) + "_Then" + kActions[std::get<1>(row.param)].name;
}

INSTANTIATE_TEST_SUITE_P(Table, OtherProgramsChange,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kChanges)),
                                            ::testing::Range<std::size_t>(0, std::size(kActions))),
                         rowName);

} // namespace
