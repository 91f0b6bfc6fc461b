#include "database/chainentrycheck.h"

#include "database/chunklinereader.h"
#include "database/indexreaders.h"
#include "database/recordreader.h"
#include "database/records.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The full index's date columns by the date's value: a chain entry's date is
// looked up without making a string of it.
class ColumnsByDate {
public:
    explicit ColumnsByDate(const DateColumns& columns)
    {
        columns_.reserve(columns.size());
        for (const auto& [date, column] : columns)
            columns_.emplace_back(dbfile::parseOffset(date), column);
        std::sort(columns_.begin(), columns_.end());
    }
    // The column of `date`, or -1.
    int find(std::string_view date) const
    {
        const FileOffset value = dbfile::parseOffset(date);
        const auto found = std::lower_bound(columns_.begin(), columns_.end(), std::make_pair(value, -1));
        return found != columns_.end() && found->first == value ? found->second : -1;
    }

private:
    std::vector<std::pair<FileOffset, int>> columns_;
};

// An entry the full index does not vouch for, whose record is read.
struct Unvouched {
    FileOffset position;
    std::size_t walk;
    std::string date;
};

} // namespace

bool chainsLeadToOwnRecords(const std::string& idxPath, const std::string& recordPath, const DirectoryMap& directory,
                            const std::set<std::string>& symbols, FileOffset recordsEnd, const FullIndex& fullIndex,
                            const DateColumns& dateColumns)
{
    ChunkLineReader index(idxPath);
    if (!index.isOpen())
        return false;
    std::vector<ChainCursor> walks;
    std::vector<const std::vector<FileOffset>*> arrays;
    walks.reserve(symbols.size());
    arrays.reserve(symbols.size());
    for (const std::string& symbol : symbols) {
        walks.emplace_back(chainStart(directory, symbol), symbol, ChainDamage::note);
        const auto array = fullIndex.find(symbol);
        arrays.push_back(array == fullIndex.end() ? nullptr : &array->second);
    }
    const ColumnsByDate columns(dateColumns);
    std::vector<Unvouched> unvouched;
    bool damaged = false;
    walkChainsTogether(index, walks, [&](std::size_t walk, std::string_view date, FileOffset offset) {
        if (damaged)
            return;
        const FileOffset position = dbfile::seekForm(offset);
        if (!dbfile::isRecordStartWithin(position, recordsEnd)) {
            damaged = true;
            for (ChainCursor& each : walks)
                each.stop();
            return;
        }
        const std::vector<FileOffset>* array = arrays[walk];
        const int column = columns.find(date);
        const bool vouched = array && column >= 0 && static_cast<std::size_t>(column) < array->size() &&
                             (*array)[static_cast<std::size_t>(column)] == dbfile::fullIndexForm(position);
        if (!vouched)
            unvouched.push_back({position, walk, std::string(date)});
    });
    if (damaged || !std::all_of(walks.begin(), walks.end(), [](const ChainCursor& walk) { return walk.sound(); }))
        return false;
    if (unvouched.empty())
        return true;
    std::sort(unvouched.begin(), unvouched.end(),
              [](const Unvouched& a, const Unvouched& b) { return a.position < b.position; });
    RecordReader records(recordPath);
    return std::all_of(unvouched.begin(), unvouched.end(), [&](const Unvouched& entry) {
        return isRecordLineOf(records.lineAt(entry.position), walks[entry.walk].symbol(), entry.date);
    });
}
