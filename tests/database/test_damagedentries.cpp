// Index entries that do not lead to their own record, through every reader
// that follows them: a record is used only where the entry says one starts
// and only when it is the quote of the entry's symbol on the entry's date.
// Each row damages the index or the records one way; each test reads them one way and checks
// that no bar of another symbol or day is taken, that the user is told once,
// and that an update that is refused leaves the files as they were.

#include "database/chunklinereader.h"
#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/fullindex.h"
#include "database/recordreader.h"
#include "database/updatedatabase.h"
#include "dbfixture.h"

#include "platform/base/textfile.h"
#include "platform/base/wintypes.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace {

constexpr const char* kCorrupted = "Corrupted index -- please rebuild.";
constexpr const char* kBadEntry = "Bad Index Entry.\n  Continue?";

// CC's close is its day, DD's ten times its day: a bar taken from the wrong
// record shows. Records: CC and DD by turns, day 1 to 4, 56 bytes each.
std::vector<std::string> quoteLines(bool ddFirst)
{
    std::vector<std::string> lines;
    for (int day = 1; day <= 4; ++day)
        for (const bool dd : {ddFirst, !ddFirst}) {
            const std::string close = std::to_string(dd ? 10 * day : day);
            lines.push_back("96010" + std::to_string(day) + (dd ? ",DD," : ",CC,") + close + "," + close + "," +
                            close + "," + close + ",5");
        }
    return lines;
}

// CC's newest entry, 19960104=336, pointed elsewhere (three digits, so the
// rest of the chunk index stays in place).
std::function<void(std::string&, std::string&, const std::string&)> newestEntryAt(const char* offset)
{
    return [offset](std::string& index, std::string&, const std::string&) {
        const auto entry = index.find("19960104=336");
        ASSERT_NE(entry, std::string::npos);
        index.replace(entry + 9, 3, offset);
    };
}

// CC's newest entry pointed at DD's newest record, which is rewritten in its
// slot as a quote of `symbol` on the same day.
std::function<void(std::string&, std::string&, const std::string&)> newestEntryAtRecordOf(const char* symbol)
{
    return [symbol](std::string& index, std::string& records, const std::string& otherIndex) {
        newestEntryAt("392")(index, records, otherIndex);
        records.replace(392, 56, dbtest::record("19960104," + std::string(symbol) + ",40,40,40,40,5"));
    };
}

