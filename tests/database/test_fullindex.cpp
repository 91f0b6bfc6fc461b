/*
 * Tests reading and writing the full index, a text file of "symbol date offset" triples kept
 * beside a record file of 56-byte records and a chunk index. The fixture writes an index listing
 * AB and CD with two dates, plus six records; each test then writes its own full index and calls
 * readFullIndex, which fills a table of offsets per symbol, one slot per column, with one column
 * for each date in the index. writeFullIndex is run under a fault plan at each of its write, sync,
 * close and rename steps, and the old file must survive each fault.
 */
#include "database/dbio.h"
#include "database/fullindex.h"
#include "database/waitwin.h"
#include "dbfixture.h"

#include "platform/base/wintypes.h"

using dbtest::crlf;

class FullIndexFile : public dbtest::DatabaseTest {
protected:
    void SetUp() override
    {
        // The trailer "48,61" gives the byte offsets of the directory lines and of the date list;
        // the list's two dates become the full index's two columns.
        kestrova::test::writeBytes(file("x.idx"), crlf({"AB,0,19960102=0,19960103=56", "CD,0,19960102=112",
                                                        "AB,0", "CD,29", "19960102", "19960103", "48,61"}));
        // Six records put every offset up to 280 (the sixth record, 5 × 56) inside the record
        // file, which the first test needs.
        writeRecords(6);
    }
    // A record file of `count` records: the full index must name each of them.
    void writeRecords(int count) const
    {
        std::string records;
        for (int i = 0; i < count; ++i)
            records += dbtest::record("19960102,AB,1,1,1,1,5");
        kestrova::test::writeBytes(file("x.nxt"), records);
    }
    void read(FullIndex& table, DateColumns& columns, TWaitWin* wait = nullptr) const
    {
        // With the default null wait, no progress window is used.
        readFullIndex(file("x.fdx"), file("x.nxt"), wait, table, columns);
    }
};

TEST_F(FullIndexFile, LoadsOneColumnPerDateWithTheFirstRecordHeldAsOne)
{
    // A later triple wins; a date the index does not list and an unknown symbol change nothing.
    kestrova::test::writeBytes(file("x.fdx"), "AB 19960102 0 AB 19960103 56 CD 19960102 112 CD 19961301 168 "
                                              "ZZ 19960102 224 AB 19960103  280\r\n");
    FullIndex table;
    DateColumns columns;
    read(table, columns);
    // Columns number the index's dates in order: 19960102 is column 0, 19960103 column 1.
    EXPECT_EQ(columns, (DateColumns{{"19960102", 0}, {"19960103", 1}}));
    // AB's record at offset 0 is held as 1, so 0 can mean "no record", as CD's 19960103 slot
    // shows; AB's second triple for 19960103 (280) replaced the first (56).
    EXPECT_EQ(table, (FullIndex{{"AB", {1, 280}}, {"CD", {112, 0}}}));
}

TEST_F(FullIndexFile, EmptyFullIndexOfADatabaseWithoutRecordsLeavesZeroFilledArrays)
{
    // With no records and an empty full index, each indexed symbol still gets one zero slot per
    // column.
    writeRecords(0);
    kestrova::test::writeBytes(file("x.fdx"), "");
    FullIndex table;
    DateColumns columns;
    read(table, columns);
    EXPECT_EQ(table, (FullIndex{{"AB", {0, 0}}, {"CD", {0, 0}}}));
}

TEST_F(FullIndexFile, ClosingTheProgressWindowLeavesNoFullIndex)
{
    kestrova::test::writeBytes(file("x.fdx"), "AB 19960102 0 AB 19960103 56 CD 19960102 112 ");
    TWaitWin wait(nullptr, 1);
    wait.Create();
    // The close happens at the first message pump, while the read is running; the table is left
    // empty though the columns are already set.
    harness.atPump(1, [&] { dynamic_cast<platform::HeadlessProgressView&>(wait.view()).closeByUser(); });
    FullIndex table;
    DateColumns columns;
    read(table, columns, &wait);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(columns.size(), 2u);
}

TEST_F(FullIndexFile, MissingFileIsReportedAndChangesNothing)
{
    // The table starts non-empty so the test can show that a failed open leaves it as it was.
    FullIndex table{{"KEEP", {5}}};
    DateColumns columns{{"19990101", 0}};
    harness.answerMessageBox(IDOK);
    readFullIndex(file("none.fdx"), file("x.nxt"), nullptr, table, columns);
    EXPECT_EQ(table, (FullIndex{{"KEEP", {5}}}));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Could not read file.");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "File Error");
}

TEST_F(FullIndexFile, WritesTheCacheSymbolByDateAndReadsItBack)
{
    // The cache lists CD before AB and AB's dates out of order; the file comes out sorted by
    // symbol, then date, with a space after every field.
    writeFullIndex(file("x.fdx"), nullptr, IndexCache{{"CD", {{"19960102", 112}}}, {"AB", {{"19960103", 56}, {"19960102", 0}}}});
    EXPECT_EQ(bytes("x.fdx"), "AB 19960102 0 AB 19960103 56 CD 19960102 112 ");
    // Three records suffice here, since the largest offset written is 112.
    writeRecords(3);
    FullIndex table;
    DateColumns columns;
    read(table, columns);
    // AB's 0 is read back as 1 again, and CD has no 19960103 entry, so its slot is 0.
    EXPECT_EQ(table, (FullIndex{{"AB", {1, 56}}, {"CD", {112, 0}}}));
}

TEST_F(FullIndexFile, ARewriteThatCannotBeWrittenIsReportedAndKeepsTheOldFile)
{
    kestrova::test::writeBytes(file("x.fdx"), "AB 19960102 0 ");
    // Each fault is injected at each of the four steps in turn; after each, the old bytes must
    // stand, no ".new" file may remain and an error box must have been shown.
    for (const auto fault : {dbio::Fault::DiskFull, dbio::Fault::FailOne}) {
        for (long step = 1; step <= 4; ++step) { // the write, the sync, the close, the rename
            harness.answerMessageBox(IDOK);
            dbio::setFaultPlan(dbio::FaultPlan{step, fault});
            writeFullIndex(file("x.fdx"), nullptr, IndexCache{{"CD", {{"19960102", 112}}}});
            // Clearing the plan right after the call confines the fault to writeFullIndex.
            dbio::setFaultPlan(std::nullopt);
            EXPECT_EQ(bytes("x.fdx"), "AB 19960102 0 ") << step;
            EXPECT_FALSE(std::filesystem::exists(file("x.fdx.new"))) << step;
            ASSERT_FALSE(harness.messageBoxes().empty());
            EXPECT_EQ(harness.messageBoxes().back().caption, "Kestrova Error");
            EXPECT_NE(harness.messageBoxes().back().text.find("; the full index was not changed."), std::string::npos);
            if (fault == dbio::Fault::DiskFull)
                break; // only the write grows a file
        }
    }
}
