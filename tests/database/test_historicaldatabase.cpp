/*
 * Tests HistoricalDataBase against a small database that createDatabase builds from text: a record
 * file (.nxt) of 56-byte records, a chunk index (.idx) and, when loaded, a full index (.fdx).
 * getTicker builds histories either by walking the index's chunk chains or through the full index,
 * and the two must agree; split and rename files adjust them. Damaged index entries, missing
 * files, refused quote edits and a nested operation are reported in message boxes whose text,
 * caption and flags are checked. The fixture's harness fixes the clock, answers message boxes and
 * runs callbacks at message pumps.
 */
#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/waitwin.h"
#include "dbfixture.h"

#include "platform/base/textfile.h"
#include "platform/base/wintypes.h"
#include "tests/support/localtime.h"

#include <chrono>
#include <ctime>
#include <filesystem>

using dbtest::crlf;
using dbtest::record;

namespace {

// Returns a fresh Ticker each time, since getTicker appends to whatever the ticker already holds.
Ticker load(HistoricalDataBase& db, const std::string& symbol)
{
    Ticker ticker;
    db.getTicker(ticker, symbol);
    return ticker;
}

} // namespace

class Database : public dbtest::DatabaseTest {
protected:
    // AA's chunk line comes first in the index (offset 0); BB has five days with a split on the 4th.
    void SetUp() override
    {
        // Records are stored in text order: BB at 0, AA at 56, then BB at 112, 168, 224 and 280;
        // the six-digit dates become 1996 dates.
        writeLines("db.txt", {"960102,BB,10,12,9,11,100", "960102,AA,1,1,1,1,5", "960103,BB,20,22,19,21,200",
                              "960104,BB,30,32,29,31,300", "960105,BB,40,42,39,41,400", "960108,BB,50,52,49,51,500"});
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
        // The 2:1 split halves BB's prices and doubles its volumes on and before 19960104.
        writeLines("splits.html", {"BB 960104 2:1"});
        // The clock is set long after the split date, so the split is in force for every test that
        // keeps it.
        harness.fixClock(kestrova::test::localNoon(2024, 6, 1));
    }
    void expectBox(std::size_t index, const std::string& text, const std::string& caption)
    {
        ASSERT_GT(harness.messageBoxes().size(), index);
        EXPECT_EQ(harness.messageBoxes()[index].text, text);
        EXPECT_EQ(harness.messageBoxes()[index].caption, caption);
    }
};

TEST_F(Database, PathsOfTheOtherFilesFollowTheRecordFile)
{
    HistoricalDataBase db("quotes.old/main.nxt");
    EXPECT_EQ(db.fileName(), "quotes.old/main.nxt");
    EXPECT_EQ(db.indexFileName(), "quotes.old/main.idx");
    // Only the final extension of "quotes.old/main.nxt" changes; the dot in the directory name is
    // left alone.
    EXPECT_EQ(dbfile::fullIndexPath("quotes.old/main.nxt"), "quotes.old/main.fdx");
    EXPECT_EQ(dbfile::symbolListPath("quotes.old/main.nxt"), "quotes.old/main.sym");
    EXPECT_EQ(dbfile::symbolListPath("./db.nxt"), "./db.sym");
    // Here the first ".fdx" in the path, the one in the directory name, is the one replaced, and
    // the file keeps its own.
    EXPECT_EQ(dbfile::indexPathOfFullIndex("a.fdx.old/b.fdx"), "a.idx.old/b.fdx");
}

TEST_F(Database, SymbolListHasFiveSymbolsALine)
{
    // Ten symbols fill exactly two lines, each ending in CR LF; an eleventh starts a third line
    // that gets no line end. Every symbol is followed by a space.
    for (const int count : {10, 11}) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back("960102,S" + std::string(1, char('A' + i)) + ",1,1,1,1,5");
        std::filesystem::create_directory(file("set.v1"));
        writeLines("set.v1/db.txt", lines);
        ASSERT_TRUE(createDatabase(file("set.v1/db.txt"), nullptr));
        HistoricalDataBase db("./set.v1/db.nxt");
        // writeSymbolFile returns the number of symbols written.
        EXPECT_EQ(db.writeSymbolFile(), count);
        const std::string expected = count == 10 ? "SA SB SC SD SE \r\nSF SG SH SI SJ \r\n"
                                                 : "SA SB SC SD SE \r\nSF SG SH SI SJ \r\nSK ";
        EXPECT_EQ(bytes("set.v1/db.sym"), expected);
    }
}

