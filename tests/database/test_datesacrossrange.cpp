// Records dated anywhere in the range the quote line rules accept are their
// own entries' records, however the database came to hold them: the check
// that an index entry leads to its symbol's record on its date compares the
// record's date with the entry's by the same century rule, so a sound
// database is never called corrupt by a chart load, a ranking or an update.

#include "database/chunklinereader.h"
#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/recordreader.h"
#include "dbfixture.h"

#include <functional>

namespace {

// A quote line's date and the eight-digit date it is stored under, in the
// order of the stored dates (the order a history and the index take).
struct QuoteDate {
    const char* line;
    const char* stored;
};
const std::vector<QuoteDate> kDates = {{"00000000", "00000000"}, {"00010101", "00010101"},
                                       {"00991231", "00991231"}, {"960102", "19960102"},
                                       {"19991231", "19991231"}, {"20240102", "20240102"},
                                       {"500000", "20500000"}};

// BBB's quotes, each with its place in kDates plus `add` as its prices.
std::vector<std::string> quotesOfBBB(int add)
{
    std::vector<std::string> lines;
    for (std::size_t i = kDates.size(); i-- > 0;) { // newest first: the file's order is not the dates'
        const std::string value = std::to_string(static_cast<int>(i) + 1 + add);
        lines.push_back(std::string(kDates[i].line) + ",BBB," + value + "," + value + "," + value + "," + value +
                        ",100");
    }
    return lines;
}

std::vector<double> closesOfBBB(int add)
{
    std::vector<double> closes;
    for (std::size_t i = 0; i < kDates.size(); ++i)
        closes.push_back(static_cast<double>(i) + 1 + add);
    return closes;
}

class DatesAcrossTheRange : public dbtest::DatabaseTest {
protected:
    // A database of AAA alone, then given BBB's quotes by an update.
    void updatedFromAAA(bool withFullIndex, int add)
    {
        writeLines("db.txt", {"20240102,AAA,1,1,1,1,100"});
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
        update(withFullIndex, add);
    }
    void update(bool withFullIndex, int add)
    {
        HistoricalDataBase db(file("db.nxt"));
        if (withFullIndex)
            db.loadFullIndex(nullptr);
        ASSERT_EQ(db.hasFullIndex(), withFullIndex);
        writeLines("u.txt", quotesOfBBB(add));
        ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
    }
    void created(int add)
    {
        std::vector<std::string> lines{"20240102,AAA,1,1,1,1,100"};
        for (const auto& line : quotesOfBBB(add))
            lines.push_back(line);
        writeLines("db.txt", lines);
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    }

    // Charted and ranked with and without the full index: every record of
    // BBB, and no message (the harness fails the test at any box).
    void expectSound(const std::vector<double>& closes)
    {
        for (const bool withFullIndex : {false, true}) {
            SCOPED_TRACE(withFullIndex ? "with the full index" : "without the full index");
            HistoricalDataBase db(file("db.nxt"));
            if (withFullIndex)
                db.loadFullIndex(nullptr);
            ASSERT_EQ(db.hasFullIndex(), withFullIndex);
            Ticker bbb;
            db.getTicker(bbb, "BBB");
            EXPECT_FALSE(db.lastLoadMetDamage());
            EXPECT_EQ(bbb.close, closes);

            ChunkLineReader index(file("db.idx"));
            RecordReader records(file("db.nxt"));
            SortBars bars;
            const FileOffset start = chainStart(readIndexDirectory(file("db.idx")), "BBB");
            const int count = static_cast<int>(kDates.size());
            ASSERT_TRUE(db.readSortBars(index, {{"BBB", start}}, records, kDates.back().stored, count, bars));
            EXPECT_FALSE(bars.damaged(0));
            ASSERT_EQ(bars.filled(0), count);
            EXPECT_EQ(std::vector<double>(bars.series(0, SortBars::Close), bars.series(0, SortBars::Close) + count),
                      closes);
        }
    }
};

TEST_F(DatesAcrossTheRange, StoredByCreation)
{
    created(0);
    expectSound(closesOfBBB(0));
}

TEST_F(DatesAcrossTheRange, StoredByEitherUpdateAndRewrittenByEither)
{
    for (const bool storedWithFullIndex : {false, true})
        for (const bool rewrittenWithFullIndex : {false, true}) {
            SCOPED_TRACE(std::string("stored ") + (storedWithFullIndex ? "with" : "without") +
                         " the full index, rewritten " + (rewrittenWithFullIndex ? "with" : "without"));
            updatedFromAAA(storedWithFullIndex, 0);
            expectSound(closesOfBBB(0));
            const std::size_t size = bytes("db.nxt").size();
            update(rewrittenWithFullIndex, 100); // every line known: rewritten in place
            EXPECT_EQ(bytes("db.nxt").size(), size);
            expectSound(closesOfBBB(100));
        }
}

TEST_F(DatesAcrossTheRange, EachStoredQuoteEditedInItsPlace)
{
    created(0);
    {
        HistoricalDataBase db(file("db.nxt"));
        Ticker bbb;
        db.getTicker(bbb, "BBB");
        for (std::size_t i = 0; i < kDates.size(); ++i) {
            SCOPED_TRACE(kDates[i].stored);
            const std::string value = std::to_string(i + 201);
            EXPECT_TRUE(db.replaceQuote("BBB", kDates[i].stored, value, value, value, value, "100"));
        }
    }
    expectSound(closesOfBBB(200));
}

TEST_F(DatesAcrossTheRange, WithSplitsAndARename)
{
    created(0);
    // A split after every record (a date text never compares below its own
    // century's) and a rename from a name without records.
    writeLines("splits.html", {"BBB 21000101 1:1"});
    writeLines("changes.txt", {"BBB OLDB 20000101"});
    expectSound(closesOfBBB(0));
}

} // namespace
