#include "database/indexreaders.h"

#include "database/chunklinereader.h"
#include "database/splitfields.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

void reportCorruptedIndex()
{
    MessageBox(nullptr, "Corrupted index -- please rebuild.", "Kestrova Error", MB_OK | MB_ICONWARNING);
}

FileOffset streamSize(std::istream& in)
{
    in.clear();
    in.seekg(0, std::ios::end);
    const auto size = static_cast<FileOffset>(in.tellg());
    in.clear();
    return size < 0 ? 0 : size;
}

namespace {

bool isDecimal(const std::string& text)
{
    return !text.empty() && text.size() <= 18 && text.find_first_not_of("0123456789") == std::string::npos;
}

enum class Span { whole, firstLine };

// The text of the bytes [from, to) of an open chunk index, read no further:
// another program may append to the file while it is read (for `firstLine`,
// up to the first line end, which is not kept). A line end read as "\n" may
// have been two bytes (CR LF), so where it ended is asked of the stream;
// every other character is one byte.
std::string readSpan(std::istream& index, FileOffset from, FileOffset to, Span span = Span::whole)
{
    std::string text;
    index.clear();
    index.seekg(from);
    std::streambuf* bytes = index.rdbuf();
    for (FileOffset at = from; at < to && index;) {
        const auto ch = bytes->sbumpc();
        if (ch == std::char_traits<char>::eof() || (ch == '\n' && span == Span::firstLine))
            break;
        text.push_back(static_cast<char>(ch));
        at = ch == '\n' ? static_cast<FileOffset>(index.tellg()) : at + 1;
    }
    index.clear();
    return text;
}

// Reads the lines of one section, [from, to), of an open chunk index, as
// readLineOrLast gives them: white space before a line (empty lines
// included) skipped.
void forEachSectionLine(std::istream& index, FileOffset from, FileOffset to,
                        const std::function<void(const std::string&)>& action)
{
    const std::string text = readSpan(index, from, to);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::size_t first = text.find_first_not_of(" \t\r\v\f", start);
        if (first < end)
            action(text.substr(first, end - first));
        start = end + 1;
    }
}

// The lines of an open stream, read no further than the size it had when
// the first was asked for.
class StreamChunkLines : public ChunkLines {
public:
    explicit StreamChunkLines(std::istream& index) : index_(index) {}
    FileOffset size() override
    {
        if (size_ < 0)
            size_ = streamSize(index_);
        return size_;
    }
    std::string_view lineAt(FileOffset offset) override
    {
        line_ = readSpan(index_, offset, size(), Span::firstLine);
        return line_;
    }

private:
    std::istream& index_;
    FileOffset size_ = -1;
    std::string line_;
};

// The trailer of an open chunk index of `size` bytes, the size it had when
// its reading began.
IndexTrailer readIndexTrailer(std::istream& index, FileOffset size)
{
    std::string tail;
    for (FileOffset window = 64;; window *= 4) {
        const FileOffset from = window < size ? size - window : 0;
        tail = readSpan(index, from, size);
        while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
            tail.pop_back();
        const auto lineStart = tail.rfind('\n');
        if (lineStart != std::string::npos || from == 0) {
            if (lineStart != std::string::npos)
                tail.erase(0, lineStart + 1);
            break;
        }
    }
    const auto fields = splitFields(tail, ",");
    IndexTrailer trailer;
    if (!fields.empty())
        trailer.directory = dbfile::parseOffset(fields[0]);
    if (fields.size() > 1)
        trailer.dateList = dbfile::parseOffset(fields[1]);
    trailer.sound = fields.size() == 2 && isDecimal(fields[0]) && isDecimal(fields[1]) &&
                    trailer.directory <= trailer.dateList && trailer.dateList <= size;
    return trailer;
}

} // namespace

IndexTrailer readIndexTrailer(std::istream& index) { return readIndexTrailer(index, streamSize(index)); }

FileOffset readIndexTrailer(const std::string& indexPath)
{
    platform::TextIfstream index(indexPath);
    return index.is_open() ? readIndexTrailer(index).directory : 0;
}

std::set<std::string> readIndexSymbols(const std::string& indexPath)
{
    std::set<std::string> symbols;
    platform::TextIfstream index(indexPath);
    if (!index.is_open()) {
        MessageBox(nullptr, "Can't get idx file.", "File Error", MB_OK | MB_ICONWARNING);
        return symbols;
    }
    const FileOffset size = streamSize(index);
    const auto trailer = readIndexTrailer(index, size);
    forEachSectionLine(index, trailer.directory, std::min(trailer.dateList, size), [&](const std::string& line) {
        if (auto entry = dbfile::parseDirectoryLine(line))
            symbols.insert(std::move(entry->symbol));
    });
    return symbols;
}

