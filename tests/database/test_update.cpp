/*
 * Checks that a quote update either rewrites a stored record in place or appends one, and that the
 * record file, chunk index and full-index file come out the same through a loaded full index,
 * through chunk chains copied in memory, or through chains copied to X.tmp. Before each test the
 * fixture builds the database from kBase, and makeBase lets a test rebuild it from other lines.
 * Other tests cover skipped and malformed lines, index copies that cannot be written, a stale full
 * index, a run stopped by the user, and held chains dropped during a run.
 */
#include "database/createdatabase.h"
#include "database/fullindex.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/updatedatabase.h"
#include "database/waitwin.h"
#include "dbfixture.h"

#include "platform/base/textfile.h"
#include "platform/base/wintypes.h"

using dbtest::crlf;
using dbtest::record;

namespace {

// The three routes update() below can take; the parametrized tests expect the same bytes from each
// of them.
enum class Way { FullIndex, ChainsInMemory, ChainsThroughTmp };

// Each record takes 56 bytes in db.nxt, so these three land at 0, 56 and 112, in this order, as
// the full-index file below also shows.
const std::vector<std::string> kBase{"960102,AA,1,1,1,1,5", "960102,BB,2,2,2,2,5", "960103,AA,3,3,3,3,5"};

// Rewrites at 112, 56 and 0; appends a new date, a new symbol, a stored
// symbol and date without a record, and a last line without a line end.
const std::string kUpdate = crlf({"19960103,AA,3.5,3,3,3,9", "960104,AA,4,4,4,4,5", "960102,CC,9,9,9,9,5",
                                  "960102,BB,2.5,2,2,2,7", "960102,AA,1.5,1,1,1,5", "960103,BB,6,6,6,6,5"}) +
                            "960105,BB,7,7,7,7,5";

// Reads one symbol's chunk chain from the index file: the directory gives where the chain starts,
// and getIndexEntries gathers the date-to-offset pairs along it.
OffsetMap entriesOf(HistoricalDataBase& db, const std::string& symbol)
{
    platform::TextIfstream index(db.indexFileName());
    OffsetMap entries;
    db.getIndexEntries(index, chainStart(readIndexDirectory(db.indexFileName()), symbol), entries, symbol, 0);
    return entries;
}

} // namespace

class Update : public dbtest::DatabaseTest {
protected:
    void SetUp() override { makeBase(kBase); }
    void makeBase(const std::vector<std::string>& lines)
    {
        writeLines("db.txt", lines);
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    }
    // Runs the update file `name` the given way; the database object keeps the full index, if any.
    bool update(HistoricalDataBase& db, Way way, const std::string& name = "u.txt")
    {
        // The database object loads its full index once and keeps it, so a second call works on
        // what the first run left in it.
        if (way == Way::FullIndex) {
            if (!db.hasFullIndex())
                db.loadFullIndex(nullptr);
            return db.updateFromText(file(name), nullptr);
        }
        // Without a full index, the last argument sets how the chunk index is copied:
        // kIndexMemoryCopyLimit keeps the copy in memory, and 0 sends it through X.tmp, which is
        // db.tmp here.
        return updateWithoutFullIndex(file(name), file("db.nxt"), nullptr,
                                      way == Way::ChainsInMemory ? kIndexMemoryCopyLimit : 0);
    }
    // Joins the three files with '|' so one comparison catches a change in any of them; callers
    // slice the result apart at the first '|'.
    std::string allFiles() const { return bytes("db.nxt") + "|" + bytes("db.idx") + "|" + bytes("db.fdx"); }
};

class UpdateEachWay : public Update, public ::testing::WithParamInterface<Way> {};

