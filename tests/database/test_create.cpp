/*
 * Tests creating a quote database from a text file. createDatabase reads the quote lines and
 * writes three files beside the input: the record file (.nxt), the chunk index (.idx) and the full
 * index (.fdx). The tests compare those bytes or read them back through the index readers. Cases
 * cover which lines are taken or skipped, the single message when nothing is stored, refusals that
 * leave existing files untouched, stops from the progress window, write failures, the gauge, and
 * opening the database while it is being created. Each test gets its own temporary directory and a
 * harness that records message boxes and answers only those queued with answerMessageBox.
 */
#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/waitwin.h"
#include "dbfixture.h"

#include "database/splitfields.h"
#include "platform/base/textfile.h"
#include "platform/base/wintypes.h"

using dbtest::crlf;
using dbtest::record;

// The fixture is used unchanged; it only names the group of tests.
class CreateDatabase : public dbtest::DatabaseTest {};

TEST_F(CreateDatabase, WritesTheThreeFilesByteForByte)
{
    // Six-digit dates are stored with the century prefixed, so 960102 becomes 19960102, while
    // eight-digit dates are kept as they are.
    writeLines("q.txt", {"960102,B,1,2,0.5,1.5,100", "19960103,A,3,4,2.5,3.5,200", "960104,B,5,6,4.5,5.5,300"});
    ASSERT_TRUE(createDatabase(file("q.txt"), nullptr));
    // Records keep file order, not symbol order, and each takes 56 bytes: B at 0, A at 56, B at
    // 112. In the index, "A,0,19960103=56" plus CR LF is 17 bytes, so B's chunk line starts at 17.
    // Its 27 characters plus CR LF bring the directory to 46, and "A,0" and "B,17" with their line
    // ends bring the dates to 57.
    EXPECT_EQ(bytes("q.nxt"), record("19960102,B,1,2,0.5,1.5,100") + record("19960103,A,3,4,2.5,3.5,200") +
                                  record("19960104,B,5,6,4.5,5.5,300"));
    // Chunk lines A then B (symbol order), directory at 46, dates at 57, trailer.
    EXPECT_EQ(bytes("q.idx"), crlf({"A,0,19960103=56", "B,0,19960102=0,19960104=112", "A,0", "B,17", "19960102",
                                    "19960103", "19960104", "46,57"}));
    // The full index holds symbol, date and offset triples, each followed by a blank, in record
    // order.
    EXPECT_EQ(bytes("q.fdx"), "B 19960102 0 A 19960103 56 B 19960104 112 ");
}

