#include "bench/ranking/plainranking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct dateOffset {
    long date;
    FileOffset offset;
};

struct symbolRecords {
    std::string symbol;
    std::vector<FileOffset> offsets; // the newest `bars`, oldest first
};

// Bytes [from, to) of the file, read with one pread (looped only where the
// system hands out less).
std::string readRange(int fd, FileOffset from, FileOffset to)
{
    std::string bytes(static_cast<std::size_t>(std::max<FileOffset>(0, to - from)), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, from + static_cast<FileOffset>(got));
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

FileOffset fileSize(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? static_cast<FileOffset>(status.st_size) : 0;
}

// The line starting at `at` in `bytes`, without its CR LF.
std::string_view lineAt(std::string_view bytes, std::size_t at)
{
    if (at >= bytes.size())
        return {};
    std::string_view line = bytes.substr(at);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// The trailer "A,B": where the directory and the date list start.
std::pair<FileOffset, FileOffset> trailer(int fd, FileOffset size)
{
    std::string tail = readRange(fd, std::max<FileOffset>(0, size - 64), size);
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r'))
        tail.pop_back();
    const char* line = tail.c_str() + (tail.rfind('\n') == std::string::npos ? 0 : tail.rfind('\n') + 1);
    char* comma = nullptr;
    const FileOffset directory = std::strtoll(line, &comma, 10);
    return {directory, *comma == ',' ? std::strtoll(comma + 1, nullptr, 10) : directory};
}

// Every ",date=offset" entry of the chain at `head`, in walk order: the
// newest line first, each line's entries as written.
void chainEntries(std::string_view index, FileOffset head, std::vector<dateOffset>& entries,
                  std::vector<std::string_view>& lines)
{
    lines.clear();
    for (FileOffset current = head;;) {
        const std::string_view line = lineAt(index, static_cast<std::size_t>(current));
        lines.push_back(line);
        const char* p = std::find(line.data(), line.data() + line.size(), ',');
        const FileOffset previous = std::strtoll(p + 1, nullptr, 10);
        if (current == 0 || previous == 0)
            break;
        current = previous;
    }
    // Oldest line first: a database appended day by day then reads in date order.
    entries.clear();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const char* end = line->data() + line->size();
        const char* p = std::find(line->data(), end, ',');
        for (p = std::find(p + 1, end, ','); p < end; p = std::find(p + 1, end, ',')) {
            char* after = nullptr;
            const long day = std::strtol(p + 1, &after, 10);
            if (after < end && *after == '=')
                entries.push_back({day, std::strtoll(after + 1, nullptr, 10)});
        }
    }
}

// The newest `bars` offsets (of several entries of a date, the one of the
// oldest line), oldest first; empty when the newest is not on `date`.
std::vector<FileOffset> newestOffsets(std::vector<dateOffset>& entries, long date, int bars)
{
    const bool ascending = std::adjacent_find(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                               return a.date >= b.date;
                           }) == entries.end();
    if (!ascending) {
        // Lines not in date order: put in order, the oldest line's entry kept for a date.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const dateOffset& a, const dateOffset& b) { return a.date < b.date; });
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [](const dateOffset& a, const dateOffset& b) { return a.date == b.date; }),
                      entries.end());
    }
    if (entries.empty() || entries.back().date != date || static_cast<int>(entries.size()) < bars)
        return {};
    std::vector<FileOffset> newest;
    for (auto e = entries.end() - bars; e != entries.end(); ++e)
        newest.push_back(e->offset);
    return newest;
}

std::vector<FileOffset> fullIndexOffsets(const plainFullIndex& index, const std::string& symbol,
                                         const std::string& date, int bars)
{
    const auto array = index.table.find(symbol);
    const auto column = index.columns.find(date);
    if (array == index.table.end() || column == index.columns.end())
        return {};
    const auto at = [&](int c) { return static_cast<std::size_t>(c) < array->second.size() ? array->second[c] : 0; };
    if (at(column->second) == 0)
        return {};
    std::vector<FileOffset> newest;
    for (auto c = index.columns.rbegin(); c != index.columns.rend() && static_cast<int>(newest.size()) < bars; ++c)
        if (const FileOffset offset = at(c->second); offset != 0)
            newest.push_back(dbfile::seekForm(offset));
    if (static_cast<int>(newest.size()) < bars)
        return {};
    std::reverse(newest.begin(), newest.end());
    return newest;
}