TEST_F(Database, SymbolsAndDates)
{
    HistoricalDataBase db(file("db.nxt"));
    EXPECT_EQ(db.symbols(), (std::set<std::string>{"AA", "BB"}));
    // Dates come back as eight-digit strings although the text gave six.
    EXPECT_EQ(db.dates(), (std::set<std::string>{"19960102", "19960103", "19960104", "19960105", "19960108"}));
}

TEST_F(Database, HistoryIsTheSameWithAndWithoutTheFullIndexAndSplitAdjusted)
{
    HistoricalDataBase chains(file("db.nxt"));
    HistoricalDataBase full(file("db.nxt"));
    // Only full loads the full index, so the same histories are checked along both routes.
    full.loadFullIndex(nullptr);
    ASSERT_TRUE(full.hasFullIndex());
    for (auto* db : {&chains, &full}) {
        const Ticker bb = load(*db, "BB");
        EXPECT_EQ(bb.date, (std::vector<std::int32_t>{19960102, 19960103, 19960104, 19960105, 19960108}));
        // BB's closes 11, 21 and 31 on and before the 2:1 split of 19960104 are halved to 5.5,
        // 10.5 and 15.5; 41 and 51 after it stay as they are.
        EXPECT_EQ(bb.close, (std::vector<double>{5.5, 10.5, 15.5, 41, 51}));
        // Volumes on and before the split double: 100, 200 and 300 become 200, 400 and 600.
        EXPECT_EQ(bb.volume, (std::vector<double>{200, 400, 600, 400, 500}));
        EXPECT_EQ(bb.open, (std::vector<double>{5, 10, 15, 40, 50}));
        // AA's only chunk line is the index's first line.
        EXPECT_EQ(load(*db, "AA").date, std::vector<std::int32_t>{19960102});
    }
    // BB's record of 19960108 is the sixth in the file, at 5 × 56 = 280.
    EXPECT_EQ(chains.recordOffset("BB", "19960108"), 5 * 56);
    // AA's only record is the second in the file, at 56.
    EXPECT_EQ(full.recordOffset("AA", "19960102"), 56);
}

TEST_F(Database, AnEmptyFieldClearsItsFlagAndLoadingAppendsToWhatTheTickerHolds)
{
    // EE's second record has an empty open field and its third a volume of 0.
    writeLines("e.txt", {"960102,EE,1,2,0.5,1.5,100", "960103,EE,,3,1,2,100", "960104,EE,3,4,2,3,0"});
    ASSERT_TRUE(createDatabase(file("e.txt"), nullptr));
    HistoricalDataBase db(file("e.nxt"));
    Ticker ticker;
    db.getTicker(ticker, "EE");
    db.getTicker(ticker, "EE");
    // The record with volume 0 is not loaded; the second load appends.
    EXPECT_EQ(ticker.date, (std::vector<std::int32_t>{19960102, 19960103, 19960102, 19960103}));
    // The empty open clears hasOpen and adds no open value, so open holds one value per load while
    // date holds two.
    EXPECT_FALSE(ticker.hasOpen);
    EXPECT_EQ(ticker.open, (std::vector<double>{1, 1}));
    EXPECT_TRUE(ticker.hasHigh && ticker.hasLow && ticker.hasClose && ticker.hasVolume);
    EXPECT_EQ(ticker.high, (std::vector<double>{2, 3, 2, 3}));
}

TEST_F(Database, SplitDatedTodayWaitsUntilTomorrowAlsoAfter2049)
{
    // An eight-digit split date past 2049, with the clock set on that very day: at noon on
    // 2051-03-01 the first close is the raw 11, a day later it is halved to 5.5.
    writeLines("splits.html", {"BB 20510301 2:1"});
    HistoricalDataBase db(file("db.nxt"));
    harness.fixClock(kestrova::test::localNoon(2051, 3, 1));
    EXPECT_EQ(load(db, "BB").close.front(), 11);
    harness.fixClock(kestrova::test::localNoon(2051, 3, 2));
    EXPECT_EQ(load(db, "BB").close.front(), 5.5);
}

