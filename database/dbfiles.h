#pragma once
// The on-disk layout of a quote database, in one place for its readers and
// writers. A database is the record file X.nxt (56-byte records: a quote line
// right-justified in 54 characters, then CR LF), the chunk index X.idx (chunk
// lines, symbol directory, date list, trailer) and the full index X.fdx
// ("symbol date offset " triples, no line ends). Offsets are raw byte offsets.

#include <algorithm>
#include <charconv>
#include <system_error>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A byte offset in a database file. 64 bits, so files past 2 GiB keep working.
using FileOffset = std::int64_t;
// Date text (yyyymmdd) to record offset, for one symbol.
using OffsetMap = std::map<std::string, FileOffset>;
// The same pairs as a list sorted by date, one entry a date: for a symbol's
// entries that are read once in order, without a map's node for each.
using DatedOffsets = std::vector<std::pair<std::string, FileOffset>>;
// Symbol to its OffsetMap: the record positions a database object has looked up.
using IndexCache = std::map<std::string, OffsetMap>;
// Symbol to the decimal text of the offset of its newest chunk line.
using DirectoryMap = std::map<std::string, std::string>;
// Symbol to the chunk line being built for it (looked up for every record, never walked in order).
using PendingChunks = std::unordered_map<std::string, std::string>;
// Symbol to one record offset per date column (0: no record; 1: the record at 0).
using FullIndex = std::map<std::string, std::vector<FileOffset>>;
// Date text to its column in every FullIndex array.
using DateColumns = std::map<std::string, int>;

namespace dbfile {

constexpr std::size_t kRecordTextWidth = 54;
constexpr FileOffset kRecordSize = 56; // the text and CR LF
// The longest quote line stored: a line of a quote text file that is longer
// is skipped (the last of the record's characters is kept for the century a
// six-digit date gets).
constexpr std::size_t kMaxQuoteLineLength = kRecordTextWidth - 1;
// The longest symbol a record can hold: its text less the date (yyyymmdd),
// the six commas and one character for each of the other five fields. The
// one symbol length wherever a symbol is typed, sent, stored or shown.
constexpr std::size_t kMaxSymbolLength = kRecordTextWidth - 8 - 6 - 5;
// A chunk line is written out when another entry arrives while it holds this many characters.
constexpr std::size_t kChunkLineLimit = 350;
// Chain walks stop once they hold this many entries.
constexpr int kChainEntryLimit = 100000;
// The full index holds the record at offset 0 as 1, since 0 there means "no record".
constexpr FileOffset kFirstRecordMark = 1;

inline FileOffset fullIndexForm(FileOffset offset) { return offset == 0 ? kFirstRecordMark : offset; }
inline FileOffset seekForm(FileOffset offset) { return offset == kFirstRecordMark ? 0 : offset; }
// Whether a file offset (not the in-memory form) can be where a record starts:
// records are never moved, so every one starts at a multiple of the record size.
inline bool isRecordStart(FileOffset offset) { return offset >= 0 && offset % kRecordSize == 0; }
// The same inside a record file of `fileSize` bytes, whose last record may be cut short.
inline bool isRecordStartWithin(FileOffset offset, FileOffset fileSize)
{
    return isRecordStart(offset) && offset < fileSize;
}

// Writes straight to the stream buffer (these run once per record); a short
// write marks the stream bad.
inline void writeRaw(std::ostream& out, const char* data, std::size_t size)
{
    if (out.rdbuf()->sputn(data, static_cast<std::streamsize>(size)) != static_cast<std::streamsize>(size))
        out.setstate(std::ios::badbit);
}

// Fills the 54 text characters of a record: the quote line right-justified
// (the caller keeps it that short), blanks before it.
inline void fillRecordText(char* slot, const std::string& line)
{
    const std::size_t text = std::min(line.size(), kRecordTextWidth);
    std::memset(slot, ' ', kRecordTextWidth - text);
    std::memcpy(slot + kRecordTextWidth - text, line.data(), text);
}

// Writes a quote line as a stored record to a text stream: its text, then the line end.
inline void writeRecord(std::ostream& out, const std::string& line)
{
    char slot[kRecordTextWidth + 1];
    fillRecordText(slot, line);
    slot[kRecordTextWidth] = '\n';
    writeRaw(out, slot, sizeof slot);
}

// The 56 bytes of a stored record as they stand in the file.
inline std::string recordBytes(const std::string& line)
{
    std::string bytes(static_cast<std::size_t>(kRecordSize), '\r');
    fillRecordText(bytes.data(), line);
    bytes.back() = '\n';
    return bytes;
}

// Chunk line: "symbol,PREV" and one ",date=offset" entry per record, PREV
// being the offset in X.idx of the symbol's previous chunk line (0: none).
inline std::string chunkLineStart(const std::string& symbol, const std::string& previous)
{
    return symbol + "," + previous;
}
// Appends one chunk entry, ",date=offset", to a chunk line.
inline void appendChunkEntry(std::string& line, const std::string& date, FileOffset offset)
{
    char number[24];
    const auto end = std::to_chars(number, number + sizeof number, offset).ptr;
    line += ',';
    line += date;
    line += '=';
    line.append(number, end);
}
struct ChunkLine {
    std::string symbol;
    FileOffset previous = 0;
    std::vector<std::pair<std::string, FileOffset>> entries; // date as written, offset; in line order
};
// A chunk line read back; nothing for a line of fewer than two fields. Fields
// without "=" are passed over.
std::optional<ChunkLine> parseChunkLine(const std::string& line);
// The same reading with the entries handed to `take` as views into `line`
// (date as written, offset), in line order, for walks that keep few of them.
using ChunkEntryVisitor = std::function<void(std::string_view date, FileOffset offset)>;
struct ChunkLineStart {
    std::string_view symbol;
    FileOffset previous = 0;
};
std::optional<ChunkLineStart> scanChunkLine(std::string_view line, const ChunkEntryVisitor& take);

// Directory line: "symbol,head", head being the decimal offset of the symbol's newest chunk line.
inline std::string directoryLine(const std::string& symbol, const std::string& head) { return symbol + "," + head; }
struct DirectoryLine {
    std::string symbol;
    std::string head; // empty when the line has no second field
};
// A directory line read back; nothing for an empty line.
std::optional<DirectoryLine> parseDirectoryLine(const std::string& line);

// Writes one full-index triple: "symbol date offset ".
inline void writeFullIndexTriple(std::ostream& out, const std::string& symbol, const std::string& date,
                                 FileOffset offset)
{
    std::string triple;
    triple.reserve(symbol.size() + date.size() + 24);
    triple += symbol;
    triple += ' ';
    triple += date;
    triple += ' ';
    char number[24];
    triple.append(number, std::to_chars(number, number + sizeof number, offset).ptr);
    triple += ' ';
    writeRaw(out, triple.data(), triple.size());
}

// Decimal text to a number in the manner of atol: leading blanks, a sign,
// digits, and no number gives 0.
inline FileOffset parseOffset(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }
// Short plain decimal text, as the stored prices and volumes are: digits with
// at most one point, a minus before them allowed, and at most 15 digits in
// all. Those digits make a whole number that a double holds exactly, and a
// power of ten up to 1e15 is exact too, so their quotient is rounded once,
// to the double nearest the decimal: the value strtod gives.
//
// This reads such text from `text` up to `end` or the first `stop` character
// (not a digit, point or minus), and leaves `text` there: a reader of a whole
// line finds a field's end and its value in one pass. False for other text
// (`text` is then left anywhere).
inline bool scanShortDecimal(const char*& text, const char* end, char stop, double& value)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text != end && *text == '-';
    if (negative)
        ++text;
    // The digits are counted once the text is read: more than 15 wrap the
    // number around, but are refused anyway.
    std::uint64_t digits = 0;
    const char* const first = text;
    const char* point = nullptr;
    for (; text != end; ++text) {
        const auto digit = static_cast<unsigned char>(*text - '0');
        if (digit < 10)
            digits = digits * 10 + digit;
        else if (*text == '.' && !point)
            point = text;
        else if (*text == stop)
            break;
        else
            return false;
    }
    const auto count = (text - first) - (point ? 1 : 0);
    if (count == 0 || count > 15)
        return false;
    const auto decimals = point ? text - point - 1 : 0;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}