// Each indexed symbol's newest `bars` record offsets, from one read of X.idx.
std::vector<symbolRecords> newestRecords(int index, const plainFullIndex* fullIndex, const std::string& date,
                                         int bars)
{
    const auto [directory, dateList] = trailer(index, fileSize(index));
    // With a full index only the directory is read; without, the chunk lines too.
    const FileOffset from = fullIndex ? directory : 0;
    const std::string bytes = readRange(index, from, dateList);
    const std::string_view text(bytes);
    const long day = std::strtol(date.c_str(), nullptr, 10);
    std::vector<symbolRecords> found;
    std::vector<dateOffset> entries;
    std::vector<std::string_view> lines;
    for (auto at = static_cast<std::size_t>(directory - from); at < text.size();) {
        const std::string_view line = lineAt(text, at);
        at = text.find('\n', at);
        at = at == std::string_view::npos ? text.size() : at + 1;
        const auto comma = line.find(',');
        if (comma == std::string_view::npos)
            continue;
        std::string symbol(line.substr(0, comma));
        const FileOffset head = std::strtoll(line.data() + comma + 1, nullptr, 10);
        std::vector<FileOffset> offsets;
        if (fullIndex) {
            offsets = fullIndexOffsets(*fullIndex, symbol, date, bars);
        } else {
            chainEntries(text, head, entries, lines);
            offsets = newestOffsets(entries, day, bars);
        }
        if (!offsets.empty())
            found.push_back({std::move(symbol), std::move(offsets)});
    }
    return found;
}

// The close of the record text starting at `record`: its sixth
// comma-separated field, when its volume, the seventh, is at least 1 (as a
// record must have to be loaded); else not a number.
double closeOf(const char* record)
{
    const char* const end = record + dbfile::kRecordSize;
    const char* fields[7] = {record};
    for (int field = 1; field < 7; ++field) {
        const auto* comma = static_cast<const char*>(std::memchr(fields[field - 1], ',', end - fields[field - 1]));
        if (!comma)
            return NAN;
        fields[field] = comma + 1;
    }
    return std::strtod(fields[6], nullptr) >= 1.0 ? std::strtod(fields[5], nullptr) : NAN;
}

// Wilder's RSI of the closes, its last value.
double relativeStrength(const std::vector<double>& closes, int period)
{
    double up = 0.0, down = 0.0, index = 0.0;
    for (std::size_t t = 1; t < closes.size(); ++t) {
        const double change = closes[t] - closes[t - 1];
        const double size = std::fabs(change);
        if (static_cast<int>(t) <= period) {
            (change > 0 ? up : down) += size / period;
            continue;
        }
        up = ((change > 0 ? size : 0.0) + (period - 1) * up) / period;
        down = ((change > 0 ? 0.0 : size) + (period - 1) * down) / period;
        index = down == 0.0 ? 100.0 : 100.0 - 100.0 / (up / down + 1.0);
    }
    return index;
}

} // namespace

std::map<std::string, double> plainRanking(const std::string& nxtPath, const plainFullIndex* fullIndex,
                                           const std::string& date, int bars, int period)
{
    std::map<std::string, double> values;
    const int index = ::open(dbfile::indexPath(nxtPath).c_str(), O_RDONLY | O_CLOEXEC);
    const int records = ::open(nxtPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (index >= 0 && records >= 0) {
        const std::vector<symbolRecords> found = newestRecords(index, fullIndex, date, bars);
        FileOffset first = -1, end = 0;
        for (const symbolRecords& symbol : found) {
            const auto [low, high] = std::minmax_element(symbol.offsets.begin(), symbol.offsets.end());
            first = first < 0 ? *low : std::min(first, *low);
            end = std::max(end, *high + dbfile::kRecordSize);
        }
        const std::string stretch = readRange(records, std::max<FileOffset>(first, 0), end);
        std::vector<double> closes(static_cast<std::size_t>(bars));
        for (const symbolRecords& symbol : found) {
            for (std::size_t i = 0; i < symbol.offsets.size(); ++i) {
                const auto at = static_cast<std::size_t>(symbol.offsets[i] - first);
                closes[i] = at + dbfile::kRecordSize <= stretch.size() ? closeOf(stretch.data() + at) : NAN;
            }
            values[symbol.symbol] = relativeStrength(closes, period);
        }
    }
    for (const int fd : {index, records})
        if (fd >= 0)
            ::close(fd);
    return values;
}
