#include "database/updaterun.h"

#include "database/indexreaders.h"
#include "database/indexwriter.h"
#include "database/splitfields.h"
#include "platform/base/uiservices.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

// Whether a file is empty or its last byte is white space.
bool endsInWhiteSpace(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0)
        return true;
    in.seekg(-1, std::ios::end);
    return std::isspace(in.get()) != 0;
}

} // namespace

UpdateRun::UpdateRun(const std::string& quoteFile, const std::string& nxtPath, TWaitWin* wait)
    : quoteFile_(quoteFile), nxtPath_(nxtPath), idxPath_(dbfile::indexPath(nxtPath)), wait_(wait)
{
}

bool UpdateRun::start()
{
    platform::TextIfstream oldIndex(idxPath_);
    if (!oldIndex.is_open()) {
        MessageBox(nullptr, "Can't get idx file.", "File Error", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!isSevenFieldFile(quoteFile_)) {
        MessageBox(nullptr, "Incorrect text file format.", "Kestrova Error", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The new tail is written where the old directory starts: a damaged trailer
    // would put it at a random place, or over the chunk lines.
    const IndexTrailer trailer = readIndexTrailer(oldIndex);
    oldIndex.close();
    if (!trailer.sound) {
        MessageBox(nullptr, "Corrupted index -- please rebuild.", "Kestrova Error", MB_OK | MB_ICONWARNING);
        return false;
    }
    symbols_ = readIndexSymbols(idxPath_);
    chunkStart_ = readIndexDirectory(idxPath_);
    startDirectory_ = chunkStart_;
    dates_ = readIndexDates(idxPath_);
    const FileOffset directoryStart = trailer.directory;

    text_.open(quoteFile_);
    records_.open(nxtPath_, std::ios::in | std::ios::out);
    index_.open(idxPath_, std::ios::in | std::ios::out);
    fullIndex_.open(dbfile::fullIndexPath(nxtPath_), std::ios::out | std::ios::app);
    if (!records_.is_open() || !index_.is_open() || !fullIndex_.is_open()) {
        MessageBox(nullptr, "The database files cannot be written; the database was not changed.", "File Error",
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    fullIndexNeedsBlank_ = !endsInWhiteSpace(dbfile::fullIndexPath(nxtPath_));
    index_.seekp(directoryStart);
    records_.seekp(0, std::ios::end);
    recordsEnd_ = static_cast<FileOffset>(records_.tellp());
    recordsAtEnd_ = true;
    return true;
}

void UpdateRun::completeLastSlot()
{
    const FileOffset partial = recordsEnd_ % dbfile::kRecordSize;
    if (recordsEnd_ <= 0 || partial == 0)
        return;
    // A cut record file: the records appended must start on a line of their
    // own, or the cut record's text would run on into the first of them.
    FileOffset fill = dbfile::kRecordSize - partial;
    if (fill < 2)
        fill += dbfile::kRecordSize; // room for the line end
    records_ << std::string(static_cast<std::size_t>(fill - 2), ' ') << '\n';
    recordsEnd_ += fill;
}

void UpdateRun::forEachLine(const std::function<bool(const AcceptedQuote&)>& take)
{
    forEachQuoteLine(text_, wait_, {.digitsInSymbol = true, .minFields = 7}, pacer_, take);
}

bool UpdateRun::isFresh(const AcceptedQuote& quote) const
{
    return dates_.count(quote.date) == 0 || startDirectory_.count(quote.symbol) == 0;
}

std::optional<FileOffset> UpdateRun::appendRecord(const AcceptedQuote& quote, FileOffset mustExceed)
{
    if (!recordsAtEnd_) {
        records_.seekp(recordsEnd_);
        recordsAtEnd_ = true;
    }
    completeLastSlot();
    const FileOffset position = recordsEnd_;
    if (!records_ || position < 0 || position <= mustExceed)
        return std::nullopt;
    dbfile::writeRecord(records_, quote.record);
    if (!records_)
        return std::nullopt;
    recordsEnd_ += dbfile::kRecordSize;
    newDates_.insert(quote.date);
    symbols_.insert(quote.symbol);
    return position;
}

void UpdateRun::rewriteRecord(const AcceptedQuote& quote, FileOffset offset)
{
    const FileOffset position = dbfile::seekForm(offset);
    if (position < 0 || position >= recordsEnd_) {
        // A damaged index: writing there would leave a hole in the record file.
        if (!badOffsetReported_)
            MessageBox(nullptr,
                       "Bad Index Entry.\nA stored quote lies outside the record file; its update was skipped. "
                       "Please rebuild the database.",
                       "Database Error", MB_OK | MB_ICONWARNING);
        badOffsetReported_ = true;
        return;
    }
    recordsAtEnd_ = false;
    records_.seekp(position);
    dbfile::writeRecord(records_, quote.record);
}

void UpdateRun::indexAppended(const AcceptedQuote& quote, FileOffset offset)
{
    if (fullIndexNeedsBlank_) {
        fullIndex_ << ' '; // the last triple of a cut full index must not run on into the first new one
        fullIndexNeedsBlank_ = false;
    }
    dbfile::writeFullIndexTriple(fullIndex_, quote.symbol, quote.date, offset);
    addIndexEntry(chunkStart_, pending_, quote.symbol, quote.date, offset, index_);
}

void UpdateRun::finish()
{
    dates_.insert(newDates_.begin(), newDates_.end());
    writeIndexTail(dates_, symbols_, chunkStart_, pending_, index_, pacer_);
    const auto end = static_cast<FileOffset>(index_.tellp());
    index_.close();
    records_.close();
    fullIndex_.close();
    std::error_code ignored;
    if (end > 0 && std::filesystem::file_size(idxPath_, ignored) > static_cast<std::uintmax_t>(end))
        std::filesystem::resize_file(idxPath_, static_cast<std::uintmax_t>(end), ignored);
    PercentGauge(wait_).showComplete();
}