TEST_F(CreateDatabase, TakesOrSkipsLinesAsTheyWouldFitAndReadBack)
{
    const std::string pad43(43, '9'); // makes "YYYYMMDD,AB,1,1,1,1," + volume reach a wanted length
    struct Case {
        std::string line;
        bool stored;
    };
    // The length cases show an eight-digit line stored at 53 characters but not at 54, and a
    // six-digit line stored at 52 characters (54 once the century is added) but not at 53.
    const std::vector<Case> cases{
        {"19960102,AB,1,1,1,1," + pad43.substr(0, 33), true},  // 53 characters
        {"19960102,AB,1,1,1,1," + pad43.substr(0, 34), false}, // 54 characters
        {"960102,AB,1,1,1,1," + pad43.substr(0, 34), true},    // 52, stored as 54
        {"960102,AB,1,1,1,1," + pad43.substr(0, 35), false},   // 53, would be 55
        {"960102,A1,1,1,1,1,5", false},                        // digit in the symbol
        {"960102,,1,1,1,1,5", false},                          // empty symbol
        {"960102,A B,1,1,1,1,5", false},                       // blank in the symbol
        {"9601023,AB,1,1,1,1,5", false},                       // seven-digit date
        {"96-01-02,AB,1,1,1,1,5", false},                      // not all digits
        {"960102", false},                                     // one field
        {"19961302,AB,1,1,1,1,5", false},                      // month 13: the index readers drop it
        {"19960132,AB,1,1,1,1,5", false},                      // day 32
        {"21000102,AB,1,1,1,1,5", false},                      // year 2100
        {",,19960102,AB,1,1,1,1,5", true},                     // leading commas before eight digits
        {",960102,AB,1,1,1,1,5", false},                       // ... before six: no place for the century
    };
    for (const auto& c : cases) {
        writeLines("q.txt", {"Date,Symbol,Open,High,Low,Close,Volume", c.line});
        // The harness keeps every message box, so the count is taken first to tell this case's
        // message from earlier ones.
        const std::size_t shown = harness.messageBoxes().size();
        // A message is queued only when the line is skipped, because a stored line beside the
        // skipped header raises none.
        if (!c.stored)
            harness.answerMessageBox(IDOK);
        // Creation still returns true when nothing was stored; only the message tells the user.
        ASSERT_TRUE(createDatabase(file("q.txt"), nullptr));
        EXPECT_EQ(bytes("q.nxt").size(), c.stored ? 56u : 0u) << c.line;
        EXPECT_EQ(readIndexSymbols(file("q.idx")).size(), c.stored ? 1u : 0u) << c.line;
        if (c.stored) {
            EXPECT_EQ(readIndexDates(file("q.idx")), std::set<std::string>{"19960102"}) << c.line;
            continue;
        }
        // Nothing stored from a file with lines: said once, with the count and the first line.
        ASSERT_EQ(harness.messageBoxes().size(), shown + 1) << c.line;
        // The header counts as one of the 2 lines and is skipped as well, so it is the first line
        // quoted.
        EXPECT_EQ(harness.messageBoxes().back().text,
                  "No quote of " + file("q.txt") +
                      " was stored: all of its 2 lines were skipped. The first of them:\nDate,Symbol,Open,High,Low,"
                      "Close,Volume");
        EXPECT_EQ(harness.messageBoxes().back().caption, "Kestrova Error");
    }
}

TEST_F(CreateDatabase, LinesSkippedBesideStoredOnesAreNotReported)
{
    // The month-13 line is dropped silently because another line of the same file is stored.
    writeLines("q.txt", {"Date,Symbol,Open,High,Low,Close,Volume", "19961302,AB,1,1,1,1,5", "19960102,AB,1,1,1,1,5"});
    ASSERT_TRUE(createDatabase(file("q.txt"), nullptr)); // the harness fails the test on any message
    EXPECT_EQ(bytes("q.nxt"), record("19960102,AB,1,1,1,1,5"));
}

TEST_F(CreateDatabase, HeaderOnlyFileGivesAnEmptyDatabase)
{
    writeLines("q.txt", {"Date,Symbol,Open,High,Low,Close,Volume"});
    harness.answerMessageBox(IDOK); // nothing stored, one line skipped
    ASSERT_TRUE(createDatabase(file("q.txt"), nullptr));
    EXPECT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(bytes("q.nxt"), "");
    EXPECT_EQ(bytes("q.fdx"), "");
    // An empty database's index is only the trailer: directory and dates both at offset 0.
    EXPECT_EQ(bytes("q.idx"), "0,0\r\n");
    EXPECT_TRUE(readIndexSymbols(file("q.idx")).empty());
    EXPECT_TRUE(readIndexDates(file("q.idx")).empty());
}

TEST_F(CreateDatabase, LastLineWithoutLineEndIsStored)
{
    kestrova::test::writeBytes(file("q.txt"), "960102,AB,1,1,1,1,5\r\n960103,AB,1,1,1,1,6");
    ASSERT_TRUE(createDatabase(file("q.txt"), nullptr));
    EXPECT_EQ(bytes("q.nxt"), record("19960102,AB,1,1,1,1,5") + record("19960103,AB,1,1,1,1,6"));
}

