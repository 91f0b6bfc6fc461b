#include "database/fullindex.h"

#include "database/dbio.h"
#include "database/indexreaders.h"
#include "database/journal.h"
#include "database/progress.h"
#include "database/textsink.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"

#include <filesystem>
#include <vector>

namespace {

// Which records of the record file the triples name. Every record gets a
// triple when it is written, so a full index that names a place where no
// record starts, or leaves a record out, is cut or damaged: an update through
// it would write over other records or store a second copy of a quote.
class RecordCoverage {
public:
    explicit RecordCoverage(FileOffset recordFileSize)
        : size_(recordFileSize),
          named_(static_cast<std::size_t>((recordFileSize + dbfile::kRecordSize - 1) / dbfile::kRecordSize))
    {
    }
    // False when `offset` is not a record's start in the record file.
    bool name(FileOffset offset)
    {
        if (!dbfile::isRecordStartWithin(offset, size_))
            return false;
        auto slot = named_[static_cast<std::size_t>(offset / dbfile::kRecordSize)];
        if (!slot) {
            slot = true;
            ++count_;
        }
        return true;
    }
    bool complete() const { return count_ == named_.size(); }

private:
    FileOffset size_;
    std::vector<bool> named_;
    std::size_t count_ = 0;
};

FileOffset fileSizeOrZero(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<FileOffset>(size);
}

} // namespace

void readFullIndex(const std::string& fdxPath, const std::string& recordPath, TWaitWin* wait, FullIndex& table,
                   DateColumns& columns)
{
    std::error_code error;
    if (!std::filesystem::exists(fdxPath, error)) {
        MessageBox(nullptr, "Could not read file.", "File Error", MB_OK | MB_ICONWARNING);
        return;
    }
    platform::TextIfstream in(fdxPath);
    const std::string idxPath = dbfile::indexPathOfFullIndex(fdxPath);
    const auto symbols = readIndexSymbols(idxPath);
    const auto dates = readIndexDates(idxPath);

    table.clear();
    // Room for new dates, so the next updates grow the arrays without moving them.
    const std::size_t room = dates.size() + dates.size() / 4 + 32;
    for (const auto& symbol : symbols) {
        auto& array = table[symbol];
        array.reserve(room);
        array.assign(dates.size(), 0);
    }
    columns.clear();
    int column = 0;
    for (const auto& date : dates)
        columns[date] = column++;

    // A cut or overwritten file: records it lost would be appended anew by
    // updates, so the database is better used through its chunk index.
    const auto damaged = [&table] {
        MessageBox(nullptr, "The full index file is damaged; the database is used without it.", "File Error",
                   MB_OK | MB_ICONWARNING);
        table.clear();
    };
    RecordCoverage coverage(fileSizeOrZero(recordPath));
    ReadProgress progress(wait, in, 1000);
    PumpPacer pacer;
    std::string symbol;
    std::string date;
    FileOffset offset = 0;
    while (!waitWinClosed(wait)) {
        progress.step();
        if (!(in >> symbol))
            break; // the end
        if (!(in >> date >> offset) || !coverage.name(offset)) {
            damaged();
            return;
        }
        const auto array = table.find(symbol);
        const auto dateColumn = columns.find(date);
        if (array != table.end() && dateColumn != columns.end())
            array->second[static_cast<std::size_t>(dateColumn->second)] = dbfile::fullIndexForm(offset);
        pacer.pump();
    }
    if (waitWinClosed(wait))
        table.clear();
    else if (!coverage.complete())
        damaged();
}

void writeFullIndex(const std::string& fdxPath, TWaitWin* wait, const IndexCache& cache)
{
    // Written beside the old one and renamed over it, so a failure keeps the old full index.
    const std::string newPath = dbfile::newFilePath(fdxPath);
    dbio::File file;
    bool written = file.open(newPath, dbio::File::Mode::CreateEmpty);
    if (written) {
        TextSinkStream out(0, &file);
        const double expected = cache.empty() ? 0.0
                                              : static_cast<double>(cache.begin()->second.size()) *
                                                    static_cast<double>(cache.size());
        PercentGauge gauge(wait);
        PumpPacer pacer;
        double count = 0;
        for (const auto& [symbol, offsets] : cache) {
            pacer.pump();
            for (const auto& [date, offset] : offsets) {
                if (expected > 0)
                    gauge.offer(count / expected * 100);
                dbfile::writeFullIndexTriple(out, symbol, date, offset);
                ++count;
            }
        }
        written = out.sink().flush() && file.sync() && file.close() && dbio::renameFile(newPath, fdxPath);
    }
    if (written)
        dbio::syncFolderOf(fdxPath); // unconfirmed, a crash leaves the old full index or the new, both whole
    if (!written) {
        tellWriteFailure(dbio::lastFailure(), "the full index was not changed.");
        std::error_code ignored;
        std::filesystem::remove(newPath, ignored);
    }
}
