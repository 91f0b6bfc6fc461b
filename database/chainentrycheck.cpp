#include "database/chainentrycheck.h"

#include "database/chunklinereader.h"
#include "database/indexreaders.h"
#include "database/recordreader.h"
#include "database/records.h"

#include <algorithm>
#include <filesystem>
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
    const std::string* symbol;
    std::string date;
};

} // namespace

bool newestChainLinesLeadToOwnRecords(const std::string& idxPath, const std::string& recordPath,
                                      const DirectoryMap& directory, FileOffset recordsEnd,
                                      const FullIndex& fullIndex, const DateColumns& dateColumns)
{
    ChunkLineReader index(idxPath);
    if (!index.isOpen())
        return false;
    // Newest first, so that the reads run down the file in large blocks, as
    // the chunk line reader reads for chain walks.
    std::vector<std::pair<FileOffset, const std::string*>> heads;
    heads.reserve(directory.size());
    for (const auto& entry : directory)
        heads.emplace_back(chainStart(directory, entry.first), &entry.first);
    std::sort(heads.begin(), heads.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const ColumnsByDate columns(dateColumns);
    std::vector<Unvouched> unvouched;
    for (const auto& [start, symbol] : heads) {
        const auto array = fullIndex.find(*symbol);
        bool inFile = true;
        ChainCursor line(start, *symbol, ChainDamage::note);
        line.step(index, index.size(), [&](std::string_view date, FileOffset offset) {
            const FileOffset position = dbfile::seekForm(offset);
            inFile = inFile && dbfile::isRecordStartWithin(position, recordsEnd);
            const int column = columns.find(date);
            const bool vouched = array != fullIndex.end() && column >= 0 &&
                                 static_cast<std::size_t>(column) < array->second.size() &&
                                 array->second[static_cast<std::size_t>(column)] == dbfile::fullIndexForm(position);
            if (!vouched)
                unvouched.push_back({position, symbol, std::string(date)});
        });
        if (!line.sound() || !inFile)
            return false;
    }
    std::sort(unvouched.begin(), unvouched.end(),
              [](const Unvouched& a, const Unvouched& b) { return a.position < b.position; });
    RecordReader records(recordPath);
    // A last record the file lost part of is no wrong entry: what is left of
    // it cannot say whose it was, and the update appends after it on a line
    // of its own.
    return std::all_of(unvouched.begin(), unvouched.end(), [&](const Unvouched& entry) {
        return entry.position + dbfile::kRecordSize > recordsEnd ||
               isRecordLineOf(records.lineAt(entry.position), *entry.symbol, entry.date);
    });
}

bool newestChainLinesLeadToOwnRecords(const std::string& nxtPath)
{
    const std::string idxPath = dbfile::indexPath(nxtPath);
    std::error_code missing;
    if (!std::filesystem::exists(idxPath, missing))
        return true; // no index to judge: the command says it is missing in its own words
    const auto size = std::filesystem::file_size(nxtPath, missing);
    return newestChainLinesLeadToOwnRecords(idxPath, nxtPath, readIndexDirectory(idxPath),
                                            missing ? 0 : static_cast<FileOffset>(size), {}, {});
}
