// The ranking's order and its two files, byte for byte: "sortres.txt" (every
// group with its value) and "sortport.txt" (whole groups up to the count).

#include "app/rankingresults.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using kestrova::test::readBytes;
using kestrova::test::writeBytes;

// AAA 9, BBB and CCC 8, DDD 7, added in ascending symbol order.
symbolRanking fourSymbols()
{
    // BBB and CCC share the value 8, so they form the one tied group that the cases below use to
    // show how a tie is handled.
    symbolRanking ranking;
    ranking.add(9, "AAA");
    ranking.add(8, "BBB");
    ranking.add(8, "CCC");
    ranking.add(7, "DDD");
    return ranking;
}

TEST(RankingFiles, WriteGroupsInRankingOrder)
{
    // The results and portfolio strings are the exact bytes expected in "sortres.txt" and
    // "sortport.txt", with each line ended by CR LF.
    struct Case {
        const char* name;
        bool ascending;
        int count;
        std::string results;
        std::string portfolio;
    };
    // With count 2, descending, AAA gives one symbol, which is still below 2. The whole BBB, CCC
    // group then follows, making three, and DDD is left out. A count of 0 gives an empty portfolio
    // file; a count of 99 lists all four symbols.
    const Case cases[] = {
        {"descending, a tie passes the count", false, 2, "AAA 9\r\nBBB, CCC 8\r\nDDD 7\r\n", "AAA\r\nBBB\r\nCCC\r\n"},
        {"ascending", true, 2, "DDD 7\r\nBBB, CCC 8\r\nAAA 9\r\n", "DDD\r\nBBB\r\nCCC\r\n"},
        {"count 0", false, 0, "AAA 9\r\nBBB, CCC 8\r\nDDD 7\r\n", ""},
        {"count above the symbols", false, 99, "AAA 9\r\nBBB, CCC 8\r\nDDD 7\r\n", "AAA\r\nBBB\r\nCCC\r\nDDD\r\n"},
    };
    kestrova::test::TempDir dir;
    const symbolRanking ranking = fourSymbols();
    // Both files are rewritten for every case, so each read sees only that case's output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeSortResults(sortResultsFileName, ranking, c.ascending));
        ASSERT_TRUE(writeSortPortfolio(sortPortfolioFileName, ranking, c.ascending, c.count));
        EXPECT_EQ(readBytes(sortResultsFileName), c.results);
        EXPECT_EQ(readBytes(sortPortfolioFileName), c.portfolio);
    }
}

TEST(RankingFiles, ValuesTakeTheStreamsDefaultForm)
{
    struct Case {
        double value;
        const char* text;
    };
    // The expected texts follow the stream's default six significant digits. 1234567 becomes
    // "1.23457e+06", 66.666666666 becomes "66.6667", and 100 prints without a decimal point.
    const Case cases[] = {{1234567.0, "1.23457e+06"}, {0.000012345, "1.2345e-05"}, {-3.25, "-3.25"},
                          {66.666666666, "66.6667"},  {100.0, "100"},         {0.0, "0"}};
    kestrova::test::TempDir dir;
    for (const Case& c : cases) {
        symbolRanking ranking;
        ranking.add(c.value, "AAA");
        ASSERT_TRUE(writeSortResults(sortResultsFileName, ranking, false));
        EXPECT_EQ(readBytes(sortResultsFileName), std::string("AAA ") + c.text + "\r\n");
    }
}

TEST(RankingFiles, AValueThatIsNotFiniteRanksNothing)
{
    symbolRanking ranking;
    // A NaN or infinite value makes add return false and leaves the ranking unchanged, so it is
    // still empty after both calls.
    EXPECT_FALSE(ranking.add(std::numeric_limits<double>::quiet_NaN(), "AAA"));
    EXPECT_FALSE(ranking.add(std::numeric_limits<double>::infinity(), "BBB"));
    EXPECT_TRUE(ranking.empty());
    // -0.0 is accepted. Because 0.0 compares equal to it, both symbols land in one group, listed
    // in the order they were added.
    EXPECT_TRUE(ranking.add(-0.0, "CCC"));
    EXPECT_TRUE(ranking.add(0.0, "DDD")); // the same value as -0
    EXPECT_EQ(ranking.groups(false).size(), 1u);
    EXPECT_EQ(ranking.symbols(false), (std::vector<std::string>{"CCC", "DDD"}));
}

TEST(RankingFiles, AFailedWriteKeepsTheOldFile)
{
    kestrova::test::TempDir dir;
    // This earlier content must survive the failed write byte for byte.
    writeBytes(sortResultsFileName, "old\r\n");
    {
        // The full-disk condition lasts only to the closing brace, so the read-back below runs
        // without it.
        kestrova::test::FullDisk full;
        EXPECT_FALSE(writeSortResults(sortResultsFileName, fourSymbols(), false));
    }
    EXPECT_EQ(readBytes(sortResultsFileName), "old\r\n");
    // Only the original file is in the folder, so the failed write left no other file behind.
    EXPECT_EQ(kestrova::test::namesIn(dir.path()), std::vector<std::string>{sortResultsFileName});
    EXPECT_FALSE(writeSortPortfolio("missing/sortport.txt", fourSymbols(), false, 2));
    // Writing into a folder that does not exist fails, and the folder is not created.
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

} // namespace
