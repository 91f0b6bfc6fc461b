#include "database/chunklinereader.h"
#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/recordreader.h"
#include "dbfixture.h"

#include "platform/base/textfile.h"
#include "platform/base/wintypes.h"

using dbtest::crlf;
using dbtest::record;

class DamagedFiles : public dbtest::DatabaseTest {
protected:
    void SetUp() override
    {
        writeLines("db.txt", {"960102,AA,1,1,1,1,5", "960102,BB,2,2,2,2,5", "960103,AA,3,3,3,3,5"});
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    }
    std::string allFiles() const { return bytes("db.nxt") + "|" + bytes("db.idx") + "|" + bytes("db.fdx"); }
};

TEST_F(DamagedFiles, AnUpdateRefusesAChunkIndexWithoutItsTrailerAndChangesNothing)
{
    const std::string index = bytes("db.idx");
    // Cut after a date line, inside the trailer, after a directory line, and a file made empty.
    for (const std::size_t cut : {index.size() - 7, index.size() - 4, index.find("BB,30") + 7, std::size_t{0}}) {
        kestrova::test::writeBytes(file("db.idx"), index.substr(0, cut));
        const std::string before = allFiles();
        for (const bool withFullIndex : {false, true}) {
            HistoricalDataBase db(file("db.nxt"));
            if (withFullIndex)
                db.loadFullIndex(nullptr);
            writeLines("u.txt", {"960103,AA,9,9,9,9,5", "960104,CC,9,9,9,9,5"});
            harness.answerMessageBox(IDOK);
            EXPECT_FALSE(db.updateFromText(file("u.txt"), nullptr)) << cut;
            EXPECT_EQ(allFiles(), before) << cut;
            ASSERT_FALSE(harness.messageBoxes().empty());
            EXPECT_EQ(harness.messageBoxes().back().text, "Corrupted index -- please rebuild.");
            EXPECT_EQ(harness.messageBoxes().back().caption, "Kestrova Error");
        }
    }
}

TEST_F(DamagedFiles, AFullIndexThatDoesNotParseIsReportedAndNotUsed)
{
    // Cut inside a triple, and overwritten with other text.
    for (const std::string& damaged : {std::string("AA 19960102 0 BB 19960102 56 AA 19960103"),
                                      std::string("AA 19960102 xx BB 19960102 56 AA 19960103 112 ")}) {
        kestrova::test::writeBytes(file("db.fdx"), damaged);
        HistoricalDataBase db(file("db.nxt"));
        harness.answerMessageBox(IDOK);
        db.loadFullIndex(nullptr);
        EXPECT_FALSE(db.hasFullIndex()) << damaged;
        ASSERT_FALSE(harness.messageBoxes().empty());
        EXPECT_EQ(harness.messageBoxes().back().text, "The full index file is damaged; the database is used without it.");
        EXPECT_EQ(harness.messageBoxes().back().caption, "File Error");

        // Through the chunk index the stored quote is found and rewritten, not appended again.
        writeLines("u.txt", {"960103,AA,9,9,9,9,5"});
        ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
        EXPECT_EQ(bytes("db.nxt"), record("19960102,AA,1,1,1,1,5") + record("19960102,BB,2,2,2,2,5") +
                                       record("19960103,AA,9,9,9,9,5"));
    }
}

TEST_F(DamagedFiles, RecordsAppendedToACutRecordFileStartOnTheirOwnLine)
{
    for (const std::size_t cut : {std::size_t{20}, std::size_t{1}}) {
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
        const std::string records = bytes("db.nxt");
        kestrova::test::writeBytes(file("db.nxt"), records.substr(0, records.size() - cut));
        writeLines("u.txt", {"960104,AA,4,4,4,4,5"});
        HistoricalDataBase db(file("db.nxt"));
        ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
        const std::string after = bytes("db.nxt");
        ASSERT_EQ(after.size() % 56, 0u) << cut;
        EXPECT_EQ(after.substr(after.size() - 56), record("19960104,AA,4,4,4,4,5")) << cut;
        Ticker aa;
        db.getTicker(aa, "AA");
        const std::vector<std::int32_t> expected = cut == 1 ? std::vector<std::int32_t>{19960102, 19960103, 19960104}
                                                            : std::vector<std::int32_t>{19960102, 19960104};
        EXPECT_EQ(aa.date, expected) << cut;
    }
}

