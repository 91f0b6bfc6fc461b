/*
 * Tests the chunk index readers: the trailer (last line, the offsets of directory and date list),
 * the symbols, dates and directory, and the chains of chunk lines
 * ("symbol,previous,date=offset,…") that start at a symbol's directory head and follow each line's
 * previous offset. Walks go from newest line to oldest and write entries into a map one by one; a
 * damaged link ends the walk with a "Corrupted index" box and keeps what was read. ChunkLineReader
 * must give at every offset the line a stream's getline gives, and readIndexTrailer must not read
 * past the size the index had when reading began.
 */
#include "database/chunklinereader.h"
#include "database/indexreaders.h"
#include "dbfixture.h"

#include "platform/base/textfile.h"
#include "platform/base/wintypes.h"

#include <array>
#include <limits>
#include <random>

using dbtest::crlf;

class IndexReaders : public dbtest::DatabaseTest {
protected:
    // The limit of 100000 is far above any chain here, so only the chain's own end stops the walk.
    OffsetMap walk(const std::string& name, FileOffset start, const std::string& symbol)
    {
        platform::TextIfstream index(file(name));
        OffsetMap offsets;
        readChunkChain(index, start, offsets, symbol, 100000);
        return offsets;
    }
    void expectCorruptionReported()
    {
        ASSERT_FALSE(harness.messageBoxes().empty());
        EXPECT_EQ(harness.messageBoxes().back().text, "Corrupted index -- please rebuild.");
        EXPECT_EQ(harness.messageBoxes().back().caption, "Kestrova Error");
    }
};

TEST_F(IndexReaders, DateValidityComparesTextWithoutLowerBound)
{
    // As the cases show: eight characters, month at most 12, day at most 31, year below 2100; a
    // month or day of 00 passes.
    const std::vector<std::pair<std::string, bool>> cases{
        {"19991231", true},  {"19991301", false}, {"21000101", false}, {"19990100", true},
        {"19990132", false}, {"19990001", true},  {"2000", false},     {"20991231", true}};
    for (const auto& [date, valid] : cases)
        EXPECT_EQ(isValidIndexDate(date), valid) << date;
}

TEST_F(IndexReaders, SectionsOfAChunkIndexWithOldSixDigitDates)
{
    // Two chunk lines of AB (the first at offset 0), one of CD, then the tail.
    kestrova::test::writeBytes(file("x.idx"), crlf({"AB,0,960102=0,960103=56", "CD,0,19960102=112",
                                                    "AB,0,960104=168,19960105=224", "AB,44", "CD,25", "960102",
                                                    "19960103", "19991301", "21000101", "19960105", "74,88"}));
    EXPECT_EQ(readIndexTrailer(file("x.idx")), 74);
    EXPECT_EQ(readIndexSymbols(file("x.idx")), (std::set<std::string>{"AB", "CD"}));
    // 960102 reads as 19960102 and merges with the eight-digit form; 19991301 and 21000101 fail
    // the date check and are dropped.
    EXPECT_EQ(readIndexDates(file("x.idx")), (std::set<std::string>{"19960102", "19960103", "19960105"}));
    // Directory heads are kept as text.
    EXPECT_EQ(readIndexDirectory(file("x.idx")), (DirectoryMap{{"AB", "44"}, {"CD", "25"}}));

    // AB's walk starts at 44, follows its link to 0 and gathers both lines' entries, with
    // six-digit dates widened.
    EXPECT_EQ(walk("x.idx", 44, "AB"),
              (OffsetMap{{"19960102", 0}, {"19960103", 56}, {"19960104", 168}, {"19960105", 224}}));
    // CD's only line links to 0, where AB's line stands: the walk ends quietly there.
    EXPECT_EQ(walk("x.idx", 25, "CD"), (OffsetMap{{"19960102", 112}}));
}

TEST_F(IndexReaders, AChainWhoseOnlyLineIsTheFilesFirstIsFound)
{
    // One chunk line at 0; the trailer "17,23" points to the directory and the date list.
    kestrova::test::writeBytes(file("x.idx"), crlf({"AB,0,19960102=0", "AB,0", "19960102", "17,23"}));
    const auto directory = readIndexDirectory(file("x.idx"));
    // chainStart gives -1 for a symbol absent from the directory, and a walk from -1 reads
    // nothing.
    EXPECT_EQ(chainStart(directory, "AB"), 0);
    EXPECT_EQ(chainStart(directory, "ZZ"), -1);
    EXPECT_EQ(walk("x.idx", 0, "AB"), (OffsetMap{{"19960102", 0}}));
    EXPECT_TRUE(walk("x.idx", -1, "AB").empty());
}

