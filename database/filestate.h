#pragma once
// Whether a database file is still the one that was read: the same file
// (device and inode) of the same size, with the same modification and change
// times to the nanosecond.
//
// Writers append, rewrite records in place, or rename a new file over the
// old one. An append changes the size; a file renamed into place is another
// inode, and even where a freed inode number comes back, the rename sets its
// change time. The times tick with the kernel's coarse clock (a few
// milliseconds), so a rewrite in place at the same size within one tick can
// go unseen: such a rewrite moves no record, so what was read of where
// records lie stays true.

#include <optional>
#include <string>

struct FileState {
    unsigned long long device = 0, inode = 0;
    long long size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0, changedSeconds = 0, changedNanoseconds = 0;
    bool operator==(const FileState&) const = default;
};

// The file's state now; nothing when it cannot be had (no such file).
std::optional<FileState> fileStateOf(const std::string& path);

// The states of the three files that say where a database's records lie:
// the record file X.nxt, the chunk index X.idx and the full index X.fdx.
struct DatabaseFileStates {
    FileState records, chunkIndex, fullIndex;
    bool operator==(const DatabaseFileStates&) const = default;
};

// Nothing when one of them cannot be had: what was read of them cannot be known to stay true.
std::optional<DatabaseFileStates> databaseFileStatesOf(const std::string& nxtPath);
