#pragma once
// Checked file operations for the database writers (every write, sync,
// truncation, rename and removal reports failure with the file and the
// reason), and the fault plan through which tests fail them or end the process
// at the n-th one.

#include "database/dbfiles.h"

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace dbio {

// What a test makes happen at step `step` (counted from 1 after setFaultPlan)
// of the operations below.
enum class Fault {
    FailOne,    // that one step fails (EIO)
    DiskFull,   // from that step on, every write that would grow a file fails (ENOSPC)
    EndProcess, // the process ends there, a write after only its second half reached the file
    FolderSyncs, // from that step on, every folder sync fails with the plan's error
};
struct FaultPlan {
    long step = 0;
    Fault fault = Fault::FailOne;
    int error = EIO; // for FolderSyncs: EINVAL is what a file system that cannot sync a folder gives
};
// Test hook: restarts the step count and applies `plan` (none: steps are only counted).
void setFaultPlan(std::optional<FaultPlan> plan);
long stepsTaken();

// A file opened for reading and writing bytes at offsets.
class File {
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // CreateEmpty makes a new file in place of whatever stood at the name (a
    // link there is removed, never written through).
    enum class Mode { Existing, CreateEmpty, CreateIfMissing };
    bool open(const std::string& path, Mode mode);
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    FileOffset size() const;
    bool readAt(FileOffset offset, char* data, std::size_t size) const;
    bool writeAt(FileOffset offset, const char* data, std::size_t size);
    bool truncate(FileOffset length);
    bool sync();
    bool close();
    // Marks the file as in use until it is closed (see removeUnlessInUse).
    void markInUse();

private:
    friend bool syncAll(const std::vector<File*>& files);

    int fd_ = -1;
    std::string path_;
};

// Syncs the files together (a file system commits concurrent syncs at once);
// false when any of them failed.
bool syncAll(const std::vector<File*>& files);

bool renameFile(const std::string& from, const std::string& to);
// True also when there was nothing to remove.
bool removeFile(const std::string& path);
// Removes the file unless an open File marked it in use (cleaning up, not a step).
void removeUnlessInUse(const std::string& path);
// Makes the creation, renaming or removal of files in the folder of `path`
// durable; done also where the file system cannot sync a folder.
bool syncFolderOf(const std::string& path);
// Replaces the file whole with `bytes`: they go to `path` + ".new", which is
// synced, closed, its folder entry synced, and renamed over the file. False
// when any step failed (see lastFailure); the old file is then as it was and
// the new one removed. The folder's sync after the rename is not checked, so a
// crash soon after may bring back the old file whole: for files that are
// written anew anyway.
bool replaceWholeFile(const std::string& path, const std::string& bytes);

// Up to `size` bytes at `offset` of an open descriptor, with pread calls
// until they came, the file ended or a read failed (a signal's interruption
// is read again): how many came. For readers that take what a file holds;
// not a step of the fault plan.
std::size_t readSome(int fd, FileOffset offset, char* data, std::size_t size);

// Writes `size` bytes at `offset` of an open descriptor, with pwrite calls
// until they went or a write failed: false when not all of them went. Not a
// step of the fault plan.
bool writeAll(int fd, FileOffset offset, const char* data, std::size_t size);

// The file and the reason of the last failed operation.
struct Failure {
    std::string path;
    std::string reason;
};
const Failure& lastFailure();

} // namespace dbio