TEST_F(IndexReaders, DamagedChainsEndWithAMessageKeepingWhatWasRead)
{
    // AB's newer line (at 35) links to 17, which is CD's line.
    kestrova::test::writeBytes(file("x.idx"),
                               crlf({"AB,0,19960102=0", "CD,0,19960102=56", "AB,17,19960103=112", "AB,35",
                                     "CD,17", "19960102", "19960103", "55,69"}));
    harness.answerMessageBox(IDOK);
    // Only the 19960103 entry read before the bad link is kept.
    EXPECT_EQ(walk("x.idx", 35, "AB"), (OffsetMap{{"19960103", 112}}));
    expectCorruptionReported();

    // A line linking to itself does not loop.
    kestrova::test::writeBytes(file("y.idx"), crlf({"AB,0,19960102=0", "AB,17,19960103=56", "AB,17", "19960102", "36,43"}));
    harness.answerMessageBox(IDOK);
    // The walk starts at 17, whose line links back to 17.
    EXPECT_EQ(walk("y.idx", 17, "AB"), (OffsetMap{{"19960103", 56}}));
    expectCorruptionReported();

    // An offset past the end of the file.
    harness.answerMessageBox(IDOK);
    // A start past the end of the file reads nothing and is reported.
    EXPECT_TRUE(walk("y.idx", 999999, "AB").empty());
    expectCorruptionReported();
}

TEST_F(IndexReaders, AChainReadsAsItsEntriesWrittenIntoAMapOneByOneInWalkOrder)
{
    // Chunk lines oldest first, each linking to the one before; the file's
    // first line is another symbol's, where the walk ends.
    const std::vector<std::vector<std::string>> chains{
        {"19960102=0,19960103=56", "19960104=112,19960105=168", "19960108=224"},
        {"19960104=0,19960105=56", "19960102=112,19960103=168"},  // a later line adds older dates
        {"19960102=0,19960103=56", "19960103=112,19960104=168"},  // the oldest line's entry of a date counts
        {"19960102=0,19960102=56,19960103=112", "19960104=168"}, // in one line the last one counts
        {"960103=0,960102=56", "19960102=112,19960103=168,19960104=224"},
        {"19960105=0", "", "19960104=56,19960103=112"},
    };
    const std::vector<OffsetMap> held{{}, {{"19960103", 999}}, {{"19950101", 1}, {"19960104", 2}}};
    for (const auto& chain : chains) {
        // ZZ's line sits at 0; each AB line links to the one before it, the first to 0, and start
        // ends at the newest line.
        std::vector<std::string> lines{"ZZ,0"};
        FileOffset previous = 0, start = 0;
        for (const auto& entries : chain) {
            // A line's offset is the byte size of all earlier lines with their CR LF ends.
            start = static_cast<FileOffset>(crlf(lines).size());
            lines.push_back("AB," + std::to_string(previous) + (entries.empty() ? "" : "," + entries));
            previous = start;
        }
        kestrova::test::writeBytes(file("x.idx"), crlf(lines));
        platform::TextIfstream index(file("x.idx"));
        // Limits from 1 to 5 cut walks short; readChunkChain must stop where the reference stops,
        // which counts the map's size including entries held before the walk.
        for (const int limit : {1, 2, 3, 4, 5, 100000}) {
            for (const auto& before : held) {
                OffsetMap expected = before;
                // The reference: the first lambda writes each entry in walk order, the second
                // decides when to stop.
                walkChunkChain(
                    index, start, "AB",
                    [&](std::string_view date, FileOffset offset) { expected[std::string(date)] = offset; },
                    [&] { return expected.size() >= static_cast<std::size_t>(limit); });
                OffsetMap walked = before;
                readChunkChain(index, start, walked, "AB", limit);
                EXPECT_EQ(walked, expected) << lines.back() << " limit " << limit;
            }
            OffsetMap fromEmpty;
            readChunkChain(index, start, fromEmpty, "AB", limit);
            // From an empty map, readChainEntries gives the same entries as a list sorted by date.
            EXPECT_EQ(readChainEntries(index, start, "AB", limit), DatedOffsets(fromEmpty.begin(), fromEmpty.end()));
        }
    }
    // None of these chains is damaged, so no box may appear.
    EXPECT_TRUE(harness.messageBoxes().empty());
}

