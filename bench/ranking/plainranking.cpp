#include "bench/ranking/plainranking.h"

#include "database/indexreaders.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct dateOffset {
    long date;
    FileOffset offset;
};

// The line at `offset`, read with one pread of a buffer that holds any chunk line.
std::string_view lineAt(int fd, FileOffset offset, std::vector<char>& buffer)
{
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), offset);
    const std::string_view bytes(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
    std::string_view line = bytes.substr(0, bytes.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// Every ",date=offset" entry of the symbol's chain, newest line first.
std::vector<dateOffset> chainEntries(int fd, FileOffset start)
{
    std::vector<dateOffset> entries;
    std::vector<char> buffer(4096);
    for (FileOffset current = start;;) {
        const std::string_view line = lineAt(fd, current, buffer);
        const char* p = line.data();
        const char* end = p + line.size();
        p = std::find(p, end, ',') + 1;
        const FileOffset previous = std::strtoll(p, nullptr, 10);
        for (p = std::find(p, end, ','); p < end; p = std::find(p + 1, end, ',')) {
            char* after = nullptr;
            const long day = std::strtol(p + 1, &after, 10);
            if (after < end && *after == '=')
                entries.push_back({day, std::strtoll(after + 1, nullptr, 10)});
        }
        if (current == 0 || previous == 0)
            return entries;
        current = previous;
    }
}

// The newest `bars` offsets (of the entries of each date, the one of the
// oldest line), oldest first; empty when the newest is not on `date`.
std::vector<FileOffset> newestOffsets(std::vector<dateOffset> entries, long date, int bars)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const dateOffset& a, const dateOffset& b) { return a.date < b.date; });
    std::vector<FileOffset> newest;
    for (auto e = entries.rbegin(); e != entries.rend() && static_cast<int>(newest.size()) < bars; ++e)
        if (newest.empty() || e->date != (e - 1)->date)
            newest.push_back(e->offset);
    if (entries.empty() || entries.back().date != date || static_cast<int>(newest.size()) < bars)
        return {};
    std::reverse(newest.begin(), newest.end());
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
    std::reverse(newest.begin(), newest.end());
    return newest;
}

// The close of the record at `offset`: its sixth comma-separated field.
double closeAt(int fd, FileOffset offset)
{
    char record[dbfile::kRecordSize + 1] = {};
    if (::pread(fd, record, dbfile::kRecordSize, offset) != dbfile::kRecordSize)
        return NAN;
    const char* p = record;
    for (int field = 0; field < 5 && p; ++field)
        p = std::strchr(p, ',') ? std::strchr(p, ',') + 1 : nullptr;
    return p ? std::strtod(p, nullptr) : NAN;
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
        const long day = std::strtol(date.c_str(), nullptr, 10);
        std::vector<double> closes(static_cast<std::size_t>(bars));
        for (const auto& [symbol, head] : readIndexDirectory(dbfile::indexPath(nxtPath))) {
            const std::vector<FileOffset> offsets =
                fullIndex ? fullIndexOffsets(*fullIndex, symbol, date, bars)
                          : newestOffsets(chainEntries(index, dbfile::parseOffset(head)), day, bars);
            if (offsets.empty())
                continue;
            for (std::size_t i = 0; i < offsets.size(); ++i)
                closes[i] = closeAt(records, offsets[i]);
            values[symbol] = relativeStrength(closes, period);
        }
    }
    for (const int fd : {index, records})
        if (fd >= 0)
            ::close(fd);
    return values;
}