TEST_F(DamagedFiles, TriplesAppendedToAFullIndexWithoutItsLastBlankStaySeparate)
{
    kestrova::test::writeBytes(file("db.fdx"), "AA 19960102 0 BB 19960102 56 AA 19960103 112");
    writeLines("u.txt", {"960104,3M,4,4,4,4,5"});
    HistoricalDataBase db(file("db.nxt"));
    ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
    EXPECT_EQ(bytes("db.fdx"), "AA 19960102 0 BB 19960102 56 AA 19960103 112 3M 19960104 168 ");
    db.loadFullIndex(nullptr);
    OffsetMap entries;
    platform::TextIfstream index(file("db.idx"));
    db.getIndexEntries(index, -1, entries, "3M", 0);
    EXPECT_EQ(entries, (OffsetMap{{"19960104", 168}}));
}

struct DamagedFullIndex {
    const char* name;
    const char* triples; // the full index of AA 0, BB 56, AA 112 as damaged
};

class DamagedFullIndexes : public DamagedFiles, public ::testing::WithParamInterface<DamagedFullIndex> {};

TEST_P(DamagedFullIndexes, AreNotUsedAndAnUpdateLeavesEveryOtherRecordAsItWas)
{
    kestrova::test::writeBytes(file("db.fdx"), GetParam().triples);
    HistoricalDataBase db(file("db.nxt"));
    harness.answerMessageBox(IDOK);
    db.loadFullIndex(nullptr);
    EXPECT_FALSE(db.hasFullIndex());
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "The full index file is damaged; the database is used without it.");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "File Error");

    // Through the chunk index: the stored quote of AA is rewritten in its place,
    // the new one appended, nothing else touched.
    writeLines("u.txt", {"960103,AA,9,9,9,9,5", "960104,CC,4,4,4,4,5"});
    ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
    EXPECT_EQ(bytes("db.nxt"), record("19960102,AA,1,1,1,1,5") + record("19960102,BB,2,2,2,2,5") +
                                   record("19960103,AA,9,9,9,9,5") + record("19960104,CC,4,4,4,4,5"));
    Ticker aa;
    db.getTicker(aa, "AA");
    EXPECT_EQ(aa.close, (std::vector<double>{1, 9}));
    EXPECT_EQ(harness.messageBoxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFullIndexes,
    ::testing::Values(DamagedFullIndex{"Empty", ""},
                      DamagedFullIndex{"CutBetweenTriples", "AA 19960102 0 BB 19960102 56 "},
                      DamagedFullIndex{"CutInsideTheLastOffset", "AA 19960102 0 BB 19960102 56 AA 19960103 11"},
                      DamagedFullIndex{"OffsetMovedByAByte", "AA 19960102 0 BB 19960102 57 AA 19960103 112 "},
                      DamagedFullIndex{"OffsetOfAnotherRecord", "AA 19960102 0 BB 19960102 0 AA 19960103 112 "},
                      DamagedFullIndex{"OffsetsOutsideTheRecordFile", "AA 19960102 -56 BB 19960102 99999 AA 19960103 112 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedFiles, AChunkIndexOffsetWhereNoRecordStartsIsNeitherReadNorWrittenByLoadsRankingsUpdatesOrEdits)
{
    // BB's entry moved by a byte, into the blanks before AA's record text, in a
    // line of the same length so the rest of the chunk index stays in place.
    std::string index = bytes("db.idx");
    const auto entry = index.find("19960102=56");
    ASSERT_NE(entry, std::string::npos);
    index.replace(entry, 11, "19960102=57");
    kestrova::test::writeBytes(file("db.idx"), index);

    HistoricalDataBase db(file("db.nxt"));
    Ticker bb;
    harness.answerMessageBox(IDYES);
    db.getTicker(bb, "BB");
    EXPECT_TRUE(bb.date.empty());
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(db.replaceQuote("BB", "19960102", "7", "7", "7", "7", "5"));
    EXPECT_EQ(harness.messageBoxes().back().text, "Invalid Record");

    {
        ChunkLineReader index(file("db.idx"));
        RecordReader records(file("db.nxt"));
        SortBars bars;
        harness.answerMessageBox(IDOK);
        ASSERT_TRUE(db.readSortBars(index, {{"BB", chainStart(readIndexDirectory(file("db.idx")), "BB")}}, records,
                                    "19960102", 1, bars));
        EXPECT_EQ(bars.filled(0), 0);
        EXPECT_TRUE(bars.damaged(0));
    }

    writeLines("u.txt", {"960102,BB,8,8,8,8,5", "960103,AA,9,9,9,9,5"});
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
    EXPECT_EQ(bytes("db.nxt"), record("19960102,AA,1,1,1,1,5") + record("19960102,BB,2,2,2,2,5") +
                                   record("19960103,AA,9,9,9,9,5"));
    ASSERT_EQ(harness.messageBoxes().size(), 4u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Bad Index Entry.\n  Continue?");
    EXPECT_EQ(harness.messageBoxes()[2].text, "Corrupted index -- please rebuild.");
    EXPECT_EQ(harness.messageBoxes()[3].caption, "Database Error");
    EXPECT_EQ(harness.messageBoxes()[3].text.rfind("Bad Index Entry.", 0), 0u);
}

// An index entry where no record starts, however each reader meets it: the
// history load asks whether to go on without it, the ranking's reads say the
// index is corrupted and leave the symbol out. Neither passes the entry over
// unseen, which would let an older record take the newest one's place.
class DamagedEntries : public dbtest::DatabaseTest {
protected:
    void SetUp() override
    {
        std::vector<std::string> lines;
        for (int day = 1; day <= 4; ++day)
            for (const std::string symbol : {"CC", "DD"})
                lines.push_back("96010" + std::to_string(day) + "," + symbol + "," + std::to_string(day) + "," +
                                std::to_string(day) + "," + std::to_string(day) + "," + std::to_string(day) + ",5");
        writeLines("db.txt", lines);
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
        soundIndex = bytes("db.idx");
    }
    // CC's newest entry pointed elsewhere, in a line of the same length.
    void damageNewestEntry(const std::string& offset)
    {
        std::string index = soundIndex;
        const auto entry = index.find("19960104=336");
        ASSERT_NE(entry, std::string::npos);
        ASSERT_EQ(offset.size(), 3u);
        index.replace(entry + 9, 3, offset);
        kestrova::test::writeBytes(file("db.idx"), index);
    }
    void expectOneBox(std::size_t before, const std::string& text, const std::string& caption)
    {
        ASSERT_EQ(harness.messageBoxes().size(), before + 1);
        EXPECT_EQ(harness.messageBoxes().back().text, text);
        EXPECT_EQ(harness.messageBoxes().back().caption, caption);
    }
    std::string soundIndex;
};

TEST_F(DamagedEntries, AreToldOnceByTheHistoryLoadAndLeaveTheSymbolOutOfTheRankingReads)
{
    const struct {
        const char* what;
        const char* offset;
    } damages[] = {{"one byte into a record", "337"}, {"the end of the record file", "448"}};
    const std::string records = bytes("db.nxt");
    ASSERT_EQ(records.size(), 448u);
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        damageNewestEntry(damage.offset);
        HistoricalDataBase db(file("db.nxt"));

        std::size_t before = harness.messageBoxes().size();
        harness.answerMessageBox(IDYES);
        Ticker cc;
        db.getTicker(cc, "CC");
        expectOneBox(before, "Bad Index Entry.\n  Continue?", "Ticker Error");
        EXPECT_EQ(cc.date, (std::vector<std::int32_t>{19960101, 19960102, 19960103}));

        // The ranking's batch read: CC is left out, DD beside it is read whole.
        before = harness.messageBoxes().size();
        harness.answerMessageBox(IDOK);
        {
            const DirectoryMap directory = readIndexDirectory(file("db.idx"));
            ChunkLineReader index(file("db.idx"));
            RecordReader reader(file("db.nxt"));
            SortBars bars;
            ASSERT_TRUE(db.readSortBars(index, {{"CC", chainStart(directory, "CC")}, {"DD", chainStart(directory, "DD")}},
                                        reader, "19960104", 2, bars));
            expectOneBox(before, "Corrupted index -- please rebuild.", "Kestrova Error");
            EXPECT_TRUE(bars.damaged(0));
            EXPECT_EQ(bars.filled(0), 0);
            EXPECT_FALSE(bars.damaged(1));
            ASSERT_EQ(bars.filled(1), 2);
            EXPECT_EQ(std::vector<double>(bars.series(1, SortBars::Close), bars.series(1, SortBars::Close) + 2),
                      (std::vector<double>{3, 4}));
        }

        // The read of the whole map, as the sorts read before.
        before = harness.messageBoxes().size();
        harness.answerMessageBox(IDOK);
        {
            platform::TextIfstream index(file("db.idx"));
            platform::TextIfstream stream(file("db.nxt"));
            OffsetMap entries;
            db.getIndexEntries(index, chainStart(readIndexDirectory(file("db.idx")), "CC"), entries, "CC", 2);
            std::vector<double> o(2, -1), h(2, -1), l(2, -1), c(2, -1), v(2, -1);
            EXPECT_EQ(db.readOhlcv(stream, "CC", entries, o.data(), h.data(), l.data(), c.data(), v.data(), 2), 0);
            expectOneBox(before, "Corrupted index -- please rebuild.", "Kestrova Error");
            EXPECT_EQ(c, (std::vector<double>{0, 0}));
        }
        EXPECT_EQ(bytes("db.nxt"), records);
    }
}