TEST_F(CreateDatabase, RefusesANonQuoteFileAndItsOwnFilesWithoutTouchingAnything)
{
    // One price field is missing, so the whole file is rejected, false is returned and no record
    // file is made.
    writeLines("q.txt", {"960102,AB,1,1,1,5"});
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(createDatabase(file("q.txt"), nullptr));
    EXPECT_FALSE(std::filesystem::exists(file("q.nxt")));

    writeLines("db.txt", {"960102,AB,1,1,1,1,5"});
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    const std::string before = bytes("db.idx");
    // The database's own full index is refused as input even though it holds a valid quote line;
    // neither db.idx nor db.fdx is changed.
    kestrova::test::writeBytes(file("db.fdx"), crlf({"960102,AB,1,1,1,1,5"}));
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(createDatabase(file("db.fdx"), nullptr));
    EXPECT_EQ(bytes("db.idx"), before);
    EXPECT_EQ(bytes("db.fdx"), crlf({"960102,AB,1,1,1,1,5"}));

    // Only the second message's caption is checked, not its text.
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Incorrect text file format.");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Kestrova Error");
    EXPECT_EQ(harness.messageBoxes()[0].flags, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(harness.messageBoxes()[1].caption, "Kestrova Error");
}

TEST_F(CreateDatabase, ManyRecordsMakeAChainOfChunkLinesNewestFirst)
{
    std::vector<std::string> lines;
    // 28 days times 3 months gives 84 records of one symbol, written day by day, so 19960101 is
    // record 0 and 19960328 is the last, record 83.
    for (int day = 1; day <= 28; ++day)
        for (int month = 1; month <= 3; ++month)
            lines.push_back("96" + std::string(month < 10 ? "0" : "") + std::to_string(month) + (day < 10 ? "0" : "") +
                            std::to_string(day) + ",LONG,1,1,1,1,5");
    writeLines("q.txt", lines);
    ASSERT_TRUE(createDatabase(file("q.txt"), nullptr));

    const auto directory = readIndexDirectory(file("q.idx"));
    platform::TextIfstream index(file("q.idx"));
    OffsetMap offsets;
    // Follows LONG's chain from its directory entry and collects each date with its record offset.
    readChunkChain(index, chainStart(directory, "LONG"), offsets, "LONG", 100000);
    ASSERT_EQ(offsets.size(), lines.size());
    EXPECT_EQ(offsets.at("19960101"), 0);
    EXPECT_EQ(offsets.at("19960328"), 56 * 83);

    // A chunk line is written out once it holds 350 characters and the next entry
    // comes: each full line is at least 350 long without its last entry shorter.
    const auto idxLines = splitFields(bytes("q.idx"), "\r\n");
    std::vector<std::string> chunkLines;
    // Chunk lines start with the symbol and hold date=offset entries; LONG's directory line
    // "LONG,<offset>" has no '='.
    for (const auto& line : idxLines)
        if (line.rfind("LONG,", 0) == 0 && line.find('=') != std::string::npos)
            chunkLines.push_back(line);
    ASSERT_GT(chunkLines.size(), 2u);
    // The last chunk line is left out because it may be short.
    for (std::size_t i = 0; i + 1 < chunkLines.size(); ++i) {
        const auto& line = chunkLines[i];
        EXPECT_GE(line.size(), 350u) << line;
        // The last comma before position 350 shows the line was under 350 characters before its
        // final entry was appended.
        EXPECT_LT(line.rfind(','), 350u) << line;
    }
}

// byF4 chooses between pressing F4 and closing the progress view as the way to stop.
struct StopCase {
    const char* name;
    bool byF4;
};

