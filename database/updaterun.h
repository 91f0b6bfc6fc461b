#pragma once
// What both kinds of database update share: the old index read at the start,
// appending and rewriting records, the new index tail, and the commit that
// writes it all to the files at once, all or nothing.

#include "database/dbfiles.h"
#include "database/journal.h"
#include "database/progress.h"
#include "database/quoteline.h"
#include "database/recordreader.h"
#include "database/textsink.h"
#include "platform/base/textfile.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

class TWaitWin;

class UpdateRun {
public:
    UpdateRun(const std::string& quoteFile, const std::string& nxtPath, TWaitWin* wait);

    // Rolls back an interrupted earlier change, reads the old chunk index and
    // checks the quote text file; on failure the user is told and nothing has
    // been written.
    bool start();

    // Whether the newest chunk line of every symbol leads only to its own
    // records within the record file as it was at the start
    // (chainentrycheck.h; the full index, where loaded, vouches for the
    // records it names). False after refuseDamagedIndex(): the one rule for
    // index damage of both updates, met before anything is written.
    bool indexLeadsToOwnRecords(const FullIndex& fullIndex, const DateColumns& dateColumns);

    // Hands every accepted line to `take` (see forEachQuoteLine).
    void forEachLine(const std::function<bool(const AcceptedQuote&)>& take);

    // A line is fresh when its date or its symbol was not in the index at the start.
    bool isFresh(const AcceptedQuote& quote) const;
    const DirectoryMap& startDirectory() const { return startDirectory_; }

    // Appends the record at the end of X.nxt, when that end lies beyond
    // `mustExceed`; its position, or nothing when it cannot be appended.
    // Records, triples and chunk lines are gathered in memory until finish().
    std::optional<FileOffset> appendRecord(const AcceptedQuote& quote, FileOffset mustExceed);
    // Rewrites the record at `offset`. False, after refuseDamagedIndex(), when
    // the index that gave the offset is damaged: no record of the record file
    // starts there, or the record there is not the quote's symbol on its date.
    bool rewriteRecord(const AcceptedQuote& quote, FileOffset offset);
    // The index names a place where no record of the symbol on that date
    // starts: the user is told "Corrupted index -- please rebuild." (once),
    // and finish() must not be called, so that nothing is written.
    void refuseDamagedIndex();
    bool refused() const { return refused_; }
    // The size of the record file when the run began: where its records end.
    FileOffset oldRecordsEnd() const { return oldRecordsEnd_; }
    // The full-index triple and the chunk index entry of an appended record.
    void indexAppended(const AcceptedQuote& quote, FileOffset offset);

    const std::set<std::string>& newDates() const { return newDates_; }
    const std::set<std::string>& symbols() const { return symbols_; }
    PumpPacer& pacer() { return pacer_; }

    // Adds the new tail of X.idx (pending chunk lines, directory, dates with
    // the new ones, trailer) and writes everything gathered through the
    // rollback journal. False, after telling the user, when it could not be
    // written: the database is then as it was before the run.
    bool finish();

private:
    // Ends a record file whose last record was cut short with blanks and a line end.
    void completeLastSlot();
    // Whether the stored record at `position` (before this run's records) is the quote's.
    bool storedQuoteAt(FileOffset position, const AcceptedQuote& quote);

    std::string quoteFile_;
    std::string nxtPath_;
    std::string idxPath_;
    std::string fdxPath_;
    TWaitWin* wait_;
    std::set<std::string> symbols_;
    std::set<std::string> dates_;
    std::set<std::string> newDates_;
    DirectoryMap chunkStart_;
    DirectoryMap startDirectory_;
    PendingChunks pending_;
    platform::TextIfstream text_;
    JournaledChange change_;
    FileOffset oldRecordsEnd_ = 0;
    std::optional<TextSinkStream> records_;   // appended records, from the old end of X.nxt
    std::optional<TextSinkStream> index_;     // the new tail of X.idx, from the old directory
    std::optional<TextSinkStream> fullIndex_; // appended triples, from the old end of X.fdx
    QuoteLineCount lineCount_;
    std::optional<RecordReader> stored_; // the records before this run's, opened for the first rewrite
    bool refused_ = false;
    bool fullIndexNeedsBlank_ = false; // a cut full index ends inside a triple's offset
    PumpPacer pacer_;
};
