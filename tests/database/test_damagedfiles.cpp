/*
 * Damages the files of a small database in chosen ways and checks how loads, rankings, updates and
 * edits respond. The fixture's SetUp builds db.nxt, db.idx and db.fdx from three quotes. Each test
 * then truncates, rewrites or shifts bytes in one of those files. A refused update is shown to
 * write nothing by comparing the three files' bytes, taken together, before and after the attempt.
 * The harness's recorded message boxes show the text and caption each kind of damage is reported
 * with, and the parameterized suite repeats one check over several broken full indexes.
 */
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
        // Three quotes give records at offsets 0 (AA), 56 (BB) and 112 (AA), the offsets the
        // damaged full indexes below are written against.
        writeLines("db.txt", {"960102,AA,1,1,1,1,5", "960102,BB,2,2,2,2,5", "960103,AA,3,3,3,3,5"});
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    }
    // Joins the three files so that one comparison covers every file an update may write.
    std::string allFiles() const { return bytes("db.nxt") + "|" + bytes("db.idx") + "|" + bytes("db.fdx"); }
};

TEST_F(DamagedFiles, AnUpdateRefusesAChunkIndexWithoutItsTrailerAndChangesNothing)
{
    const std::string index = bytes("db.idx");
    // Cut after a date line, inside the trailer, after a directory line, and a file made empty.
    for (const std::size_t cut : {index.size() - 7, index.size() - 4, index.find("BB,30") + 7, std::size_t{0}}) {
        kestrova::test::writeBytes(file("db.idx"), index.substr(0, cut));
        const std::string before = allFiles();
        // Each damaged chunk index is tried with and without the full index loaded, so the refusal
        // is checked on both ways an update finds stored quotes.
        for (const bool withFullIndex : {false, true}) {
            HistoricalDataBase db(file("db.nxt"));
            if (withFullIndex)
                db.loadFullIndex(nullptr);
            writeLines("u.txt", {"960103,AA,9,9,9,9,5", "960104,CC,9,9,9,9,5"});
            // Queues OK as the answer to the error box the refused update is expected to show.
            harness.answerMessageBox(IDOK);
            EXPECT_FALSE(db.updateFromText(file("u.txt"), nullptr)) << cut;
            // Checked after each attempt, so the second attempt starts from files the first left
            // untouched.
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
        // Loading the damaged full index shows a box and leaves hasFullIndex false, but the
        // database stays usable through the chunk index.
        db.loadFullIndex(nullptr);
        EXPECT_FALSE(db.hasFullIndex()) << damaged;
        ASSERT_FALSE(harness.messageBoxes().empty());
        EXPECT_EQ(harness.messageBoxes().back().text, "The full index file is damaged; the database is used without it.");
        EXPECT_EQ(harness.messageBoxes().back().caption, "File Error");

        // Through the chunk index the stored quote is found and rewritten, not appended again.
        writeLines("u.txt", {"960103,AA,9,9,9,9,5"});
        // The stored AA quote of 19960103 is found at offset 112 and rewritten, so the record file
        // keeps three records instead of growing to four.
        ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
        EXPECT_EQ(bytes("db.nxt"), record("19960102,AA,1,1,1,1,5") + record("19960102,BB,2,2,2,2,5") +
                                       record("19960103,AA,9,9,9,9,5"));
    }
}

TEST_F(DamagedFiles, RecordsAppendedToACutRecordFileStartOnTheirOwnLine)
{
    for (const std::size_t cut : {std::size_t{20}, std::size_t{1}}) {
        // Rebuilt on each pass, so the second cut starts from an undamaged record file.
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
        const std::string records = bytes("db.nxt");
        kestrova::test::writeBytes(file("db.nxt"), records.substr(0, records.size() - cut));
        writeLines("u.txt", {"960104,AA,4,4,4,4,5"});
        HistoricalDataBase db(file("db.nxt"));
        ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
        const std::string after = bytes("db.nxt");
        // Records are 56 bytes each, so a whole number of records shows the new one was placed on
        // a record boundary and not directly after the cut bytes.
        ASSERT_EQ(after.size() % 56, 0u) << cut;
        EXPECT_EQ(after.substr(after.size() - 56), record("19960104,AA,4,4,4,4,5")) << cut;
        Ticker aa;
        db.getTicker(aa, "AA");
        // With 20 bytes cut, AA's 19960103 record is no longer read; with a single byte cut, it
        // still is.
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
    // A blank is written before the new triple, so 112 and 3M stay two tokens, and the file again
    // ends with a blank.
    EXPECT_EQ(bytes("db.fdx"), "AA 19960102 0 BB 19960102 56 AA 19960103 112 3M 19960104 168 ");
    db.loadFullIndex(nullptr);
    OffsetMap entries;
    platform::TextIfstream index(file("db.idx"));
    // Looking up 3M after reloading shows the appended triple parses back to offset 168, the
    // fourth 56-byte record.
    db.getIndexEntries(index, -1, entries, "3M", 0);
    EXPECT_EQ(entries, (OffsetMap{{"19960104", 168}}));
}

// One damaged full index: name labels the test instance, and triples is written as db.fdx.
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
    // Exactly one box: the damage is reported once at load, and the update below must add none,
    // which the last check confirms.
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
    // Closes 1 then 9: AA's first record is kept and its second is rewritten.
    EXPECT_EQ(aa.close, (std::vector<double>{1, 9}));
    EXPECT_EQ(harness.messageBoxes().size(), 1u);
}

// The cases cover a file that is empty, cut between or inside triples, an offset shifted by one
// byte, an offset pointing at another symbol's record, and offsets before the start or past the
// end of the record file.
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
    // Only BB's entry has offset 56, since AA's entry for the same date is at 0, so the first
    // match is the one to shift.
    const auto entry = index.find("19960102=56");
    ASSERT_NE(entry, std::string::npos);
    index.replace(entry, 11, "19960102=57");
    kestrova::test::writeBytes(file("db.idx"), index);

    HistoricalDataBase db(file("db.nxt"));
    Ticker bb;
    harness.answerMessageBox(IDOK);
    db.getTicker(bb, "BB");
    // The load stops at the offset where no record starts and returns no dates for BB.
    EXPECT_TRUE(bb.date.empty());
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(db.replaceQuote("BB", "19960102", "7", "7", "7", "7", "5"));
    EXPECT_EQ(harness.messageBoxes().back().text, "Invalid Record");

    {
        ChunkLineReader index(file("db.idx"));
        RecordReader records(file("db.nxt"));
        SortBars bars;
        // readSortBars still succeeds overall; the damage shows only in row 0 being marked damaged
        // with nothing filled.
        ASSERT_TRUE(db.readSortBars(index, {{"BB", chainStart(readIndexDirectory(file("db.idx")), "BB")}}, records,
                                    "19960102", 1, bars));
        EXPECT_EQ(bars.filled(0), 0);
        EXPECT_TRUE(bars.damaged(0));
    }

    const std::string before = allFiles();
    writeLines("u.txt", {"960102,BB,8,8,8,8,5", "960103,AA,9,9,9,9,5"});
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(db.updateFromText(file("u.txt"), nullptr));
    EXPECT_EQ(allFiles(), before);
    // Three boxes are shown and only the first and third texts are checked: the question about
    // continuing past the bad entry, and the final refusal.
    ASSERT_EQ(harness.messageBoxes().size(), 3u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Bad Index Entry.\n  Continue?");
    EXPECT_EQ(harness.messageBoxes()[2].text, "Corrupted index -- please rebuild.");
}
