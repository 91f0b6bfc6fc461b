#include "database/updaterun.h"

#include "database/chainentrycheck.h"
#include "database/indexreaders.h"
#include "database/indexwriter.h"
#include "database/readablefiles.h"
#include "database/records.h"
#include "database/splitfields.h"
#include "platform/base/plainfile.h"
#include "platform/base/uiservices.h"

#include <cctype>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether a file is empty or its last byte is white space.
bool endsInWhiteSpace(const std::string& path)
{
    const int fd = platform::openPlainFile(path, O_RDONLY);
    if (fd < 0)
        return true;
    struct stat st {};
    unsigned char last = ' ';
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1)
        last = ' ';
    ::close(fd);
    return std::isspace(last) != 0;
}

} // namespace

UpdateRun::UpdateRun(const std::string& quoteFile, const std::string& nxtPath, TWaitWin* wait)
    : quoteFile_(quoteFile), nxtPath_(nxtPath), idxPath_(dbfile::indexPath(nxtPath)),
      fdxPath_(dbfile::fullIndexPath(nxtPath)), wait_(wait), change_(nxtPath)
{
}

bool UpdateRun::start()
{
    if (!recoverDatabase(nxtPath_) || !databaseFilesReadable(nxtPath_, "File Error"))
        return false;
    platform::TextIfstream oldIndex(idxPath_);
    if (!oldIndex.is_open()) {
        MessageBox(nullptr, "Can't get idx file.", "File Error", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!acceptQuoteTextFile(quoteFile_))
        return false;
    // The new tail is written where the old directory starts: a damaged trailer
    // would put it at a random place, or over the chunk lines.
    const IndexTrailer trailer = readIndexTrailer(oldIndex);
    oldIndex.close();
    if (!trailer.sound) {
        reportCorruptedIndex();
        return false;
    }
    symbols_ = readIndexSymbols(idxPath_);
    chunkStart_ = readIndexDirectory(idxPath_);
    startDirectory_ = chunkStart_;
    dates_ = readIndexDates(idxPath_);

    text_.open(quoteFile_);
    std::error_code missing;
    oldRecordsEnd_ = static_cast<FileOffset>(std::filesystem::file_size(nxtPath_, missing));
    if (missing || !text_.is_open()) {
        MessageBox(nullptr, "The database files cannot be written; the database was not changed.", "File Error",
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    const auto fullIndexEnd = static_cast<FileOffset>(std::filesystem::file_size(fdxPath_, missing));
    fullIndexNeedsBlank_ = !missing && !endsInWhiteSpace(fdxPath_);
    records_.emplace(oldRecordsEnd_);
    index_.emplace(trailer.directory);
    fullIndex_.emplace(missing ? 0 : fullIndexEnd);
    return true;
}

bool UpdateRun::indexLeadsToOwnRecords(const FullIndex& fullIndex, const DateColumns& dateColumns)
{
    if (newestChainLinesLeadToOwnRecords(idxPath_, nxtPath_, startDirectory_, oldRecordsEnd_, fullIndex, dateColumns))
        return true;
    refuseDamagedIndex();
    return false;
}

void UpdateRun::completeLastSlot()
{
    const FileOffset end = records_->sink().end();
    const FileOffset partial = end % dbfile::kRecordSize;
    if (end <= 0 || partial == 0)
        return;
    // A cut record file: the records appended must start on a line of their
    // own, or the cut record's text would run on into the first of them.
    FileOffset fill = dbfile::kRecordSize - partial;
    if (fill < 2)
        fill += dbfile::kRecordSize; // room for the line end
    *records_ << std::string(static_cast<std::size_t>(fill - 2), ' ') << '\n';
}

void UpdateRun::forEachLine(const std::function<bool(const AcceptedQuote&)>& take)
{
    lineCount_ = forEachQuoteLine(text_, wait_, {.digitsInSymbol = true, .minFields = 7}, pacer_, take);
}

bool UpdateRun::isFresh(const AcceptedQuote& quote) const
{
    return dates_.count(quote.date) == 0 || startDirectory_.count(quote.symbol) == 0;
}

std::optional<FileOffset> UpdateRun::appendRecord(const AcceptedQuote& quote, FileOffset mustExceed)
{
    completeLastSlot();
    const FileOffset position = records_->sink().end();
    if (!*records_ || position < 0 || position <= mustExceed)
        return std::nullopt;
    dbfile::writeRecord(*records_, quote.record);
    newDates_.insert(quote.date);
    symbols_.insert(quote.symbol);
    return position;
}

bool UpdateRun::rewriteRecord(const AcceptedQuote& quote, FileOffset offset)
{
    const FileOffset position = dbfile::seekForm(offset);
    TextSink& appended = records_->sink();
    // A damaged index: writing there would leave a hole in the record file,
    // cut into two other records, or overwrite another quote.
    if (!dbfile::isRecordStart(position) || position + dbfile::kRecordSize > appended.end() ||
        (position < appended.base() && !storedQuoteAt(position, quote))) {
        refuseDamagedIndex();
        return false;
    }
    std::string bytes = dbfile::recordBytes(quote.record);
    if (position >= appended.base())
        appended.bytes().replace(static_cast<std::size_t>(position - appended.base()), bytes.size(), bytes);
    else
        change_.write(nxtPath_, position, std::move(bytes));
    return true;
}

bool UpdateRun::storedQuoteAt(FileOffset position, const AcceptedQuote& quote)
{
    if (!stored_)
        stored_.emplace(nxtPath_);
    return isRecordLineOf(stored_->lineAt(position), quote.symbol, quote.date);
}

void UpdateRun::refuseDamagedIndex()
{
    if (!refused_)
        reportCorruptedIndex();
    refused_ = true;
}

void UpdateRun::indexAppended(const AcceptedQuote& quote, FileOffset offset)
{
    if (fullIndexNeedsBlank_) {
        *fullIndex_ << ' '; // the last triple of a cut full index must not run on into the first new one
        fullIndexNeedsBlank_ = false;
    }
    dbfile::writeFullIndexTriple(*fullIndex_, quote.symbol, quote.date, offset);
    addIndexEntry(chunkStart_, pending_, quote.symbol, quote.date, offset, *index_);
}

bool UpdateRun::finish()
{
    dates_.insert(newDates_.begin(), newDates_.end());
    writeIndexTail(dates_, symbols_, chunkStart_, pending_, *index_, pacer_);
    const auto gathered = [this](const std::string& path, TextSinkStream& stream) {
        TextSink& sink = stream.sink();
        if (!sink.bytes().empty())
            change_.write(path, sink.base(), std::move(sink.bytes()));
    };
    for (const auto* path : {&nxtPath_, &fdxPath_, &idxPath_})
        change_.include(*path); // the journal holds all three old lengths
    gathered(nxtPath_, *records_);
    gathered(fdxPath_, *fullIndex_);
    const FileOffset indexEnd = index_->sink().end();
    gathered(idxPath_, *index_);
    change_.setLength(idxPath_, indexEnd); // the old tail may have been longer
    text_.close();
    if (change_.commit() != JournaledChange::Outcome::Done) {
        change_.tellFailure();
        return false;
    }
    reportNothingStored(lineCount_, quoteFile_);
    PercentGauge(wait_).showComplete();
    return true;
}
