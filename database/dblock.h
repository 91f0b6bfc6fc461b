#pragma once
// Keeping running programs on one database apart: advisory locks on the lock
// file X.lck beside the record file X.nxt, which is created once and never
// renamed or removed, so every program locks the same file.
//
// Two bytes of it are locked (open-file-description locks: a process's own
// other descriptors of the file neither release nor meet them):
//   byte 0, the writer byte: held alone by the one program that prepares a
//           change (an update, a creation, a quote rewrite, a rewrite of the
//           symbol list or full index); other programs may still read meanwhile;
//   byte 1, the reader byte: shared by every program while it reads, held
//           alone while a change is applied to the files or rolled back.
// A journal found while the reader byte is held shared therefore belongs to no
// live program: its change was interrupted and must be rolled back.
//
// Within one process the locks count: a lock taken again (a rollback inside an
// update, a commit inside an operation) is granted at once. A lock another
// program holds is waited for a short while, never longer.

#include "database/dbfiles.h"
#include "database/dbio.h"

#include <chrono>
#include <string>

namespace dbfile {
inline std::string lockPath(const std::string& nxtPath) { return replaceLastFour(nxtPath, ".lck"); }
} // namespace dbfile

class DatabaseLock {
public:
    enum class Level {
        Read,   // the reader byte, shared
        Write,  // the writer byte
        Commit, // the writer byte and the reader byte alone
    };
    enum class Result {
        Taken,
        Busy,         // another program holds what was asked for
        CannotLock,   // the lock file cannot be made or locked for writing (see failure())
    };
    // How long another program's lock is waited for.
    static constexpr std::chrono::milliseconds kPatience{1500};

    DatabaseLock() = default;
    ~DatabaseLock() { release(); }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Takes the lock of the database at `level`, waiting at most `patience`
    // with the wait cursor, the windows repainted but taking no input. Reading goes on
    // without a lock where none can be had but for another program (no lock
    // file can be made, or the file system keeps no locks); a symbolic link
    // at the lock file's name is never followed, nor read past.
    Result take(const std::string& nxtPath, Level level, std::chrono::milliseconds patience = kPatience);
    void release();
    bool held() const { return held_; }
    const dbio::Failure& failure() const { return failure_; }
    // Why the lock was refused (CannotLock), for the user: "<lock file> is a
    // symbolic link, which is not followed", or "<lock file> cannot be
    // written (<reason>)".
    std::string refusal() const;
    // Busy only because other programs read the database.
    bool readByAnother() const { return readByAnother_; }

private:
    Result lock(const std::string& nxtPath, Level level, std::chrono::milliseconds patience);

    bool held_ = false;
    bool locked_ = false; // false: reading without a lock file
    Level level_ = Level::Read;
    unsigned long long key_[2] = {0, 0};
    bool readByAnother_ = false; // Busy only through other programs' reading
    bool linked_ = false;        // CannotLock: a link stands at the lock file's name
    dbio::Failure failure_;
};

// "The database is being changed (or read) by another program. ..." for the user.
void tellHeldByAnotherProgram(bool reading = false);
// "<the lock's refusal>; <outcome>" for the user.
void tellCannotLock(const DatabaseLock& lock, const std::string& outcome);