class CreateDatabaseStops : public CreateDatabase, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CreateDatabaseStops, KeepsACompleteDatabaseOfTheLinesStoredBeforeTheStop)
{
    writeLines("q.txt", {"960102,AA,1,1,1,1,5", "960103,BB,1,1,1,1,5", "960104,AA,1,1,1,1,5", "960105,CC,1,1,1,1,5"});
    TWaitWin wait(nullptr, 1);
    wait.Create();
    auto& view = dynamic_cast<platform::HeadlessProgressView&>(wait.view());
    // The stop comes at the second message pump. The expectations below show the first two lines
    // kept in all three files and the last two dropped.
    harness.atPump(2, [&] {
        if (GetParam().byF4)
            harness.pressKey(VK_F4);
        else
            view.closeByUser();
    });
    ASSERT_TRUE(createDatabase(file("q.txt"), &wait));
    EXPECT_EQ(bytes("q.nxt"), record("19960102,AA,1,1,1,1,5") + record("19960103,BB,1,1,1,1,5"));
    EXPECT_EQ(readIndexSymbols(file("q.idx")), (std::set<std::string>{"AA", "BB"}));
    EXPECT_EQ(readIndexDates(file("q.idx")), (std::set<std::string>{"19960102", "19960103"}));
    EXPECT_EQ(bytes("q.fdx"), "AA 19960102 0 BB 19960103 56 ");
}

INSTANTIATE_TEST_SUITE_P(ByF4OrClosing, CreateDatabaseStops,
                         ::testing::Values(StopCase{"F4", true}, StopCase{"Closed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreateDatabase, DatabaseFilesThatCannotBeWrittenAreReported)
{
    writeLines("q.txt", {"960102,AB,1,1,1,1,5"});
    // A directory at the index path makes writing it fail, and the system's reason appears in the
    // message.
    std::filesystem::create_directory(file("q.idx")); // in the way of the chunk index
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(createDatabase(file("q.txt"), nullptr));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Kestrova Error");
    EXPECT_EQ(harness.messageBoxes()[0].text,
              file("q.idx") + " cannot be written (Is a directory); the database was not changed.");
    // Neither the record file nor its .new file is left behind.
    EXPECT_FALSE(std::filesystem::exists(file("q.nxt")));
    EXPECT_FALSE(std::filesystem::exists(file("q.nxt.new")));
}

TEST_F(CreateDatabase, TheGaugeFollowsTheReadPositionSampledEveryHundredLines)
{
    std::vector<std::string> lines;
    // The dates run from 19960102 (day 1) to 19961121 (day 300). All are eight digits, so every
    // line has the same length and the read position tracks the line count.
    for (int day = 1; day <= 300; ++day)
        lines.push_back(std::to_string(19960000 + 100 * (1 + day / 28) + 1 + day % 28) + ",AB,1,1,1,1,5");
    writeLines("q.txt", lines);
    TWaitWin wait(nullptr, 1);
    wait.Create();
    auto& view = dynamic_cast<platform::HeadlessProgressView&>(wait.view());
    std::vector<int> shown;
    // After 101 of 300 equal lines the position is 33.7 percent and the gauge shows 33, so the
    // percent is truncated.
    for (const int pump : {50, 150, 250})
        harness.atPump(pump, [&] { shown.push_back(view.percent()); });
    ASSERT_TRUE(createDatabase(file("q.txt"), &wait));
    // Sampled after lines 1, 101 and 201 of 300 equally long lines.
    EXPECT_EQ(shown, (std::vector<int>{0, 33, 67}));
    // The gauge ends at 100 once the file is read.
    EXPECT_EQ(view.percent(), 100);
}

TEST_F(CreateDatabase, OpeningTheDatabaseWhileItIsCreatedLeavesTheNewFilesAlone)
{
    writeLines("q.txt", {"960102,AB,1,1,1,1,5", "960103,AB,2,2,2,2,5"});
    // Another window opens the database while the creation pumps messages.
    harness.atPump(1, [&] { HistoricalDataBase opened(file("q.nxt")); });
    ASSERT_TRUE(createDatabase(file("q.txt"), nullptr));
    // The new records are complete and no .nxt.new remains after the open during the pump.
    EXPECT_EQ(bytes("q.nxt"), record("19960102,AB,1,1,1,1,5") + record("19960103,AB,2,2,2,2,5"));
    EXPECT_FALSE(std::filesystem::exists(file("q.nxt.new")));
}