TEST_F(Database, UnknownSymbolHasNoRecordsAndLeavesTheTickerAlone)
{
    HistoricalDataBase db(file("db.nxt"));
    Ticker ticker;
    // A date of 1 set beforehand shows that getTicker leaves the ticker alone when the symbol has
    // no records.
    ticker.date = {1};
    harness.answerMessageBox(IDOK);
    db.getTicker(ticker, "ZZ");
    EXPECT_EQ(ticker.date, std::vector<std::int32_t>{1});
    expectBox(0, "No records found.", "Ticker Error");
    EXPECT_EQ(harness.messageBoxes()[0].flags, MB_OK | MB_ICONWARNING);
}

TEST_F(Database, BadIndexEntryAsksWhetherToGoOn)
{
    // BB's entry of 19960103 put outside the record file, in a chunk line of the same length.
    std::string index = bytes("db.idx");
    // The same-length replacement keeps every other offset in the index valid; 999 lies past the
    // end of the 336-byte record file (6 × 56).
    index.replace(index.find("19960103=112"), 12, "19960103=999");
    kestrova::test::writeBytes(file("db.idx"), index);
    // Yes skips only the bad bar and loads the rest; No stops, keeping only the 19960102 bar read
    // before it. Each pass opens a new database object.
    for (const int answer : {IDYES, IDNO}) {
        HistoricalDataBase db(file("db.nxt"));
        harness.answerMessageBox(answer);
        const Ticker bb = load(db, "BB");
        const std::vector<std::int32_t> expected = answer == IDYES
                                                       ? std::vector<std::int32_t>{19960102, 19960104, 19960105, 19960108}
                                                       : std::vector<std::int32_t>{19960102};
        EXPECT_EQ(bb.date, expected);
        expectBox(harness.messageBoxes().size() - 1, "Bad Index Entry.\n  Continue?", "Ticker Error");
        EXPECT_EQ(harness.messageBoxes().back().flags, MB_YESNO);
    }
}

// A damaged entry in the middle of a history costs only its own bar when the
// user goes on, and No keeps what was loaded before it.
TEST_F(Database, AnEntryInsideTheRecordFileWhereNoRecordStartsAsksOnceAndYesSkipsOnlyItsBar)
{
    std::string index = bytes("db.idx");
    // 113 lies inside the record file, one byte past the start of the record at 112.
    index.replace(index.find("19960103=112"), 12, "19960103=113");
    kestrova::test::writeBytes(file("db.idx"), index);
    for (const auto& [answer, dates] :
         {std::pair<int, std::vector<std::int32_t>>{IDYES, {19960102, 19960104, 19960105, 19960108}},
          {IDNO, {19960102}}}) {
        SCOPED_TRACE(answer);
        HistoricalDataBase db(file("db.nxt"));
        // Counting boxes before the load shows that the question is asked exactly once per load.
        const std::size_t before = harness.messageBoxes().size();
        harness.answerMessageBox(answer);
        EXPECT_EQ(load(db, "BB").date, dates);
        ASSERT_EQ(harness.messageBoxes().size(), before + 1);
        expectBox(before, "Bad Index Entry.\n  Continue?", "Ticker Error");
        EXPECT_EQ(harness.messageBoxes().back().flags, MB_YESNO);
        EXPECT_TRUE(db.lastLoadMetDamage());
    }
}

TEST_F(Database, ADamagedChainIsReportedOnceAndWhatItGaveIsLoaded)
{
    // AB's newer line (at 35) links to 17, which is CD's line. The chain is
    // walked once for the index cache and the history together.
    kestrova::test::writeBytes(file("cut.nxt"), record("19960102,AB,1,1,1,1,5") + record("19960102,CD,2,2,2,2,5") +
                                                    record("19960103,AB,3,3,3,3,5"));
    // Chunk lines start at 0, 17 and 35; the trailer "55,69" gives the offsets of the directory
    // and of the date list.
    kestrova::test::writeBytes(file("cut.idx"), crlf({"AB,0,19960102=0", "CD,0,19960102=56", "AB,17,19960103=112",
                                                      "AB,35", "CD,17", "19960102", "19960103", "55,69"}));
    HistoricalDataBase db(file("cut.nxt"));
    // Every load says so: a damaged walk is not kept for the next one.
    for (const std::size_t loads : {1u, 2u}) {
        harness.answerMessageBox(IDOK);
        // Only the 19960103 bar, read before the bad link, reaches the history.
        EXPECT_EQ(load(db, "AB").close, std::vector<double>{3});
        ASSERT_EQ(harness.messageBoxes().size(), loads);
        expectBox(loads - 1, "Corrupted index -- please rebuild.", "Kestrova Error");
        // The entry read before the damage is still given as an offset after each load.
        EXPECT_EQ(db.recordOffset("AB", "19960103"), 112);
    }
}

