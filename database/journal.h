#pragma once
// Changes to a database's files applied all or nothing, through the rollback
// journal X.jnl beside the record file X.nxt.
//
// Before the first byte of a database file changes, the journal holds the old
// bytes of every region the change overwrites or cuts off and the old length of
// every file it touches, and it is synced to disk with its folder entry. The
// files are then changed and synced, and the journal is removed: its removal is
// the moment the change is complete. A journal found later means the change did
// not complete: writing its old bytes back and cutting the files to their old
// lengths gives the database exactly as it was before. A journal cut short
// (no end line, or one whose checksum fails) was never complete, so no file had
// changed yet; it is simply removed.
//
// A creation writes its files as X.nxt.new, X.idx.new and X.fdx.new; once they
// are complete a journal listing them is written, then each is renamed over
// its old file. A journal found later with such a list finishes the renames.
//
// A commit, a creation's renames and a rollback hold the database alone
// (dblock.h), so a journal found while holding its lock is never a live
// program's: only then is it rolled back.
//
// A journal read back is input like any file: it names no file, only which of
// the database's own three it means, and one that is not a regular file, is
// longer than those files can need, or whose regions and lengths do not fit
// them is damaged: nothing in it is obeyed and the database is not read while
// it is there.
//
// Journal layout (bytes; numbers in decimal; a file is "nxt", "idx" or "fdx",
// the database's X.nxt, X.idx or X.fdx):
//   "KESTROVA ROLLBACK JOURNAL 2\n"
//   per file:   "file <file> <old length>\n"   (old length -1: the file did not exist)
//   per rename: "rename <file>\n"               (its ".new" file replaces it)
//   per region: "region <file number from 0> <offset> <length>\n", the old bytes, "\n"
//               (a file's regions in ascending order, apart, inside its old length)
//   last:       "end <number of regions> <FNV-1a 64 of every byte before this line, 16 hex digits>\n"
// Its size grows with the bytes a change overwrites or cuts, not with the database.

#include "database/dblock.h"
#include "database/dbfiles.h"
#include "database/dbio.h"

#include <chrono>

#include <map>
#include <string>
#include <vector>

namespace dbfile {
inline std::string journalPath(const std::string& nxtPath) { return replaceLastFour(nxtPath, ".jnl"); }
// Where a creation writes a database file before it replaces the old one.
inline std::string newFilePath(const std::string& path) { return path + ".new"; }
} // namespace dbfile

class JournaledChange {
public:
    explicit JournaledChange(std::string nxtPath);

    // Puts the file's old length in the journal even when nothing is written to it.
    void include(const std::string& path) { files_[path]; }
    // New bytes for the file at `offset`; a later write at the same offset replaces an earlier one.
    void write(const std::string& path, FileOffset offset, std::string bytes);
    // The length the file has after the change (without it: its old length, or
    // the end of the last region written beyond that).
    void setLength(const std::string& path, FileOffset length);

    enum class Outcome {
        Done,
        NotChanged,     // a failure, and every file is as it was
        LeftForRecovery // a failure, and the journal stays to undo the change at the next open
    };
    Outcome commit();
    // Tells the user why a commit was not Done, and what became of the database.
    void tellFailure() const;

private:
    struct FileChange {
        std::map<FileOffset, std::string> regions;
        FileOffset length = -1;
    };
    std::string nxtPath_;
    std::string journalPath_;
    std::map<std::string, FileChange> files_;
    dbio::Failure failure_;
    bool busy_ = false;          // not changed because another program holds the database
    bool readByAnother_ = false; // ... and reads it
    Outcome outcome_ = Outcome::Done;
};

// Puts each file of `paths` + ".new" (complete and synced) in place of its old
// file, all of them or, after a crash, all of them at the next open. False after
// telling the user.
bool installNewFiles(const std::string& nxtPath, const std::vector<std::string>& paths);

// "<path> cannot be written (<reason>); <outcome>" for the user.
void tellWriteFailure(const dbio::Failure& failure, const std::string& outcome);

// What became of an interrupted change at an open or before an operation.
struct Recovery {
    enum class State {
        Sound,     // no journal (any leftover new file of a killed write removed)
        Recovered, // the change was undone or completed; `message` says which
        Busy,      // another program is changing the database
        Blocked,   // the journal cannot be read, obeyed or finished: the database must not be read; `message` says why
    };
    State state = State::Sound;
    std::string message;
};
// Rolls back or completes the change a journal beside `nxtPath` describes,
// telling nobody; a program that holds the database is waited for at most
// `patience`.
Recovery recoverJournal(const std::string& nxtPath, std::chrono::milliseconds patience = DatabaseLock::kPatience);
// recoverJournal, telling the user; false when the database must not be used.
bool recoverDatabase(const std::string& nxtPath);
// Puts the files of a first creation that was interrupted after they were
// complete in place, so that the database exists (telling the user).
void finishInterruptedCreation(const std::string& nxtPath);