TEST_P(UpdateEachWay, RewritesStoredQuotesAndAppendsTheRest)
{
    kestrova::test::writeBytes(file("u.txt"), kUpdate);
    HistoricalDataBase db(file("db.nxt"));
    ASSERT_TRUE(update(db, GetParam()));

    // Dates are widened to eight digits; the three rewrites keep their offsets 0, 56 and 112, and
    // the four appended lines follow in input order at 168, 224, 280 and 336, the last one without
    // a line end included.
    EXPECT_EQ(bytes("db.nxt"), record("19960102,AA,1.5,1,1,1,5") + record("19960102,BB,2.5,2,2,2,7") +
                                   record("19960103,AA,3.5,3,3,3,9") + record("19960104,AA,4,4,4,4,5") +
                                   record("19960102,CC,9,9,9,9,5") + record("19960103,BB,6,6,6,6,5") +
                                   record("19960105,BB,7,7,7,7,5"));
    // The numbers are byte offsets into this file: the first line plus CR LF is 30 bytes, so BB's
    // second chunk line links back with 30; BB,67 and CC,100 are where BB's newest chunk line and
    // CC's line start, and 119 and 141 are where the directory and the date list begin.
    EXPECT_EQ(bytes("db.idx"),
              crlf({"AA,0,19960102=0,19960103=112", "BB,0,19960102=56", "AA,0,19960104=168",
                    "BB,30,19960103=280,19960105=336", "CC,0,19960102=224", "AA,48", "BB,67", "CC,100", "19960102",
                    "19960103", "19960104", "19960105", "119,141"}));
    // One symbol, date and record offset for each record, in record-file order.
    EXPECT_EQ(bytes("db.fdx"), "AA 19960102 0 BB 19960102 56 AA 19960103 112 AA 19960104 168 CC 19960102 224 "
                               "BB 19960103 280 BB 19960105 336 ");
    EXPECT_FALSE(std::filesystem::exists(file("db.tmp")));

    // Whatever way it went, the database reads back alike, and a second run appends nothing.
    HistoricalDataBase reader(file("db.nxt"));
    // Only the FullIndex way leaves db holding a full index, so the object that ran the update is
    // checked too; the fresh reader has loaded nothing.
    if (GetParam() == Way::FullIndex) {
        EXPECT_EQ(entriesOf(db, "BB"), (OffsetMap{{"19960102", 56}, {"19960103", 280}, {"19960105", 336}}));
    }
    EXPECT_EQ(entriesOf(reader, "BB"), (OffsetMap{{"19960102", 56}, {"19960103", 280}, {"19960105", 336}}));
    Ticker aa;
    db.getTicker(aa, "AA");
    EXPECT_EQ(aa.open, (std::vector<double>{1.5, 3.5, 4}));

    // Every line now matches a stored record, so the second run may only rewrite the same bytes;
    // any append or index change shows in allFiles.
    const std::string once = allFiles();
    ASSERT_TRUE(update(db, GetParam()));
    EXPECT_EQ(allFiles(), once);
}

INSTANTIATE_TEST_SUITE_P(Ways, UpdateEachWay,
                         ::testing::Values(Way::FullIndex, Way::ChainsInMemory, Way::ChainsThroughTmp));

TEST_F(Update, FullIndexGrowsToNewDatesAndSymbols)
{
    kestrova::test::writeBytes(file("u.txt"), kUpdate);
    HistoricalDataBase db(file("db.nxt"));
    ASSERT_TRUE(update(db, Way::FullIndex));
    // The full index stays loaded, and it must list AA's appended date and the new symbol CC.
    ASSERT_TRUE(db.hasFullIndex());
    EXPECT_EQ(entriesOf(db, "AA"), (OffsetMap{{"19960102", 1}, {"19960103", 112}, {"19960104", 168}}));
    EXPECT_EQ(entriesOf(db, "CC"), (OffsetMap{{"19960102", 224}}));
}

TEST_F(Update, ManySymbolsAreAllKeptInTheFullIndex)
{
    // 676 new symbols, NAA to NZZ, on a stored date, each appended after the three base records.
    std::vector<std::string> lines;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            lines.push_back("960103,N" + std::string{a, b} + ",1,1,1,1,5");
    writeLines("u.txt", lines);
    HistoricalDataBase db(file("db.nxt"));
    ASSERT_TRUE(update(db, Way::FullIndex));
    EXPECT_EQ(entriesOf(db, "NAA"), (OffsetMap{{"19960103", 3 * 56}}));
    // NZZ is the 676th appended record, so it starts at (3 + 675) * 56.
    EXPECT_EQ(entriesOf(db, "NZZ"), (OffsetMap{{"19960103", FileOffset(3 + 675) * 56}}));
    const auto size = bytes("db.nxt").size();
    // On the repeat every symbol is found in the full index and rewritten in place, so the record
    // file must not grow.
    ASSERT_TRUE(update(db, Way::FullIndex));
    EXPECT_EQ(bytes("db.nxt").size(), size);
}

TEST_F(Update, AChangedNamesCachedRecordsNeverDecideWhereALineGoes)
{
    makeBase({"960102,OLDCO,1,1,1,1,5", "960103,NEWCO,2,2,2,2,5"});
    writeLines("changes.txt", {"NEWCO OLDCO 19960103"});
    HistoricalDataBase db(file("db.nxt"));
    Ticker ticker;
    db.getTicker(ticker, "NEWCO");
    // changes.txt renames OLDCO to NEWCO from 19960103 on, so reading NEWCO's ticker links OLDCO's
    // 19960102 record into its history.
    ASSERT_EQ(db.recordOffset("NEWCO", "19960102"), 0); // OLDCO's record, linked in
    writeLines("u.txt", {"960102,NEWCO,9,9,9,9,5"});
    // The NEWCO quote must be appended as a record of its own and not written over OLDCO's record
    // at 0.
    ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
    EXPECT_EQ(bytes("db.nxt"),
              record("19960102,OLDCO,1,1,1,1,5") + record("19960103,NEWCO,2,2,2,2,5") + record("19960102,NEWCO,9,9,9,9,5"));
    EXPECT_EQ(db.recordOffset("NEWCO", "19960102"), std::nullopt);
}

TEST_F(Update, MalformedLinesNeverTouchStoredRecords)
{
    const std::string before = allFiles();
    // Only the first line is valid and rewrites AA's record at 112; the others have six fields, a
    // blank in the symbol, a seven-digit date, an empty symbol or a 40-digit volume, and each is
    // skipped.
    writeLines("u.txt", {"960103,AA,1,1,1,1,5", "960103,AA,7,7,7,7", "960103,A A,7,7,7,7,5", "9601031,AA,7,7,7,7,5",
                         "960103,,7,7,7,7,5", "960103,AA,7,7,7,7," + std::string(40, '7')});
    HistoricalDataBase db(file("db.nxt"));
    ASSERT_TRUE(update(db, Way::ChainsInMemory));
    EXPECT_EQ(bytes("db.nxt"), record("19960102,AA,1,1,1,1,5") + record("19960102,BB,2,2,2,2,5") +
                                   record("19960103,AA,1,1,1,1,5"));
    // The index stays byte for byte as it was, since the rewrite moves no offset; the slice takes
    // the index part of before at the index's current length.
    EXPECT_EQ(bytes("db.idx"), before.substr(before.find('|') + 1, bytes("db.idx").size()));
}

TEST_P(UpdateEachWay, AFileOfLinesAllSkippedIsReportedOnceAndDatesTheReadersDropAreNotStored)
{
    const std::string before = allFiles();
    // Seven fields, so a quote text file, but no date the index readers would read back.
    writeLines("u.txt", {"19961302,AA,7,7,7,7,5", "19960132,AA,7,7,7,7,5", "960100x,AA,7,7,7,7,5"});
    harness.answerMessageBox(IDOK);
    HistoricalDataBase db(file("db.nxt"));
    ASSERT_TRUE(update(db, GetParam()));
    EXPECT_EQ(bytes("db.nxt"), before.substr(0, before.find('|')));
    // Month 13, day 32 and a date with a letter never reach the date list.
    EXPECT_EQ(readIndexDates(file("db.idx")), (std::set<std::string>{"19960102", "19960103"}));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "No quote of " + file("u.txt") +
                                                  " was stored: all of its 3 lines were skipped. The first of them:\n"
                                                  "19961302,AA,7,7,7,7,5");
}

TEST_F(Update, ANonQuoteFileChangesNothing)
{
    const std::string before = allFiles();
    // Six fields make the whole file fail as quotes rather than skip a line, so the update returns
    // false and shows one error box.
    writeLines("u.txt", {"960104,AA,4,4,4,5"});
    HistoricalDataBase db(file("db.nxt"));
    db.loadFullIndex(nullptr);
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(db.updateFromText(file("u.txt"), nullptr));
    EXPECT_EQ(allFiles(), before);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Incorrect text file format.");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Kestrova Error");
}