TEST_F(Database, AHistoryLoadedAgainHoldsWhatAnotherProgramChangedMeanwhile)
{
    HistoricalDataBase ours(file("db.nxt"));
    ASSERT_EQ(load(ours, "BB").date.size(), 5u);
    {
        // A second object on the same files updates them as another program would; its scope ends
        // before ours loads again.
        HistoricalDataBase theirs(file("db.nxt"));
        writeLines("u.txt", {"960109,BB,60,62,59,61,600"});
        ASSERT_TRUE(theirs.updateFromText(file("u.txt"), nullptr));
    }
    const Ticker bb = load(ours, "BB");
    EXPECT_EQ(bb.date, (std::vector<std::int32_t>{19960102, 19960103, 19960104, 19960105, 19960108, 19960109}));
    EXPECT_EQ(bb.close.back(), 61);
    // The new date has an offset, so the offsets were refreshed along with the history.
    EXPECT_TRUE(ours.recordOffset("BB", "19960109"));

    // An index of the same size rewritten by hand (at another time): an
    // entry moved to where no record starts is met again.
    const auto written = std::filesystem::last_write_time(file("db.idx"));
    std::string index = bytes("db.idx");
    ASSERT_NE(index.find("19960103=112"), std::string::npos);
    index.replace(index.find("19960103=112"), 12, "19960103=113");
    kestrova::test::writeBytes(file("db.idx"), index);
    // The write time is moved two seconds past the old one, so the rewritten index differs from
    // the one read before in time and content but not in size.
    std::filesystem::last_write_time(file("db.idx"), written + std::chrono::seconds(2));
    harness.answerMessageBox(IDNO);
    // No at the moved entry leaves only 19960102, so the rewritten index was read, not anything
    // held from before.
    EXPECT_EQ(load(ours, "BB").date, std::vector<std::int32_t>{19960102});
    expectBox(harness.messageBoxes().size() - 1, "Bad Index Entry.\n  Continue?", "Ticker Error");
}

TEST_F(Database, AHistoryLoadedAgainHoldsThisProgramsOwnUpdateWithOrWithoutTheFullIndex)
{
    // The database files persist from one pass to the next, so the second pass updates with a
    // later date (960110) than the first.
    for (const auto& [withFullIndex, date] : {std::pair<bool, std::string>{true, "960109"}, {false, "960110"}}) {
        SCOPED_TRACE(withFullIndex);
        HistoricalDataBase db(file("db.nxt"));
        if (withFullIndex)
            db.loadFullIndex(nullptr);
        ASSERT_EQ(db.hasFullIndex(), withFullIndex);
        const std::size_t before = load(db, "BB").date.size();
        // Loading again into a fresh ticker gives the same count, so nothing is doubled before the
        // update.
        ASSERT_EQ(load(db, "BB").date.size(), before);
        writeLines("u.txt", {date + ",BB,60,62,59,61,600"});
        ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
        const Ticker bb = load(db, "BB");
        ASSERT_EQ(bb.date.size(), before + 1);
        // "19" plus the six-digit date gives the stored date, e.g. 19960109.
        EXPECT_EQ(bb.date.back(), std::stoi("19" + date));
        EXPECT_EQ(bb.close.back(), 61);
        EXPECT_TRUE(db.recordOffset("BB", "19" + date));
    }
}

TEST_F(Database, AMissingRecordFileIsReportedOnce)
{
    std::filesystem::remove(file("db.nxt"));
    HistoricalDataBase db(file("db.nxt"));
    harness.answerMessageBox(IDOK);
    EXPECT_TRUE(load(db, "BB").date.empty());
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    // The message names the record file's full path.
    expectBox(0, "The record file " + file("db.nxt") + " cannot be read.", "Ticker Error");
}

class Renames : public dbtest::DatabaseTest {
protected:
    // OLDCO traded until 1996-01-04; NEWCO from 1996-01-03 (one day of overlap).
    void SetUp() override
    {
        // Records are stored in text order: OLDCO at 0, 56 and 112, NEWCO at 168 and 224.
        writeLines("db.txt", {"960102,OLDCO,10,10,10,10,100", "960103,OLDCO,11,11,11,11,100",
                              "960104,OLDCO,12,12,12,12,100", "960103,NEWCO,20,20,20,20,100",
                              "960105,NEWCO,21,21,21,21,100"});
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
        // Each name's history is scaled by its own splits and those of the other name.
        writeLines("splits.html", {"OLDCO 960103 2:1", "NEWCO 960102 3:1"});
        // A comment line, the rename NEWCO OLDCO 19960104 and a last line with no line end.
        kestrova::test::writeBytes(file("changes.txt"), "# renames\r\nNEWCO OLDCO 19960104\r\nLAST LINE 19990101");
    }
};

