// The bounded read of the sorts against the whole-map read it replaces, on a
// database whose chains are not in date order.

#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/recordreader.h"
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
        Bars bars = sized(count);
        platform::TextIfstream index(file("db.idx"));
        platform::TextIfstream records(file("db.nxt"));
        OffsetMap entries;
        db.getIndexEntries(index, chain(symbol), entries, symbol, count);
        if (static_cast<int>(entries.size()) >= count && entries.count(date) != 0)
            bars.filled = db.readOhlcv(records, symbol, entries, bars.series[0].data(), bars.series[1].data(),
                                       bars.series[2].data(), bars.series[3].data(), bars.series[4].data(), count);
        return bars;
    }
    Bars boundedRead(HistoricalDataBase& db, const std::string& symbol, const std::string& date, int count)
    {
        Bars bars = sized(count);
        platform::TextIfstream index(file("db.idx"));
        RecordReader records(file("db.nxt"));
        bars.filled = db.readSortBars(index, chain(symbol), records, symbol, date, bars.series[0].data(),
                                      bars.series[1].data(), bars.series[2].data(), bars.series[3].data(),
                                      bars.series[4].data(), count);
        return bars;
    }
    static Bars sized(int count)
    {
        Bars bars;
        for (auto& series : bars.series)
            series.assign(static_cast<std::size_t>(count), -1.0);
        return bars;
    }
    FileOffset chain(const std::string& symbol) const { return chainStart(readIndexDirectory(file("db.idx")), symbol); }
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

TEST_F(SortReads, BoundedReadGivesWhatTheWholeMapGaveInBothIndexModes)
{
    HistoricalDataBase chains(file("db.nxt"));
    HistoricalDataBase full(file("db.nxt"));
    full.loadFullIndex(nullptr);
    for (auto* db : {&chains, &full})
        for (const char* symbol : {"LONG", "DUP", "ZERO", "GAP", "SHORT"})
            for (const std::string& date : {day(kNewest), day(kNewest - 1), day(20), day(70), std::string("20191231")})
                for (const int count : {1, 3, 5, 20, 40, 79, 80, 81}) {
                    const Bars whole = wholeMapRead(*db, symbol, date, count);
                    EXPECT_EQ(boundedRead(*db, symbol, date, count), whole)
                        << symbol << " " << date << " " << count << (db == &full ? " full index" : " chains");
                }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

TEST_F(SortReads, NewestChainEntriesAreTheNewestOfTheWholeChain)
{
    for (const char* symbol : {"LONG", "DUP", "ZERO", "GAP", "SHORT"}) {
        const OffsetMap whole = wholeChain(symbol);
        for (const int count : {1, 7, 40, 80, 200}) {
            platform::TextIfstream index(file("db.idx"));
            const SortEntries entries = newestChainEntries(index, chain(symbol), symbol, day(kNewest), count);
            auto first = whole.begin();
            std::advance(first, std::max(0, static_cast<int>(whole.size()) - count));
            EXPECT_EQ(entries.newest, OffsetMap(first, whole.end())) << symbol << " " << count;
            EXPECT_EQ(entries.complete, static_cast<int>(whole.size()) <= count) << symbol << " " << count;
            EXPECT_EQ(entries.hasDate, whole.count(day(kNewest)) != 0) << symbol;
        }
    }
}