TEST_F(Update, AnIndexCopyThatCannotBeMadeStopsBeforeAnyChange)
{
    const std::string before = allFiles();
    std::filesystem::create_directory(file("db.tmp")); // X.tmp cannot be written
    kestrova::test::writeBytes(file("u.txt"), kUpdate);
    harness.answerMessageBox(IDOK);
    // With limit 0 the copy to X.tmp fails first, so the update reports a File Error and no file
    // changes.
    EXPECT_FALSE(updateWithoutFullIndex(file("u.txt"), file("db.nxt"), nullptr, 0));
    EXPECT_EQ(allFiles(), before);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].caption, "File Error");
}

TEST_F(Update, WithoutFullIndexLinesOfNewDaysOrNewSymbolsWalkNoChain)
{
    // A walk would first copy the chunk index to X.tmp, which cannot be written.
    std::filesystem::create_directory(file("db.tmp"));
    writeLines("u.txt", {"960104,AA,4,4,4,4,5", "960104,BB,5,5,5,5,5", "960103,CC,6,6,6,6,5"});
    // A new date or a new symbol cannot match a stored record, so these lines are appended without
    // a chain walk, and the blocked X.tmp never matters.
    ASSERT_TRUE(updateWithoutFullIndex(file("u.txt"), file("db.nxt"), nullptr, 0));
    EXPECT_EQ(bytes("db.nxt").substr(3 * 56), record("19960104,AA,4,4,4,4,5") + record("19960104,BB,5,5,5,5,5") +
                                                  record("19960103,CC,6,6,6,6,5"));

    // BB has no record on a stored date: only its chain can tell.
    writeLines("u.txt", {"960103,BB,7,7,7,7,5"});
    // db.tmp is made a directory again before the run that needs a walk.
    std::filesystem::create_directory(file("db.tmp"));
    const std::string before = allFiles();
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(updateWithoutFullIndex(file("u.txt"), file("db.nxt"), nullptr, 0));
    EXPECT_EQ(allFiles(), before);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "The index file could not be copied; the database was not changed.");
}

TEST_F(Update, AnEmptiedRecordFileUnderAnIndexStillNamingRecordsIsRefusedBeforeAnythingIsWritten)
{
    // A fresh line, and a stored symbol and date. The chunk index still names
    // the records the emptied file lost: appending would put new records where
    // its entries point.
    for (const std::string line : {"960109,ZZ,1,1,1,1,5", "960103,BB,1,1,1,1,5"}) {
        SCOPED_TRACE(line);
        makeBase(kBase);
        // The database object would load its full index again after this change: the update gets the old one.
        FullIndex fullIndex;
        DateColumns dateColumns;
        // Loaded straight from the files, this full index still names the records at 0, 56 and
        // 112.
        readFullIndex(file("db.fdx"), file("db.nxt"), nullptr, fullIndex, dateColumns);
        ASSERT_FALSE(fullIndex.empty());
        kestrova::test::writeBytes(file("db.nxt"), ""); // emptied after the full index was loaded
        const std::string before = bytes("db.idx") + "|" + bytes("db.fdx");
        writeLines("u.txt", {line, "960110,YY,1,1,1,1,5"});
        const std::size_t told = harness.messageBoxes().size();
        harness.answerMessageBox(IDOK);
        // The whole file is refused before either line is appended, whether the first line is new
        // or a stored symbol and date.
        EXPECT_FALSE(updateDatabase(file("u.txt"), file("db.nxt"), nullptr, fullIndex, dateColumns));
        EXPECT_EQ(bytes("db.nxt"), "");
        EXPECT_EQ(bytes("db.idx") + "|" + bytes("db.fdx"), before);
        ASSERT_EQ(harness.messageBoxes().size(), told + 1);
        EXPECT_EQ(harness.messageBoxes()[told].text, "Corrupted index -- please rebuild.");
    }
}

// The update route, and whether the stop comes from F4 or from closing the wait window.
struct StopCase {
    const char* name;
    Way way;
    bool byF4;
};