TEST_F(IndexReaders, TheBlockReaderGivesTheStreamsLineAtEveryOffset)
{
    const std::string longLine(1500, '7'); // longer than a small read, and than twice one
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"chunk lines", crlf({"AB,0,19960102=0,19960103=56", "CD,0,19960102=112", "AB,0", "74,88"})},
        {"blank lines, a lone CR and a CR before a CR LF", "\r\n\r\n  AB,1\r2,3\r\n\n\nAB,0\r\r\nlast\r"},
        {"a long line between short ones", crlf({"AB,0", longLine, "CD,0"})},
        {"no line end at all", longLine},
        {"empty", ""},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        kestrova::test::writeBytes(this->file("x.idx"), file.bytes);
        platform::TextIfstream stream(this->file("x.idx"));
        ChunkLineReader reader(this->file("x.idx"));
        ASSERT_TRUE(reader.isOpen());
        EXPECT_EQ(reader.size(), static_cast<FileOffset>(file.bytes.size()));
        // The expected line is what getline gives after seeking the stream to that offset, even
        // mid-line; clear resets the stream after an earlier read hit the end.
        const auto expected = [&](FileOffset offset) {
            std::string line;
            stream.clear();
            stream.seekg(offset);
            std::getline(stream, line);
            return line;
        };
        const auto size = static_cast<FileOffset>(file.bytes.size());
        for (FileOffset offset = 0; offset < size; ++offset) {
            // Each offset is read by one long-lived reader, which has read other offsets before,
            // and by a fresh one.
            ASSERT_EQ(reader.lineAt(offset), expected(offset)) << "offset " << offset;
            ASSERT_EQ(ChunkLineReader(this->file("x.idx")).lineAt(offset), expected(offset)) << "offset " << offset;
        }
        for (FileOffset offset = size - 1; offset >= 0; --offset) // the walks' own direction
            ASSERT_EQ(reader.lineAt(offset), expected(offset)) << "offset " << offset;
        // Offsets at the end and before the start both give an empty line.
        EXPECT_EQ(reader.lineAt(size), "");
        EXPECT_EQ(reader.lineAt(-1), "");
    }
    // A missing file leaves the reader closed, and reading from it gives an empty line.
    EXPECT_FALSE(ChunkLineReader(file("none.idx")).isOpen());
    EXPECT_EQ(ChunkLineReader(file("none.idx")).lineAt(0), "");
}

TEST_F(IndexReaders, AChainThroughALargeIndexReadsTheSameFromBlocksAsFromTheStream)
{
    // AB's lines among those of other symbols, now one after another, now far
    // apart (a day's update adds one line per symbol), over many blocks.
    std::mt19937 random(7);
    std::vector<std::string> lines;
    std::string bytes;
    FileOffset previous = 0, head = 0;
    std::size_t ourEntries = 0;
    int day = 0;
    for (int line = 0; line < 3000; ++line) {
        // The first 600 lines are AB's, one after another; after them, about one line in 40 is.
        const bool ours = line < 600 || random() % 40 == 0;
        std::string text = ours ? "AB," + std::to_string(previous) : "C" + std::to_string(line % 50) + ",0";
        for (int entry = 0, count = 1 + static_cast<int>(random() % 20); entry < count; ++entry, ++day) {
            // Days map to 28-day months and 336-day years, so each day gets its own valid date:
            // day 0 is 19000101, day 28 19000201, day 336 19010101. Each offset is day × 56.
            const int date = (1900 + day / 336) * 10000 + (1 + day / 28 % 12) * 100 + 1 + day % 28;
            dbfile::appendChunkEntry(text, std::to_string(date), day * 56);
            ourEntries += ours ? 1 : 0;
        }
        // The offset is taken before the line is added, so it is where AB's line starts; the next
        // AB line links to it and the last is the head.
        if (ours)
            previous = head = static_cast<FileOffset>(bytes.size());
        bytes += text + "\r\n";
    }
    kestrova::test::writeBytes(file("x.idx"), bytes);
    // At over 200000 bytes, the chain spans many blocks.
    ASSERT_GT(bytes.size(), 200000u);
    platform::TextIfstream stream(file("x.idx"));
    ChunkLineReader reader(file("x.idx"));
    for (const int limit : {100, 100000}) {
        const ChainWalk walk = walkChainEntries(reader, head, "AB", limit);
        EXPECT_TRUE(walk.sound);
        EXPECT_EQ(walk.entries, readChainEntries(stream, head, "AB", limit)) << "limit " << limit;
        // A limit of 100 stops after at least 100 entries; with no real limit every AB entry is
        // found, as all dates differ.
        if (limit == 100)
            EXPECT_GE(walk.entries.size(), 100u);
        else
            EXPECT_EQ(walk.entries.size(), ourEntries);
    }
    EXPECT_TRUE(harness.messageBoxes().empty());

    // A damaged chain reads the same too, and says it was not sound.
    harness.answerMessageBox(IDOK);
    // A start five bytes past the end is damage: nothing sound is read and the box appears.
    EXPECT_FALSE(walkChainEntries(reader, static_cast<FileOffset>(bytes.size()) + 5, "AB", 100).sound);
    expectCorruptionReported();
}

