// The bounded reads of the sorts against the whole-map read they replace, on
// a database whose chains are not in date order: one symbol at a time and a
// whole batch at once, sound and with damaged chains among the batch.

#include "database/chunklinereader.h"
#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/recordreader.h"
#include "database/sortbars.h"
#include "database/sortentries.h"
#include "dbfixture.h"

#include "platform/base/textfile.h"

#include <algorithm>

namespace {

// Day n as yyyymmdd: 28 days a month from January 2020.
std::string day(int n)
{
    return std::to_string(20200000 + (n / 28 + 1) * 100 + n % 28 + 1);
}

std::string quote(int n, const std::string& symbol, double close, int volume = 100)
{
    return day(n) + "," + symbol + ",1,2,0.5," + std::to_string(close) + "," + std::to_string(volume);
}

const int kNewest = 79;
const std::vector<std::string> kSymbols{"DUP", "GAP", "LONG", "SHORT", "ZERO"};

struct Bars {
    int filled = 0;
    std::vector<double> series[5];
    bool operator==(const Bars&) const = default;
};

} // namespace

class SortReads : public dbtest::DatabaseTest {
protected:
    // Created with days 40 to 79, then days 0 to 39 added by an update, so the
    // head of each chain holds the oldest dates. DUP has day 60 twice in
    // chunk lines of its own, ZERO has unloadable newest records, GAP lacks
    // the newest day and SHORT has three days.
    void SetUp() override
    {
        std::vector<std::string> recent;
        for (int n = 40; n <= kNewest; ++n) {
            recent.push_back(quote(n, "LONG", n));
            recent.push_back(quote(n, "DUP", n));
            recent.push_back(quote(n, "ZERO", n, n > 75 || n == 70 ? 0 : 100));
            if (n != kNewest)
                recent.push_back(quote(n, "GAP", n));
        }
        recent.push_back(quote(60, "DUP", 1000)); // a later chunk line than the first record of day 60
        for (int n = 77; n <= kNewest; ++n)
            recent.push_back(quote(n, "SHORT", n));
        writeLines("db.txt", recent);
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));

        std::vector<std::string> older;
        for (int n = 0; n < 40; ++n)
            for (const char* symbol : {"LONG", "DUP", "ZERO", "GAP"})
                older.push_back(quote(n, symbol, n));
        writeLines("older.txt", older);
        HistoricalDataBase db(file("db.nxt"));
        ASSERT_TRUE(db.updateFromText(file("older.txt"), nullptr));
        ASSERT_TRUE(harness.messageBoxes().empty());
    }

    // What the sorts read before: the whole map, then its newest records.
    Bars wholeMapRead(HistoricalDataBase& db, const std::string& symbol, const std::string& date, int count)
    {
        Bars bars = sized(count, -1.0);
        platform::TextIfstream index(file("db.idx"));
        platform::TextIfstream records(file("db.nxt"));
        OffsetMap entries;
        db.getIndexEntries(index, chain(symbol), entries, symbol, count);
        if (static_cast<int>(entries.size()) >= count && entries.count(date) != 0)
            bars.filled = db.readOhlcv(records, symbol, entries, bars.series[0].data(), bars.series[1].data(),
                                       bars.series[2].data(), bars.series[3].data(), bars.series[4].data(), count);
        return bars;
    }
    // The ranking's read of the symbols as one batch.
    std::vector<Bars> batchRead(HistoricalDataBase& db, const std::vector<std::string>& symbols,
                                const std::string& date, int count)
    {
        ChunkLineReader index(file("db.idx"));
        RecordReader records(file("db.nxt"));
        SortBars read;
        EXPECT_TRUE(db.readSortBars(index, heads(symbols), records, date, count, read));
        std::vector<Bars> bars;
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            Bars one = sized(count, 0.0);
            one.filled = read.filled(i);
            for (int series = 0; series < SortBars::SeriesCount; ++series)
                one.series[series].assign(read.series(i, SortBars::Series(series)),
                                          read.series(i, SortBars::Series(series)) + count);
            bars.push_back(one);
        }
        return bars;
    }
    static Bars sized(int count, double value)
    {
        Bars bars;
        for (auto& series : bars.series)
            series.assign(static_cast<std::size_t>(count), value);
        return bars;
    }
    // A read without enough records leaves its slots as they were: only the count is compared then.
    static bool sameRead(const Bars& batch, const Bars& whole)
    {
        return batch.filled == whole.filled && (whole.filled == 0 || batch == whole);
    }
    FileOffset chain(const std::string& symbol) const { return chainStart(readIndexDirectory(file("db.idx")), symbol); }
    std::vector<ChainHead> heads(const std::vector<std::string>& symbols) const
    {
        std::vector<ChainHead> chains;
        for (const std::string& symbol : symbols)
            chains.push_back({symbol, chain(symbol)});
        return chains;
    }
    OffsetMap wholeChain(const std::string& symbol) const
    {
        platform::TextIfstream index(file("db.idx"));
        OffsetMap entries;
        readChunkChain(index, chain(symbol), entries, symbol, dbfile::kChainEntryLimit);
        return entries;
    }
};

