// The update without a full index walks chunk chains only where a line may
// replace a stored quote; the files it writes must stay those it wrote when it
// walked a symbol's chain for every line and kept at most 600 chains, evicting
// in symbol order. The digests below are of the files that update wrote for
// this input (two updates in a row), here through memory, through X.tmp, and
// holding so few walked chains that most are walked again; the update through
// the full index, which checks the newest chunk line of every symbol (a
// symbol's day listed twice among them), writes the same files.

#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/updatedatabase.h"
#include "dbfixture.h"

#include <cstdint>
#include <cstdio>

namespace {

struct FileDigest {
    std::size_t size = 0;
    std::uint64_t fnv1a = 0;
    bool operator==(const FileDigest&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FileDigest& digest)
{
    char hex[20];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest.fnv1a));
    return out << "{" << digest.size << ", 0x" << hex << "}";
}

FileDigest digestOf(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return {bytes.size(), hash};
}

std::string symbol(int i) { return {'S', char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)}; }

std::string line(const std::string& date, const std::string& name, int price)
{
    const std::string p = std::to_string(price);
    return date + "," + name + "," + p + "," + p + "," + p + "," + p + "," + std::to_string(100 + price);
}

constexpr int kSymbols = 650; // more than the 600 chains the old update kept
const std::vector<std::string> kDays{"960102", "960103", "960104", "960105", "960108", "960109"};

// Every symbol on most of the six days (each skips one day in seven), and
// LONG on 80 days, so its chain runs over several chunk lines.
std::vector<std::string> baseLines()
{
    std::vector<std::string> lines;
    for (std::size_t d = 0; d < kDays.size(); ++d)
        for (int i = 0; i < kSymbols; ++i)
            if (static_cast<std::size_t>(i % 7) != d)
                lines.push_back(line(kDays[d], symbol(i), i % 90 + 1));
    for (int day = 1; day <= 80; ++day)
        lines.push_back(line(std::to_string(19950000 + (day - 1) / 28 * 100 + 100 + (day - 1) % 28 + 1), "LONG", day));
    return lines;
}

// A new day; the stored days rewritten, day by day, which brings each symbol's
// missing day as a stored date without its record (appended, then rewritten by
// a second line); a new symbol twice on one day; LONG's oldest day.
std::vector<std::string> firstUpdate()
{
    std::vector<std::string> lines;
    for (int i = 0; i < kSymbols; ++i)
        lines.push_back(line("960110", symbol(i), i % 50 + 2));
    for (const auto& day : kDays)
        for (int i = 0; i < kSymbols; i += 3)
            lines.push_back(line(day, symbol(i), i % 40 + 3));
    for (int i = 0; i < kSymbols; i += 5)
        lines.push_back(line(kDays[static_cast<std::size_t>(i % 7) % kDays.size()], symbol(i), i % 30 + 4));
    lines.push_back(line("960104", "NEW", 5));
    lines.push_back(line("960104", "NEW", 6));
    lines.push_back(line("19950101", "LONG", 7));
    lines.push_back(line("19950328", "LONG", 8));
    return lines;
}

// NEW's stored day, which its chain now lists twice; every symbol's newest and a new day.
std::vector<std::string> secondUpdate()
{
    std::vector<std::string> lines{line("960104", "NEW", 9)};
    for (int i = kSymbols - 1; i >= 0; i -= 2) {
        lines.push_back(line("960110", symbol(i), i % 20 + 5));
        lines.push_back(line("960111", symbol(i), i % 20 + 6));
    }
    return lines;
}

} // namespace

struct ChainLimits {
    const char* name;
    std::size_t memoryCopy;
    std::size_t heldEntries;
    bool fullIndexLoaded = false;
};
void PrintTo(const ChainLimits& limits, std::ostream* out) { *out << limits.name; }

class UpdateGolden : public dbtest::DatabaseTest, public ::testing::WithParamInterface<ChainLimits> {
protected:
    std::vector<FileDigest> digests() const
    {
        std::vector<FileDigest> all;
        for (const char* name : {"db.nxt", "db.idx", "db.fdx", "db.sym"})
            all.push_back(std::filesystem::exists(file(name)) ? digestOf(bytes(name)) : FileDigest{});
        return all;
    }
    void update(const std::vector<std::string>& lines) const
    {
        writeLines("u.txt", lines);
        if (GetParam().fullIndexLoaded) {
            HistoricalDataBase db(file("db.nxt"));
            db.loadFullIndex(nullptr);
            ASSERT_TRUE(db.hasFullIndex());
            ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
            return;
        }
        ASSERT_TRUE(updateWithoutFullIndex(file("u.txt"), file("db.nxt"), nullptr, GetParam().memoryCopy,
                                           GetParam().heldEntries));
        EXPECT_FALSE(std::filesystem::exists(file("db.tmp")));
    }
};

TEST_P(UpdateGolden, WritesTheFilesItWroteWhenItWalkedEveryChain)
{
    writeLines("db.txt", baseLines());
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    update(firstUpdate());
    const std::vector<FileDigest> afterFirst{
        {242760, 0x76e44b3554e3e620}, {89042, 0x1fa7c0c2e9435615}, {89047, 0xd4351208777e156d}, {0, 0}};
    EXPECT_EQ(digests(), afterFirst);
    update(secondUpdate());
    const std::vector<FileDigest> afterSecond{
        {260960, 0x3f30795405b09e33}, {98152, 0x411905355344eb09}, {95872, 0x0a9b70a31b7f2781}, {0, 0}};
    EXPECT_EQ(digests(), afterSecond);
}

INSTANTIATE_TEST_SUITE_P(Limits, UpdateGolden,
                         ::testing::Values(ChainLimits{"InMemory", kIndexMemoryCopyLimit, kHeldChainEntryBound},
                                           ChainLimits{"ThroughTmp", 0, kHeldChainEntryBound},
                                           ChainLimits{"FewChainsHeld", kIndexMemoryCopyLimit, 20},
                                           ChainLimits{"FullIndexLoaded", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });
