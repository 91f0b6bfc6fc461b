#pragma once
// Changes to a database's files applied all or nothing, through the rollback
// journal X.jnl beside the record file X.nxt.
//
// Before the first byte of a database file changes, the journal holds the old
// bytes of every region the change overwrites and the old length of every file
// it touches, and it is synced to disk with its folder entry. The files are then
// changed and synced, and the journal is removed: its removal is the moment the
// change is complete. A journal found later means the change did not complete:
// writing its old bytes back and cutting the files to their old lengths gives
// the database exactly as it was before. A journal that is cut short or
// damaged was never complete, so no file had changed yet; it is simply removed.
//
// A creation writes its files as X.nxt.new, X.idx.new and X.fdx.new; once they
// are complete a journal listing them is written, then each is renamed over
// its old file. A journal found later with such a list finishes the renames.
//
// Journal layout (bytes; numbers in decimal, names are file names in the
// journal's own folder):
//   "KESTROVA ROLLBACK JOURNAL 1\n"
//   per file:   "file <name> <old length>\n"   (old length -1: the file did not exist)
//   per rename: "rename <name>\n"                (<name>.new replaces <name>)
//   per region: "region <file number from 0> <offset> <length>\n", the old bytes, "\n"
//   last:       "end <number of regions> <FNV-1a 64 of every byte before this line, 16 hex digits>\n"
// Its size grows with the bytes a change overwrites, not with the database.

#include "database/dbfiles.h"
#include "database/dbio.h"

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
    Outcome outcome_ = Outcome::Done;
};

// Puts each file of `paths` + ".new" (complete and synced) in place of its old
// file, all of them or, after a crash, all of them at the next open. False after
// telling the user.
bool installNewFiles(const std::string& nxtPath, const std::vector<std::string>& paths);

// "<path> cannot be written (<reason>); <outcome>" for the user.
void tellWriteFailure(const dbio::Failure& failure, const std::string& outcome);

// Rolls back the change a journal beside `nxtPath` describes, telling the user.
// False (after a message) when there was one and it could not be rolled back:
// the database must not be used then.
bool recoverDatabase(const std::string& nxtPath);