struct Damage {
    const char* name;
    // Damages the chunk index and the record file; the third: the chunk index
    // of a database of the same quotes stored DD first, every one of whose
    // offsets names a record of the other symbol here.
    std::function<void(std::string& index, std::string& records, const std::string& otherIndex)> apply;
    // CC's bars once the question is answered Yes.
    std::vector<std::int32_t> chartOfCC = {19960101, 19960102, 19960103};
    bool ddDamaged = false;      // DD's entries are damaged too
    bool emptiesRecords = false; // the record file is emptied
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class DamagedEntry : public dbtest::DatabaseTest, public ::testing::WithParamInterface<Damage> {
protected:
    void SetUp() override
    {
        writeLines("db.txt", quoteLines(false));
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
        soundRecords = bytes("db.nxt");
        ASSERT_EQ(soundRecords.size(), 448u);
        std::string index = bytes("db.idx");
        std::string records = soundRecords;
        GetParam().apply(index, records, otherDatabase("db.idx"));
        kestrova::test::writeBytes(file("db.idx"), index);
        kestrova::test::writeBytes(file("db.nxt"), records);
        writeLines("u.txt", {"960104,CC,7,7,7,7,5", "960105,DD,50,50,50,50,5", "960105,CC,5,5,5,5,5"});
        writeLines("dd.txt", {"960105,DD,50,50,50,50,5"}); // new days only: no chain is walked
    }

    // A file of a database of the same quotes, stored DD first: every one of
    // its offsets names a record of the other symbol here.
    std::string otherDatabase(const std::string& name)
    {
        std::filesystem::create_directory(file("other"));
        writeLines("other/db.txt", quoteLines(true));
        EXPECT_TRUE(createDatabase(file("other/db.txt"), nullptr));
        return bytes("other/" + name);
    }

    std::string allFiles() const { return bytes("db.nxt") + "|" + bytes("db.idx") + "|" + bytes("db.fdx"); }

    // A database object with the full index loaded, from the sound record
    // file when this row empties it (it would not load from the empty one).
    std::unique_ptr<HistoricalDataBase> withFullIndex()
    {
        const std::string records = bytes("db.nxt");
        if (GetParam().emptiesRecords)
            kestrova::test::writeBytes(file("db.nxt"), soundRecords);
        auto db = std::make_unique<HistoricalDataBase>(file("db.nxt"));
        db->loadFullIndex(nullptr);
        if (GetParam().emptiesRecords)
            kestrova::test::writeBytes(file("db.nxt"), records);
        return db;
    }

    // CC's history through a database object of its own, after one message
    // box with `text`, answered Yes: only CC's own bars.
    std::vector<std::int32_t> chartOfCC(const std::string& text, bool withFullIndex = false)
    {
        HistoricalDataBase db(file("db.nxt"));
        if (withFullIndex)
            db.loadFullIndex(nullptr);
        const std::size_t before = harness.messageBoxes().size();
        harness.answerMessageBox(IDYES);
        Ticker cc;
        db.getTicker(cc, "CC");
        EXPECT_EQ(harness.messageBoxes().size(), before + 1);
        if (harness.messageBoxes().size() > before) {
            EXPECT_EQ(harness.messageBoxes().back().text, text);
        }
        for (std::size_t i = 0; i < cc.date.size(); ++i)
            EXPECT_EQ(cc.close[i], cc.date[i] % 100) << "a bar of another symbol at " << cc.date[i];
        return cc.date;
    }

    std::string soundRecords;
};

TEST_P(DamagedEntry, AChartLoadAsksOnceAndShowsOnlyTheSymbolsOwnBars)
{
    EXPECT_EQ(chartOfCC(kBadEntry), GetParam().chartOfCC);
}

TEST_P(DamagedEntry, AnUpdateWithoutTheFullIndexIsRefusedWithOneMessageAndWritesNothing)
{
    const std::string before = allFiles();
    for (const char* update : {"u.txt", "dd.txt"}) {
        SCOPED_TRACE(update);
        HistoricalDataBase db(file("db.nxt"));
        const std::size_t told = harness.messageBoxes().size();
        harness.answerMessageBox(IDOK);
        EXPECT_FALSE(db.updateFromText(file(update), nullptr));
        ASSERT_EQ(harness.messageBoxes().size(), told + 1);
        EXPECT_EQ(harness.messageBoxes().back().text, kCorrupted);
        EXPECT_EQ(harness.messageBoxes().back().caption, "Kestrova Error");
        EXPECT_EQ(allFiles(), before);
        EXPECT_FALSE(std::filesystem::exists(file("db.tmp")));
        EXPECT_FALSE(std::filesystem::exists(file("db.jnl")));
    }
}

// Both updates called directly, not through a database object.
TEST_P(DamagedEntry, BothUpdatesCalledDirectlyAreRefusedWithOneMessageAndWriteNothing)
{
    const std::string before = allFiles();
    for (const bool viaFullIndex : {false, true})
        for (const char* update : {"u.txt", "dd.txt"}) {
            SCOPED_TRACE(std::string(update) + (viaFullIndex ? " through the full index" : " through the chains"));
            FullIndex fullIndex;
            DateColumns dateColumns;
            if (viaFullIndex) {
                const std::string records = bytes("db.nxt");
                kestrova::test::writeBytes(file("db.nxt"), soundRecords);
                readFullIndex(file("db.fdx"), file("db.nxt"), nullptr, fullIndex, dateColumns);
                kestrova::test::writeBytes(file("db.nxt"), records);
                ASSERT_FALSE(fullIndex.empty());
            }
            const std::size_t told = harness.messageBoxes().size();
            harness.answerMessageBox(IDOK);
            EXPECT_FALSE(viaFullIndex ? updateDatabase(file(update), file("db.nxt"), nullptr, fullIndex, dateColumns)
                                      : updateWithoutFullIndex(file(update), file("db.nxt"), nullptr));
            ASSERT_EQ(harness.messageBoxes().size(), told + 1);
            EXPECT_EQ(harness.messageBoxes().back().text, kCorrupted);
            EXPECT_EQ(allFiles(), before);
            EXPECT_FALSE(std::filesystem::exists(file("db.jnl")));
        }
}

// The full index leads the update to the right records, but the damaged
// entry would outlive it (past the end: landing on a record the update
// appends, CC's or DD's), whether or not the update holds a line of CC. So it
// is refused before anything is written; the database object keeps no full
// index that could hide the damage, and a later chart load meets it as before.
TEST_P(DamagedEntry, AnUpdateThroughTheFullIndexIsRefusedWithOneMessageAndWritesNothing)
{
    const std::string before = allFiles();
    for (const char* update : {"u.txt", "dd.txt"}) {
        SCOPED_TRACE(update);
        {
            const auto db = withFullIndex();
            ASSERT_TRUE(db->hasFullIndex());
            const std::size_t told = harness.messageBoxes().size();
            harness.answerMessageBox(IDOK);
            EXPECT_FALSE(db->updateFromText(file(update), nullptr));
            ASSERT_EQ(harness.messageBoxes().size(), told + 1);
            EXPECT_EQ(harness.messageBoxes().back().text, kCorrupted);
            EXPECT_EQ(harness.messageBoxes().back().caption, "Kestrova Error");
            EXPECT_FALSE(db->hasFullIndex());
        }
        EXPECT_EQ(allFiles(), before);
        EXPECT_FALSE(std::filesystem::exists(file("db.jnl")));
        EXPECT_EQ(chartOfCC(kBadEntry), GetParam().chartOfCC);
    }
}

TEST_P(DamagedEntry, TheRankingReadLeavesTheSymbolOutWithoutAWordAndTheStreamReadSaysSoOnce)
{
    HistoricalDataBase db(file("db.nxt"));
    const DirectoryMap directory = readIndexDirectory(file("db.idx"));
    {
        ChunkLineReader index(file("db.idx"));
        RecordReader reader(file("db.nxt"));
        SortBars bars;
        ASSERT_TRUE(db.readSortBars(index, {{"CC", chainStart(directory, "CC")}, {"DD", chainStart(directory, "DD")}},
                                    reader, "19960104", 2, bars));
        EXPECT_TRUE(harness.messageBoxes().empty()); // the ranking tells, once for all its symbols
        EXPECT_TRUE(bars.damaged(0));
        EXPECT_EQ(bars.filled(0), 0);
        // DD's entries of the other database all lead to CC's records.
        EXPECT_EQ(bars.damaged(1), GetParam().ddDamaged);
        if (!GetParam().ddDamaged) {
            ASSERT_EQ(bars.filled(1), 2);
            EXPECT_EQ(std::vector<double>(bars.series(1, SortBars::Close), bars.series(1, SortBars::Close) + 2),
                      (std::vector<double>{30, 40}));
        }
    }
    platform::TextIfstream index(file("db.idx"));
    platform::TextIfstream stream(file("db.nxt"));
    OffsetMap entries;
    db.getIndexEntries(index, chainStart(directory, "CC"), entries, "CC", 2);
    std::vector<double> o(2, -1), h(2, -1), l(2, -1), c(2, -1), v(2, -1);
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(db.readOhlcv(stream, "CC", entries, o.data(), h.data(), l.data(), c.data(), v.data(), 2), 0);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, kCorrupted);
    EXPECT_EQ(c, (std::vector<double>{0, 0}));
}

