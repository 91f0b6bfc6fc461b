#pragma once
// Making the creation, renaming and removal of files in a folder durable: an
// fsync of the folder itself. A file system that cannot sync a folder says so
// with EINVAL; there a folder's entries are as durable as that file system
// makes them, so the sync counts as done, while a real I/O error still fails.

#include <string>

namespace platform {

// 0 when the folder's entries are on the disk (or the file system cannot sync
// a folder), else the error number of the open or the fsync that failed.
int syncFolder(const std::string& folder);

// The outcome of a folder's fsync that ended with `error` (0: it succeeded):
// 0 when that counts as done, else `error`.
int folderSyncOutcome(int error);

// A folder or file as a message names it: its whole path, so that "." or a
// name given without its folder reads as where it is.
std::string wholePathForUser(const std::string& path);

// For tests: while one exists, every folder sync fails with its error, as
// on a disk that meets one.
class FailingFolderSyncs {
public:
    explicit FailingFolderSyncs(int error);
    ~FailingFolderSyncs();
    FailingFolderSyncs(const FailingFolderSyncs&) = delete;
    FailingFolderSyncs& operator=(const FailingFolderSyncs&) = delete;
};

} // namespace platform