bool isValidIndexDate(std::string_view date)
{
    if (date.size() < 6)
        return false;
    return date.compare(4, 2, "13") < 0 && date.compare(0, 4, "2100") < 0 && date.compare(6, 2, "32") < 0;
}

std::set<std::string> readIndexDates(const std::string& indexPath)
{
    std::set<std::string> dates;
    platform::TextIfstream index(indexPath);
    if (!index.is_open())
        return dates;
    const FileOffset size = streamSize(index);
    const auto trailer = readIndexTrailer(index, size);
    forEachSectionLine(index, trailer.dateList, size, [&](std::string line) {
        if (line.find(',') != std::string::npos)
            return; // the trailer
        expandYear(line);
        if (isValidIndexDate(line))
            dates.insert(std::move(line));
    });
    return dates;
}

DirectoryMap readIndexDirectory(const std::string& indexPath)
{
    DirectoryMap directory;
    platform::TextIfstream index(indexPath);
    if (!index.is_open())
        return directory;
    const FileOffset size = streamSize(index);
    const auto trailer = readIndexTrailer(index, size);
    forEachSectionLine(index, trailer.directory, std::min(trailer.dateList, size), [&](const std::string& line) {
        if (auto entry = dbfile::parseDirectoryLine(line))
            directory[std::move(entry->symbol)] = std::move(entry->head);
    });
    return directory;
}

bool walkChunkChain(std::istream& index, FileOffset start, const std::string& symbol, const ChainVisitor& take,
                    const std::function<bool()>& enough)
{
    StreamChunkLines lines(index);
    return walkChunkChain(lines, start, symbol, take, enough);
}

bool walkChunkChain(ChunkLines& index, FileOffset start, const std::string& symbol, const ChainVisitor& take,
                    const std::function<bool()>& enough, ChainDamage damage)
{
    ChainCursor walk(start, symbol, damage);
    const FileOffset size = walk.done() ? 0 : index.size();
    while (!walk.done()) {
        walk.step(index, size, take);
        if (!walk.done() && enough())
            walk.stop();
    }
    return walk.sound();
}

ChainCursor::ChainCursor(FileOffset start, std::string symbol, ChainDamage damage)
    : symbol_(std::move(symbol)), current_(start), damage_(damage), done_(start < 0)
{
}

bool ChainCursor::firstVisit(FileOffset offset)
{
    if (visitedSet_.empty()) {
        if (visited_.empty() || offset < visited_.back()) {
            visited_.push_back(offset);
            return true;
        }
        visitedSet_.insert(visited_.begin(), visited_.end());
        visited_.clear();
    }
    return visitedSet_.insert(offset).second;
}

void ChainCursor::step(ChunkLines& index, FileOffset size, const ChainVisitor& take)
{
    if (done_)
        return;
    const auto corrupted = [this] {
        if (damage_ == ChainDamage::tell)
            reportCorruptedIndex();
        sound_ = false;
        done_ = true;
    };
    if (current_ < 0 || current_ >= size || !firstVisit(current_)) {
        corrupted();
        return;
    }
    std::string_view line = index.lineAt(current_);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1); // a copy read as bytes keeps its CR LF
    // The entries count only once the line is known to be the symbol's.
    entries_.clear();
    const auto chunk = dbfile::scanChunkLine(
        line, [&](std::string_view date, FileOffset offset) { entries_.emplace_back(date, offset); });
    if (!chunk || chunk->symbol != symbol_) {
        if (current_ == 0)
            done_ = true; // the file's first line belongs to another symbol
        else
            corrupted();
        return;
    }
    for (const auto& [date, offset] : entries_) {
        if (date.size() >= 8) {
            if (isValidIndexDate(date))
                take(date, offset);
            continue;
        }
        std::string wide(date);
        expandYear(wide);
        if (isValidIndexDate(wide))
            take(wide, offset);
    }
    if (current_ == 0)
        done_ = true;
    else
        current_ = chunk->previous;
}

namespace {

// The entries of one chain walk, gathered in walk order and put in date order
// at the end: a map filled entry by entry would compare dates for every one.
class ChainEntries {
public:
    // `held`: what the map the walk adds to holds already (its dates count
    // towards the limit).
    ChainEntries(const OffsetMap& held, int limit) : held_(held), limit_(static_cast<std::size_t>(std::max(limit, 0)))
    {
    }

    void take(std::string_view date, FileOffset offset) { walked_.emplace_back(date, offset); }