const std::vector<std::int32_t> kNone;

INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedEntry,
    ::testing::Values(
        Damage{"OneByteIntoARecord", newestEntryAt("337")}, Damage{"AtARecordsLastByte", newestEntryAt("391")},
        Damage{"PastTheEnd", newestEntryAt("448")}, Damage{"AtAnotherSymbolsRecord", newestEntryAt("392")},
        Damage{"AtTheSymbolsRecordOfAnotherDay", newestEntryAt("224")},
        Damage{"AtARecordOfAPrefixNamedSymbol", newestEntryAtRecordOf("C"), {19960101, 19960102, 19960103}, true},
        Damage{"AtARecordOfTheSymbolInAnotherCase", newestEntryAtRecordOf("cc"), {19960101, 19960102, 19960103},
               true},
        Damage{"SwappedEntries",
               [](std::string& index, std::string&, const std::string&) {
                   const auto entries = index.find("19960103=224,19960104=336");
                   ASSERT_NE(entries, std::string::npos);
                   index.replace(entries, 25, "19960103=336,19960104=224");
               },
               {19960101, 19960102}},
        Damage{"AnEmptiedRecordFile", [](std::string&, std::string& records, const std::string&) { records.clear(); },
               kNone, true, true},
        Damage{"WholeIndexOfAnotherDatabase",
               [](std::string& index, std::string&, const std::string& otherIndex) { index = otherIndex; }, kNone,
               true}),
    [](const auto& info) { return std::string(info.param.name); });