TEST_F(IndexReaders, TrailerIsTheLastLineHoweverLongAndAnEmptyIndexReadsFromItsStart)
{
    // An index made of just the trailer "0,0" has no symbols and an empty directory.
    kestrova::test::writeBytes(file("e.idx"), "0,0\r\n");
    EXPECT_EQ(readIndexTrailer(file("e.idx")), 0);
    EXPECT_TRUE(readIndexSymbols(file("e.idx")).empty());
    EXPECT_TRUE(readIndexDirectory(file("e.idx")).empty());

    // A 200-character first line and 13-digit trailer values, too large for 32 bits, still read
    // back whole.
    std::string big = std::string(200, 'x') + "\r\n1234567890123,9876543210987\r\n";
    kestrova::test::writeBytes(file("big.idx"), big);
    platform::TextIfstream in(file("big.idx"));
    const auto trailer = readIndexTrailer(in);
    EXPECT_EQ(trailer.directory, 1234567890123);
    EXPECT_EQ(trailer.dateList, 9876543210987);
}

TEST_F(IndexReaders, MissingIndexIsReportedBySymbolReaderOnly)
{
    // Only readIndexSymbols shows a box; dates, directory and trailer come back empty or 0
    // silently.
    harness.answerMessageBox(IDOK);
    EXPECT_TRUE(readIndexSymbols(file("none.idx")).empty());
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Can't get idx file.");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "File Error");
    EXPECT_TRUE(readIndexDates(file("none.idx")).empty());
    EXPECT_TRUE(readIndexDirectory(file("none.idx")).empty());
    EXPECT_EQ(readIndexTrailer(file("none.idx")), 0);
}

TEST_F(IndexReaders, ChainsForSymbolsAddToTheCacheOnlyForListedSymbols)
{
    kestrova::test::writeBytes(file("x.idx"), crlf({"AB,0,19960102=0", "AB,0", "19960102", "17,23"}));
    IndexCache cache{{"AB", {{"19950101", 560}}}};
    // ZZ is not in the directory and gets no cache entry; AB's held 19950101 entry stays beside
    // the one read.
    readChainsForSymbols({"AB", "ZZ"}, file("x.idx"), cache, readIndexDirectory(file("x.idx")));
    EXPECT_EQ(cache, (IndexCache{{"AB", {{"19950101", 560}, {"19960102", 0}}}}));
}

TEST(IndexLines, ChunkAndDirectoryLinesReadBackAsWritten)
{
    std::string chunk = dbfile::chunkLineStart("AB", "4200");
    dbfile::appendChunkEntry(chunk, "19960102", 0);
    dbfile::appendChunkEntry(chunk, "960103", 56);
    // Dates are written as given, six digits or eight.
    EXPECT_EQ(chunk, "AB,4200,19960102=0,960103=56");
    // The trailing field without "=" is skipped.
    const auto parsed = dbfile::parseChunkLine(chunk + ",junk");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->symbol, "AB");
    EXPECT_EQ(parsed->previous, 4200);
    EXPECT_EQ(parsed->entries, (std::vector<std::pair<std::string, FileOffset>>{{"19960102", 0}, {"960103", 56}}));
    // "AB" alone has no previous field, so it does not parse.
    EXPECT_FALSE(dbfile::parseChunkLine("AB"));

    // Numbers are read as atol reads them, whatever stands around the digits.
    const auto odd = dbfile::parseChunkLine("AB, 42,1=+56,2=-7,3=12x,4=,5=99999999999999999999");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->previous, 42);
    // As the expectations show, a leading space or plus sign is skipped, digits end at the first
    // non-digit, an empty number is 0 and an overflowing one is the largest FileOffset.
    EXPECT_EQ(odd->entries, (std::vector<std::pair<std::string, FileOffset>>{
                                {"1", 56}, {"2", -7}, {"3", 12}, {"4", 0}, {"5", std::numeric_limits<FileOffset>::max()}}));

    EXPECT_EQ(dbfile::directoryLine("AB", "17"), "AB,17");
    const auto entry = dbfile::parseDirectoryLine("AB,17");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->symbol, "AB");
    EXPECT_EQ(entry->head, "17");
    // A directory line without a comma parses with an empty head; an empty line does not parse.
    EXPECT_EQ(dbfile::parseDirectoryLine("AB")->head, "");
    EXPECT_FALSE(dbfile::parseDirectoryLine(""));
}