TEST_F(Renames, NewNameLoadsItsOwnRecordsWithTheOldNamesSplitsAndCachesBoth)
{
    HistoricalDataBase db(file("db.nxt"));
    Ticker newco;
    db.getTicker(newco, "NEWCO");
    EXPECT_EQ(newco.date, (std::vector<std::int32_t>{19960103, 19960105}));
    // NEWCO's own close of 20 on 19960103 is halved by OLDCO's 2:1 split of 960103 to 10; NEWCO's
    // 3:1 of 960102 falls before both its records, and 21 on 19960105 comes after every split.
    EXPECT_EQ(newco.close, (std::vector<double>{10, 21}));
    // NEWCO's cache holds its own records plus OLDCO's before the change date,
    // which win where both names have a record.
    const auto cached = [&](const std::string& symbol) {
        std::vector<std::optional<FileOffset>> offsets;
        for (const char* date : {"19960102", "19960103", "19960104", "19960105"})
            offsets.push_back(db.recordOffset(symbol, date));
        return offsets;
    };
    // By date: 19960102 and 19960103 give OLDCO's records at 0 and 56 (the latter beating NEWCO's
    // at 168); 19960104 has none, since OLDCO's record of that date is not before the change date;
    // 19960105 gives NEWCO's at 224.
    const std::vector<std::optional<FileOffset>> merged{0, 56, std::nullopt, 4 * 56};
    EXPECT_EQ(cached("NEWCO"), merged);

    // Loading OLDCO gives its own records; afterwards both names map to the merged set.
    Ticker oldco;
    db.getTicker(oldco, "OLDCO");
    // OLDCO's 10 of 19960102 falls under both splits, 2 × 3 = 6, giving 10/6; 11 of 19960103 falls
    // only under the 2:1, giving 5.5; 12 of 19960104 falls under neither.
    EXPECT_EQ(oldco.close, (std::vector<double>{10.0 / 6, 5.5, 12}));
    EXPECT_EQ(cached("OLDCO"), merged);
    EXPECT_EQ(cached("NEWCO"), merged);
}

TEST_F(Renames, ACycleOfRenamesEnds)
{
    // Two names renamed to each other and a name renamed to itself; each load still ends and gives
    // only its own records.
    kestrova::test::writeBytes(file("changes.txt"), crlf({"NEWCO OLDCO 19960104", "OLDCO NEWCO 19960104", "AA AA 1"}));
    HistoricalDataBase db(file("db.nxt"));
    EXPECT_EQ(load(db, "NEWCO").date.size(), 2u);
    EXPECT_EQ(load(db, "OLDCO").date.size(), 3u);
}

TEST_F(Renames, EditingRefusesARecordOfAnotherName)
{
    HistoricalDataBase db(file("db.nxt"));
    Ticker ticker;
    db.getTicker(ticker, "NEWCO");
    // The "-" values show that a refused read leaves the fields alone.
    std::string open = "-", high = "-", low = "-", close = "-", volume = "-";
    harness.answerMessageBox(IDOK);
    // NEWCO's offsets for both dates point to OLDCO's records, so both reads are refused with a
    // box.
    db.readQuote("NEWCO", "19960102", open, high, low, close, volume);
    harness.answerMessageBox(IDOK);
    db.readQuote("NEWCO", "19960103", open, high, low, close, volume); // OLDCO's record won there
    EXPECT_EQ(open, "-");
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Ticker Error");
    const std::string before = bytes("db.nxt");
    // The third box is answered but not counted; the check is that the record file's bytes do not
    // change.
    harness.answerMessageBox(IDOK);
    db.replaceQuote("NEWCO", "19960102", "1", "1", "1", "1", "1");
    EXPECT_EQ(bytes("db.nxt"), before);
}