TEST_F(SortReads, TheFixtureHasTheCasesABoundedReadCouldGetWrong)
{
    // The chain's newest line holds old days, so a walk stopping early would miss the newest.
    platform::TextIfstream index(file("db.idx"));
    std::string head;
    index.seekg(chain("LONG"));
    std::getline(index, head);
    const auto line = dbfile::parseChunkLine(head);
    ASSERT_TRUE(line);
    for (const auto& [date, offset] : line->entries)
        EXPECT_LT(date, day(40));
    // Of DUP's two records of day 60 the older chunk line's counts.
    HistoricalDataBase db(file("db.nxt"));
    const Bars dup = wholeMapRead(db, "DUP", day(kNewest), 20);
    EXPECT_EQ(dup.series[3][20 - 1 - (kNewest - 60)], 60.0);
    // ZERO's newest loadable records reach back past its newest 5 entries.
    const Bars zero = wholeMapRead(db, "ZERO", day(kNewest), 5);
    EXPECT_EQ(zero.filled, 5);
    EXPECT_EQ(zero.series[3], (std::vector<double>{71, 72, 73, 74, 75}));
}

TEST_F(SortReads, ABatchGivesWhatTheWholeMapGaveSymbolBySymbolInBothIndexModes)
{
    HistoricalDataBase chains(file("db.nxt"));
    HistoricalDataBase full(file("db.nxt"));
    full.loadFullIndex(nullptr);
    for (auto* db : {&chains, &full})
        for (const std::string& date : {day(kNewest), day(kNewest - 1), day(20), day(70), std::string("20191231")})
            for (const int count : {1, 3, 5, 20, 40, 79, 80, 81}) {
                const std::vector<Bars> together = batchRead(*db, kSymbols, date, count);
                for (std::size_t i = 0; i < kSymbols.size(); ++i) {
                    const Bars whole = wholeMapRead(*db, kSymbols[i], date, count);
                    const auto where = kSymbols[i] + " " + date + " " + std::to_string(count) +
                                       (db == &full ? " full index" : " chains");
                    EXPECT_PRED2(sameRead, together[i], whole) << where << " together";
                    EXPECT_PRED2(sameRead, batchRead(*db, {kSymbols[i]}, date, count).front(), whole) << where;
                }
            }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

TEST_F(SortReads, ChainsWalkedTogetherGiveTheNewestOfEachWholeChain)
{
    for (const int count : {1, 7, 40, 80, 200}) {
        ChunkLineReader index(file("db.idx"));
        const std::vector<SortEntries> entries = newestChainEntries(index, heads(kSymbols), day(kNewest), count);
        ASSERT_EQ(entries.size(), kSymbols.size());
        for (std::size_t i = 0; i < kSymbols.size(); ++i) {
            const OffsetMap whole = wholeChain(kSymbols[i]);
            auto first = whole.begin();
            std::advance(first, std::max(0, static_cast<int>(whole.size()) - count));
            EXPECT_EQ(entries[i].newest, DatedOffsets(first, whole.end())) << kSymbols[i] << " " << count;
            EXPECT_EQ(entries[i].complete, static_cast<int>(whole.size()) <= count) << kSymbols[i] << " " << count;
            EXPECT_EQ(entries[i].hasDate, whole.count(day(kNewest)) != 0) << kSymbols[i];
        }
    }
}

TEST_F(SortReads, ADamagedChainAmongABatchIsLeftOutAndTheOthersAreReadAsAlone)
{
    // LONG's chain damaged in one line's PREV, written in the same width so
    // that every other line stays in place.
    const std::string sound = bytes("db.idx");
    struct Line {
        FileOffset at;
        std::size_t prev, width; // where PREV's digits stand in the file, and how many
        FileOffset previous;
    };
    std::vector<Line> lines;
    for (FileOffset at = chain("LONG"); at > 0;) {
        const std::size_t prev = sound.find(',', static_cast<std::size_t>(at)) + 1;
        const std::size_t width = sound.find(',', prev) - prev;
        lines.push_back({at, prev, width, std::stoll(sound.substr(prev, width))});
        at = lines.back().previous;
    }
    ASSERT_GE(lines.size(), 3u);
    const auto padded = [](FileOffset value, std::size_t width) {
        std::string digits = std::to_string(value < 0 ? -value : value);
        if (digits.size() + (value < 0 ? 1 : 0) > width)
            return std::string();
        return (value < 0 ? "-" : "") + std::string(width - digits.size() - (value < 0 ? 1 : 0), '0') + digits;
    };
    // A line whose PREV is wide enough to name the line itself.
    const auto loop = std::find_if(lines.begin(), lines.end(),
                                   [&](const Line& line) { return !padded(line.at, line.width).empty(); });
    ASSERT_NE(loop, lines.end());
    const struct {
        const char* what;
        const Line& line;
        FileOffset previous;
    } damages[] = {
        {"a PREV into the middle of a line", lines[1], lines[1].previous + 1},
        {"a PREV before the start of the file", lines[1], -1},
        {"a PREV back to the line itself", *loop, loop->at},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        const std::string digits = padded(damage.previous, damage.line.width);
        ASSERT_FALSE(digits.empty()) << "does not fit the line's PREV";
        std::string damaged = sound;
        damaged.replace(damage.line.prev, damage.line.width, digits);
        kestrova::test::writeBytes(file("db.idx"), damaged);
        HistoricalDataBase db(file("db.nxt"));
        for (const int count : {3, 40}) {
            // Left out, not told: the ranking tells once for all its symbols.
            const std::vector<Bars> together = batchRead(db, kSymbols, day(kNewest), count);
            EXPECT_EQ(together[2], sized(count, 0.0));
            for (std::size_t i = 0; i < kSymbols.size(); ++i)
                EXPECT_EQ(together[i], batchRead(db, {kSymbols[i]}, day(kNewest), count).front())
                    << kSymbols[i] << " " << count;
            EXPECT_TRUE(harness.messageBoxes().empty());
        }
    }
}

TEST_F(SortReads, ARankingReadsWhatAnotherProgramAppendedBeforeIt)
{
    // Through the chains: a loaded full index is checked against the files by the database object.
    HistoricalDataBase ranking(file("db.nxt"));
    EXPECT_EQ(batchRead(ranking, kSymbols, day(kNewest), 3)[2].series[3].back(), kNewest);
    writeLines("next.txt", {quote(kNewest + 1, "LONG", 500), quote(kNewest + 1, "SHORT", 600)});
    HistoricalDataBase other(file("db.nxt"));
    ASSERT_TRUE(other.updateFromText(file("next.txt"), nullptr));
    const std::vector<Bars> next = batchRead(ranking, kSymbols, day(kNewest + 1), 3);
    for (std::size_t i = 0; i < kSymbols.size(); ++i)
        EXPECT_PRED2(sameRead, next[i], wholeMapRead(ranking, kSymbols[i], day(kNewest + 1), 3)) << kSymbols[i];
    EXPECT_EQ(next[2].series[3], (std::vector<double>{kNewest - 1, kNewest, 500}));
    EXPECT_EQ(next[3].series[3], (std::vector<double>{kNewest - 1, kNewest, 600}));
}