// A full index of another database names a record for every record here, so
// it is loaded; each of its entries leads to the other symbol's record.
class ForeignFullIndex : public DamagedEntry {};

TEST_P(ForeignFullIndex, IsCaughtByChartLoadsRankingsAndUpdatesWithOneMessageEach)
{
    kestrova::test::writeBytes(file("db.fdx"), otherDatabase("db.fdx"));
    EXPECT_TRUE(chartOfCC(kBadEntry, true).empty());

    HistoricalDataBase db(file("db.nxt"));
    db.loadFullIndex(nullptr);
    ASSERT_TRUE(db.hasFullIndex());
    {
        ChunkLineReader index(file("db.idx"));
        RecordReader reader(file("db.nxt"));
        SortBars bars;
        ASSERT_TRUE(db.readSortBars(index, {{"CC", 0}, {"DD", 0}}, reader, "19960104", 2, bars));
        EXPECT_TRUE(bars.damaged(0));
        EXPECT_TRUE(bars.damaged(1));
    }
    const std::string before = allFiles();
    const std::size_t told = harness.messageBoxes().size();
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(db.updateFromText(file("u.txt"), nullptr));
    ASSERT_EQ(harness.messageBoxes().size(), told + 1);
    EXPECT_EQ(harness.messageBoxes().back().text, kCorrupted);
    EXPECT_EQ(allFiles(), before);
}

// The chunk index is left sound (CC's newest entry "pointed" where it was).
INSTANTIATE_TEST_SUITE_P(Rows, ForeignFullIndex, ::testing::Values(Damage{"SoundChunkIndex", newestEntryAt("336")}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class Rebuild : public dbtest::DatabaseTest {};

// What the README tells a user to do after "please rebuild": File > New from
// a copy of the record file beside it makes the index files anew, and Update
// from File with the same copy brings back the quotes of symbols holding a
// digit, which creation does not take.
TEST_F(Rebuild, FromACopyOfTheRecordFileKeepsEveryQuoteAndMakesASoundIndex)
{
    writeLines("db.txt", quoteLines(false));
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    writeLines("u.txt", {"960105,3M,1,1,1,1,5"});
    ASSERT_TRUE(HistoricalDataBase(file("db.nxt")).updateFromText(file("u.txt"), nullptr));
    const std::string records = bytes("db.nxt");
    kestrova::test::writeBytes(file("db.idx"), "damaged\r\n");
    kestrova::test::writeBytes(file("db.txt"), records);
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    EXPECT_EQ(bytes("db.nxt"), records.substr(0, 448));
    HistoricalDataBase db(file("db.nxt"));
    ASSERT_TRUE(db.updateFromText(file("db.txt"), nullptr));
    EXPECT_EQ(bytes("db.nxt"), records);
    for (const auto& [symbol, closes] : {std::pair<std::string, std::vector<double>>{"CC", {1, 2, 3, 4}},
                                         {"DD", {10, 20, 30, 40}},
                                         {"3M", {1}}}) {
        Ticker ticker;
        db.getTicker(ticker, symbol);
        EXPECT_EQ(ticker.close, closes) << symbol;
    }
}

} // namespace