    // At the end of each chunk line: whether the map would now hold `limit`
    // dates. The new dates are counted only once there could be that many.
    bool endLine()
    {
        lineEnds_.push_back(walked_.size());
        if (held_.size() + walked_.size() < limit_)
            return false;
        for (; counted_ < walked_.size(); ++counted_)
            if (held_.count(walked_[counted_].first) == 0)
                newDates_.insert(walked_[counted_].first);
        return held_.size() + newDates_.size() >= limit_;
    }

    // One entry a date, by date; of several entries of a date, the last one
    // walked. The lines of a chain run from the newest back, each in date
    // order, so read from the last line to the first they are mostly in
    // order already.
    DatedOffsets byDate() &&
    {
        DatedOffsets entries;
        entries.reserve(walked_.size());
        std::size_t end = walked_.size();
        for (auto lineEnd = lineEnds_.rbegin();; ++lineEnd) {
            const std::size_t begin = lineEnd == lineEnds_.rend() ? 0 : *lineEnd;
            for (std::size_t i = begin; i < end; ++i) {
                if (!entries.empty() && !(entries.back().first < walked_[i].first))
                    return std::move(*this).sortedByDate();
                entries.push_back(walked_[i]);
            }
            if (lineEnd == lineEnds_.rend())
                return entries;
            end = begin;
        }
    }

private:
    DatedOffsets sortedByDate() &&
    {
        std::stable_sort(walked_.begin(), walked_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        DatedOffsets entries;
        entries.reserve(walked_.size());
        for (auto& entry : walked_) {
            if (!entries.empty() && entries.back().first == entry.first)
                entries.back() = std::move(entry);
            else
                entries.push_back(std::move(entry));
        }
        return entries;
    }

    const OffsetMap& held_;
    const std::size_t limit_;
    DatedOffsets walked_;
    std::vector<std::size_t> lineEnds_;
    std::size_t counted_ = 0;
    std::unordered_set<std::string> newDates_;
};

ChainWalk walkByDate(ChunkLines& index, FileOffset start, const OffsetMap& held, const std::string& symbol,
                     int limit, ChainDamage damage = ChainDamage::tell)
{
    ChainEntries entries(held, limit);
    const bool sound = walkChunkChain(
        index, start, symbol, [&](std::string_view date, FileOffset offset) { entries.take(date, offset); },
        [&] { return entries.endLine(); }, damage);
    return {std::move(entries).byDate(), sound};
}

void addChainEntries(ChunkLines& index, FileOffset start, OffsetMap& out, const std::string& symbol, int limit)
{
    addEntries(walkByDate(index, start, out, symbol, limit).entries, out);
}

} // namespace

void addEntries(const DatedOffsets& entries, OffsetMap& out)
{
    // In date order, each entry is found at or a little after where the one
    // before it went: a walk along the map finds it with one comparison where
    // the map holds it already (a symbol loaded again), without a search.
    auto at = out.begin();
    for (const auto& [date, offset] : entries) {
        int order = 1;
        while (at != out.end() && (order = at->first.compare(date)) < 0)
            ++at;
        if (order == 0)
            (at++)->second = offset;
        else
            at = std::next(out.insert_or_assign(at, date, offset)); // also right for an entry out of order
    }
}

void readChunkChain(std::istream& index, FileOffset start, OffsetMap& out, const std::string& symbol, int limit)
{
    StreamChunkLines lines(index);
    addChainEntries(lines, start, out, symbol, limit);
}

DatedOffsets readChainEntries(std::istream& index, FileOffset start, const std::string& symbol, int limit)
{
    return walkChainEntries(index, start, symbol, limit).entries;
}

ChainWalk walkChainEntries(ChunkLines& index, FileOffset start, const std::string& symbol, int limit,
                           ChainDamage damage)
{
    return walkByDate(index, start, OffsetMap(), symbol, limit, damage);
}

ChainWalk walkChainEntries(std::istream& index, FileOffset start, const std::string& symbol, int limit,
                           ChainDamage damage)
{
    StreamChunkLines lines(index);
    return walkChainEntries(lines, start, symbol, limit, damage);
}

void readChainsForSymbols(const std::set<std::string>& symbols, const std::string& indexPath, IndexCache& cache,
                          const DirectoryMap& directory)
{
    ChunkLineReader index(indexPath);
    for (const auto& symbol : symbols) {
        const FileOffset start = chainStart(directory, symbol);
        if (start < 0)
            continue;
        addChainEntries(index, start, cache[symbol], symbol, dbfile::kChainEntryLimit);
    }
}

FileOffset chainStart(const DirectoryMap& directory, const std::string& symbol)
{
    const auto entry = directory.find(symbol);
    return entry == directory.end() ? -1 : dbfile::parseOffset(entry->second);
}