TEST_F(Database, QuoteEditingRewritesOneSlotInPlace)
{
    HistoricalDataBase db(file("db.nxt"));
    db.loadFullIndex(nullptr);
    load(db, "BB"); // BB's first record is at 0, held as 1 in the full index
    ASSERT_EQ(db.recordOffset("BB", "19960102"), 1);
    const std::string before = bytes("db.nxt");

    std::string open, high, low, close, volume;
    // The fields come back as the record's own text.
    db.readQuote("BB", "19960102", open, high, low, close, volume);
    EXPECT_EQ((std::vector<std::string>{open, high, low, close, volume}),
              (std::vector<std::string>{"10", "12", "9", "11", "100"}));
    // Writing back the same values leaves the file byte for byte the same.
    db.replaceQuote("BB", "19960102", open, high, low, close, volume);
    EXPECT_EQ(bytes("db.nxt"), before);

    // Changing only the volume rewrites just the first 56-byte record; every byte from 56 on
    // stays.
    db.replaceQuote("BB", "19960102", "10", "12", "9", "11", "1");
    EXPECT_EQ(bytes("db.nxt").substr(0, 56), record("19960102,BB,10,12,9,11,1"));
    EXPECT_EQ(bytes("db.nxt").substr(56), before.substr(56));
}

TEST_F(Database, QuoteEditingRefusesWhatItCannotStoreSafely)
{
    HistoricalDataBase db(file("db.nxt"));
    load(db, "BB");
    const std::string before = bytes("db.nxt");
    const std::vector<std::vector<std::string>> refused{
        {"BB", "19960103", "1111111111", "2222222222", "3333333333", "4444444444", "5"}, // too long
        {"BB", "19960103", "1,5", "2", "3", "4", "5"},                                  // a comma
        {"BB", "19990101", "1", "2", "3", "4", "5"},                                    // no such quote
    };
    // Each refused edit shows one box and leaves the record file as it was.
    for (const auto& edit : refused) {
        harness.answerMessageBox(IDOK);
        db.replaceQuote(edit[0], edit[1], edit[2], edit[3], edit[4], edit[5], edit[6]);
        EXPECT_EQ(bytes("db.nxt"), before) << edit[2];
    }
    EXPECT_EQ(harness.messageBoxes().size(), refused.size());
}

TEST_F(Database, IndexEntriesForTheSortsComeFromEitherIndex)
{
    HistoricalDataBase chains(file("db.nxt"));
    HistoricalDataBase full(file("db.nxt"));
    full.loadFullIndex(nullptr);
    platform::TextIfstream index(file("db.idx"));
    // The directory gives each symbol's chain head; getIndexEntries reads the chain from the open
    // index stream.
    const auto directory = readIndexDirectory(file("db.idx"));
    for (auto* db : {&chains, &full}) {
        OffsetMap aa;
        // With or without the full index, AA gets its single entry at 56; the limit of 10 is above
        // its one entry.
        db->getIndexEntries(index, chainStart(directory, "AA"), aa, "AA", 10);
        EXPECT_EQ(aa, (OffsetMap{{"19960102", 56}}));
    }
    platform::TextIfstream records(file("db.nxt"));
    OffsetMap bb;
    // With a limit of 3, BB gets its three newest dates, and readOhlcv fills their split-adjusted
    // values: closes 15.5 (31 halved), 41 and 51, with 3 returned.
    full.getIndexEntries(index, chainStart(directory, "BB"), bb, "BB", 3);
    std::vector<double> o(3), h(3), l(3), c(3), v(3);
    EXPECT_EQ(full.readOhlcv(records, "BB", bb, o.data(), h.data(), l.data(), c.data(), v.data(), 3), 3);
    EXPECT_EQ(c, (std::vector<double>{15.5, 41, 51}));
}

TEST_F(Database, ASecondOperationWhileOneRunsIsRefused)
{
    HistoricalDataBase db(file("db.nxt"));
    Ticker nested;
    bool busyMeanwhile = false;
    // At the first message pump during BB's load, the callback finds the database busy and tries a
    // nested load, which is refused with the box checked below and leaves nested empty.
    harness.atPump(1, [&] {
        busyMeanwhile = db.isBusy();
        db.getTicker(nested, "AA");
    });
    harness.answerMessageBox(IDOK);
    const Ticker bb = load(db, "BB");
    EXPECT_TRUE(busyMeanwhile);
    // Once the outer load ends the database is no longer busy, and that load has all five of BB's
    // dates.
    EXPECT_FALSE(db.isBusy());
    EXPECT_EQ(bb.date.size(), 5u);
    EXPECT_TRUE(nested.date.empty());
    expectBox(0, "The database is busy with another operation. Please try again when it has ended.",
              "Database Error");
}