// The same for the whole of `text`.
inline bool readShortDecimal(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    const char* at = text.data();
    // A NUL in the text stops the scan short of the end, and so is refused as any other character.
    double read = 0.0;
    if (!scanShortDecimal(at, end, '\0', read) || at != end)
        return false;
    value = read;
    return true;
}

// Decimal text to a double in the manner of strtod/atof. Plain decimal text
// (the stored records' own, blanks before it allowed) is read without strtod:
// short text by readShortDecimal, longer text with from_chars, which rounds
// as strtod does; anything else goes to strtod, which needs its end marked.
inline double parseNumber(std::string_view text)
{
    // A stored field starts with its digits: the blanks are looked for only when it does not.
    const bool bare = !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '-');
    const std::size_t start = bare ? 0 : text.find_first_not_of(" \t\n\v\f\r");
    if (start != std::string_view::npos) {
        double value = 0.0;
        if (readShortDecimal(text.substr(start), value))
            return value;
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(text.data() + start, last, value, std::chars_format::fixed);
        if (error == std::errc() && end == last)
            return value;
    }
    return std::strtod(std::string(text).c_str(), nullptr);
}
inline FileOffset parseOffset(std::string_view text)
{
    // The digits alone, as stored dates are, need no copy for strtoll.
    FileOffset value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error == std::errc() && end == last && !text.empty() && text.front() != '-')
        return value;
    return parseOffset(std::string(text));
}

// Paths. X.nxt names the database; the other files replace its last four characters.
std::string replaceLastFour(const std::string& nxtPath, const std::string& extension);
inline std::string indexPath(const std::string& nxtPath) { return replaceLastFour(nxtPath, ".idx"); }
inline std::string fullIndexPath(const std::string& nxtPath) { return replaceLastFour(nxtPath, ".fdx"); }
inline std::string tempIndexPath(const std::string& nxtPath) { return replaceLastFour(nxtPath, ".tmp"); }
// The chunk index beside a full index: the first ".fdx" becomes ".idx".
std::string indexPathOfFullIndex(const std::string& fdxPath);
// The path without the extension of its file name (folders may hold dots).
std::string stem(const std::string& path);
// The symbol list: the record file with the extension of its name replaced by ".sym".
inline std::string symbolListPath(const std::string& nxtPath) { return stem(nxtPath) + ".sym"; }
// The folder part of a path including its last "/", or "" for a bare name.
std::string folderOf(const std::string& path);

} // namespace dbfile