class UpdateStops : public Update, public ::testing::WithParamInterface<StopCase> {};

TEST_P(UpdateStops, KeepsWhatWasProcessedInADatabaseTheReadersLoad)
{
    writeLines("u.txt", {"960104,AA,4,4,4,4,5", "960104,BB,5,5,5,5,5", "960105,CC,6,6,6,6,5"});
    HistoricalDataBase db(file("db.nxt"));
    if (GetParam().way == Way::FullIndex)
        db.loadFullIndex(nullptr);
    TWaitWin wait(nullptr, 1);
    wait.Create();
    // The stop arrives on the second pump of the wait window, and the run still returns true.
    harness.atPump(2, [&] {
        if (GetParam().byF4)
            harness.pressKey(VK_F4);
        else
            dynamic_cast<platform::HeadlessProgressView&>(wait.view()).closeByUser();
    });
    ASSERT_TRUE(db.updateFromText(file("u.txt"), &wait));
    harness.releaseKey(VK_F4);

    // The three base records plus AA and BB for 19960104 make 5 * 56 bytes; CC's 19960105 line was
    // never stored.
    EXPECT_EQ(bytes("db.nxt").size(), 5u * 56);
    // A full index survives only a stop by F4; closing the window leaves the object without one.
    EXPECT_EQ(db.hasFullIndex(), GetParam().way == Way::FullIndex && GetParam().byF4);
    EXPECT_EQ(db.symbols(), (std::set<std::string>{"AA", "BB"}));
    EXPECT_EQ(db.dates(), (std::set<std::string>{"19960102", "19960103", "19960104"}));
    Ticker bb;
    db.getTicker(bb, "BB");
    EXPECT_EQ(bb.date, (std::vector<std::int32_t>{19960102, 19960104}));
    // A fresh object finds BB's appended 19960104 record at 224, right after AA's at 168.
    HistoricalDataBase reloaded(file("db.nxt"));
    reloaded.loadFullIndex(nullptr);
    EXPECT_EQ(entriesOf(reloaded, "BB"), (OffsetMap{{"19960102", 56}, {"19960104", 224}}));
}

INSTANTIATE_TEST_SUITE_P(StoppedRuns, UpdateStops,
                         ::testing::Values(StopCase{"FullIndexF4", Way::FullIndex, true},
                                           StopCase{"FullIndexClosed", Way::FullIndex, false},
                                           StopCase{"ChainsF4", Way::ChainsInMemory, true},
                                           StopCase{"ChainsClosed", Way::ChainsInMemory, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Update, WithoutFullIndexARecordAppendedInTheRunIsFoundAfterTheCacheBoundDroppedIt)
{
    std::vector<std::string> names;
    // 650 names, NAA to NYZ, each stored on 19960102; ZZZ on both days makes 19960103 a stored
    // date.
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z' && names.size() < 650; ++b)
            names.push_back(std::string{'N', a, b});
    std::vector<std::string> base{"960102,ZZZ,1,1,1,1,5", "960103,ZZZ,1,1,1,1,5"};
    for (const auto& name : names)
        base.push_back("960102," + name + ",1,1,1,1,5");
    makeBase(base);

    // The 19960103 lines are known (stored date and symbols) but have no record yet.
    std::vector<std::string> lines;
    for (const auto& name : names)
        lines.push_back("960103," + name + ",2,2,2,2,5");
    // The first name once more: its record is appended early in this run and must now be
    // rewritten, not appended again.
    lines.push_back("960103," + names.front() + ",3,3,3,3,5");
    writeLines("u.txt", lines);
    HistoricalDataBase db(file("db.nxt"));
    ASSERT_TRUE(update(db, Way::ChainsInMemory));

    // One appended record per name and none for the repeat: (652 + 650) * 56 bytes.
    EXPECT_EQ(bytes("db.nxt").size(), (base.size() + names.size()) * 56);
    Ticker first;
    db.getTicker(first, names.front());
    // The closes are 1 from 19960102 and 3 from the repeat, so the second 19960103 line overwrote
    // the first.
    EXPECT_EQ(first.close, (std::vector<double>{1, 3}));
}