TEST(IndexLines, EntriesAddedToAMapAreWrittenOverItOneByOne)
{
    const OffsetMap held{{"19960102", 1}, {"19960104", 2}, {"19960108", 3}};
    // An empty list, dates all held, dates all new, dates out of order and repeated dates;
    // addEntries must match assigning each entry in turn, so for a repeated date the last one
    // wins.
    const DatedOffsets cases[] = {
        {},
        {{"19960102", 10}, {"19960104", 20}, {"19960108", 30}},
        {{"19960101", 10}, {"19960103", 20}, {"19960105", 30}, {"19960109", 40}},
        {{"19960108", 10}, {"19960102", 20}, {"19960103", 30}, {"19960101", 40}},
        {{"19960104", 10}, {"19960104", 20}, {"19960102", 30}, {"19960102", 40}},
    };
    for (const auto& entries : cases) {
        for (const OffsetMap& before : {held, OffsetMap()}) {
            OffsetMap expected = before;
            for (const auto& [date, offset] : entries)
                expected[date] = offset;
            OffsetMap added = before;
            addEntries(entries, added);
            EXPECT_EQ(added, expected) << entries.size() << " entries into " << before.size();
        }
    }
}

namespace {

// A chunk index that another program appends to while it is read: its size
// at the start is that of `text`, but its reading never ends (up to a bound
// far beyond it) in a line without a line end.
class GrowingIndex : public std::streambuf {
public:
    explicit GrowingIndex(std::string text) : text_(std::move(text)) {}
    std::size_t served() const { return served_; }

protected:
    int_type underflow() override
    {
        // Serves the text and then '9's, up to 4096 bytes a call, until kGrownTo; served_ counts
        // every byte handed out.
        if (at_ >= kGrownTo)
            return traits_type::eof();
        const std::size_t length = std::min<std::size_t>(block_.size(), kGrownTo - at_);
        for (std::size_t i = 0; i < length; ++i)
            block_[i] = at_ + i < text_.size() ? text_[at_ + i] : '9';
        setg(block_.data(), block_.data(), block_.data() + length);
        at_ += length;
        served_ += length;
        return traits_type::to_int_type(block_[0]);
    }
    pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode) override
    {
        // The stream position is the bytes served so far less those still unread in the buffer.
        const auto here = static_cast<off_type>(at_) - (egptr() - gptr());
        // A seek from the end counts from the text's size, the index's size at the start.
        const off_type target = dir == std::ios::beg ? off : dir == std::ios::cur ? here + off
                                                                                  : static_cast<off_type>(text_.size()) + off;
        // A zero seek from the current place is how tellg asks for the position; answering without
        // dropping the buffer keeps the unread bytes.
        if (dir == std::ios::cur && off == 0)
            return pos_type(here);
        at_ = static_cast<std::size_t>(target);
        // Any other seek drops the buffer, so the next read refills from the new place.
        setg(nullptr, nullptr, nullptr);
        return pos_type(target);
    }
    pos_type seekpos(pos_type pos, std::ios::openmode which) override
    {
        return seekoff(off_type(pos), std::ios::beg, which);
    }

private:
    static constexpr std::size_t kGrownTo = std::size_t{64} << 20;
    std::string text_;
    std::array<char, 4096> block_{};
    std::size_t at_ = 0;
    std::size_t served_ = 0;
};

} // namespace

TEST(IndexTrailer, IsReadNoFurtherThanTheSizeTheIndexHadWhenItsReadingBegan)
{
    // The directory line starts at 16 and the date list at 21, matching the trailer "16,21".
    const std::string index = "AA,0,19960102=0\nAA,0\n19960102\n16,21\n";
    GrowingIndex growing(index);
    std::istream in(&growing);
    const IndexTrailer trailer = readIndexTrailer(in);
    EXPECT_TRUE(trailer.sound);
    EXPECT_EQ(trailer.directory, 16);
    EXPECT_EQ(trailer.dateList, 21);
    // Reading may go at most one 4096-byte block, the most one underflow serves, past the text.
    EXPECT_LE(growing.served(), index.size() + 4096) << "read on into what was appended";
}
