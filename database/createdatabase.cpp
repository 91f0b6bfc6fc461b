#include "database/createdatabase.h"

#include "database/dbfiles.h"
#include "database/indexwriter.h"
#include "database/journal.h"
#include "database/progress.h"
#include "database/quoteline.h"
#include "database/splitfields.h"
#include "database/textsink.h"
#include "platform/base/textfile.h"
#include "platform/base/uiservices.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <tuple>
#include <set>
#include <unordered_set>

namespace {

// The three files of a new database, written beside the old ones as X.nxt.new,
// X.idx.new and X.fdx.new and renamed over them only once all three are
// complete and on disk, so a failed creation keeps the old database.
class NewFiles {
public:
    explicit NewFiles(std::array<std::string, 3> paths) : paths_(std::move(paths)) {}
    ~NewFiles()
    {
        if (!handedOver_)
            discard();
    }
    NewFiles(const NewFiles&) = delete;
    NewFiles& operator=(const NewFiles&) = delete;

    bool open()
    {
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            if (!files_[i].open(newPath(i), dbio::File::Mode::CreateEmpty)) {
                tellWriteFailure(dbio::lastFailure(), "the database was not changed.");
                return false;
            }
            files_[i].markInUse(); // an open of the database meanwhile must not take it for a leftover
            streams_[i].emplace(0, &files_[i]);
        }
        return true;
    }
    // Record file, chunk index, full index.
    std::tuple<std::ostream&, std::ostream&, std::ostream&> streams()
    {
        return {*streams_[0], *streams_[1], *streams_[2]};
    }
    bool ok() const
    {
        return std::all_of(streams_.begin(), streams_.end(), [](const auto& stream) { return stream->sink().ok(); });
    }
    // Completes the new files and puts them in place of the old ones; false
    // after telling the user, the old files then untouched.
    bool install()
    {
        bool written = ok();
        for (std::size_t i = 0; i < paths_.size() && written; ++i)
            written = streams_[i]->sink().flush() && files_[i].sync() && files_[i].close();
        if (!written) {
            tellWriteFailure(dbio::lastFailure(), "the database was not changed.");
            return false;
        }
        if (installNewFiles(paths_[0], {paths_.begin(), paths_.end()}))
            return true;
        // With its journal written, the next open puts the new files in place.
        std::error_code ignored;
        handedOver_ = std::filesystem::exists(dbfile::journalPath(paths_[0]), ignored);
        return false;
    }
private:
    // Removes whatever new file is still there.
    void discard()
    {
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            files_[i].close();
            std::error_code ignored;
            std::filesystem::remove(newPath(i), ignored);
        }
    }

    std::string newPath(std::size_t i) const { return dbfile::newFilePath(paths_[i]); }

    std::array<std::string, 3> paths_;
    bool handedOver_ = false;
    std::array<dbio::File, 3> files_;
    std::array<std::optional<TextSinkStream>, 3> streams_;
};

bool isOneOf(const std::string& path, const std::vector<std::string>& candidates)
{
    std::error_code error;
    for (const auto& candidate : candidates)
        if (std::filesystem::equivalent(path, candidate, error))
            return true;
    return false;
}

} // namespace

bool createDatabase(const std::string& quoteFile, TWaitWin* wait)
{
    const std::string stem = dbfile::stem(quoteFile);
    const std::string nxtPath = stem + ".nxt";
    const std::string idxPath = stem + ".idx";
    const std::string fdxPath = stem + ".fdx";

    if (isOneOf(quoteFile, {nxtPath, idxPath, fdxPath})) {
        MessageBox(nullptr, "A database cannot be created from one of its own files.", "Kestrova Error",
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!acceptQuoteTextFile(quoteFile))
        return false;

    if (!recoverDatabase(nxtPath))
        return false;

    platform::TextIfstream text(quoteFile);
    NewFiles files({nxtPath, idxPath, fdxPath});
    if (!files.open())
        return false;
    auto [records, index, fullIndex] = files.streams();

    std::set<std::string> dates;
    std::unordered_set<std::string> symbolsSeen; // sorted once at the end
    std::string lastDate;
    DirectoryMap chunkStart;
    PendingChunks pending;
    FileOffset offset = 0;
    PumpPacer pacer;
    const auto store = [&](const AcceptedQuote& quote) {
        if (quote.date != lastDate) {
            dates.insert(quote.date);
            lastDate = quote.date;
        }
        symbolsSeen.insert(quote.symbol);
        dbfile::writeFullIndexTriple(fullIndex, quote.symbol, quote.date, offset);
        addIndexEntry(chunkStart, pending, quote.symbol, quote.date, offset, index);
        dbfile::writeRecord(records, quote.record);
        offset += dbfile::kRecordSize;
        return files.ok(); // a file that cannot be written ends the run
    };
    const auto count = forEachQuoteLine(text, wait, {.digitsInSymbol = false, .minFields = 2}, pacer, store);
    const std::set<std::string> symbols(symbolsSeen.begin(), symbolsSeen.end());
    writeIndexTail(dates, symbols, chunkStart, pending, index, pacer);
    if (!files.install())
        return false;
    reportNothingStored(count, quoteFile);
    PercentGauge(wait).showComplete();
    return true;
}
