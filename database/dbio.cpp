#include "database/dbio.h"

#include "platform/base/foldersync.h"
#include "platform/base/plainfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace dbio {

namespace {

std::optional<FaultPlan> plan;
long steps = 0;
Failure failure;

bool fail(const std::string& path, int error)
{
    failure = {path, std::strerror(error)};
    errno = error;
    return false;
}

enum class StepKind { Write, GrowingWrite, FolderSync, Other };

// Counts one step and says whether the plan makes it fail; ends the process
// when the plan says so (after `partial` has run, for a write).
template <class Partial>
bool faultAt(StepKind kind, Partial partial)
{
    ++steps;
    if (!plan || steps < plan->step)
        return false;
    switch (plan->fault) {
    case Fault::FailOne:
        return steps == plan->step;
    case Fault::DiskFull:
        return kind == StepKind::GrowingWrite;
    case Fault::FolderSyncs:
        return kind == StepKind::FolderSync;
    case Fault::EndProcess:
        if (steps == plan->step) {
            partial();
            ::_exit(0);
        }
        return false;
    }
    return false;
}

bool faultAt(StepKind kind)
{
    return faultAt(kind, [] {});
}

// pread calls until `size` bytes came, the file ended or a read failed (an
// interrupted one is made again): how many came, and in `error` the failed
// read's error number (0 when the file ended).
std::size_t readUpTo(int fd, FileOffset offset, char* data, std::size_t size, int& error)
{
    std::size_t got = 0;
    error = 0;
    while (got < size) {
        const ssize_t read = ::pread(fd, data + got, size - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            error = errno;
        if (read <= 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    return got;
}

// pwrite calls until `size` bytes went, or a write failed (an interrupted
// one is made again): how many went, and in `error` why the rest did not
// (ENOSPC for a write that took nothing).
std::size_t writeUpTo(int fd, FileOffset offset, const char* data, std::size_t size, int& error)
{
    std::size_t done = 0;
    error = 0;
    while (done < size) {
        const ssize_t wrote =
            ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            error = wrote < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return done;
}

} // namespace

void setFaultPlan(std::optional<FaultPlan> newPlan)
{
    plan = newPlan;
    steps = 0;
}

long stepsTaken() { return steps; }

const Failure& lastFailure() { return failure; }

File::~File()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool File::open(const std::string& path, Mode mode)
{
    path_ = path;
    if (mode == Mode::CreateEmpty) {
        // Whatever stands at the name (a leftover, a link, another file's hard
        // link) is taken away rather than written through: the new file is made
        // anew, and never by following a link.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return fail(path, errno);
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    } else {
        fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (mode == Mode::CreateIfMissing ? O_CREAT : 0), 0666);
    }
    return fd_ >= 0 || fail(path, errno);
}

FileOffset File::size() const
{
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? static_cast<FileOffset>(st.st_size) : -1;
}

bool File::readAt(FileOffset offset, char* data, std::size_t size) const
{
    int error = 0;
    if (readUpTo(fd_, offset, data, size, error) == size)
        return true;
    return fail(path_, error != 0 ? error : EIO);
}

std::size_t readSome(int fd, FileOffset offset, char* data, std::size_t size)
{
    int error = 0;
    return readUpTo(fd, offset, data, size, error);
}

bool writeAll(int fd, FileOffset offset, const char* data, std::size_t size)
{
    int error = 0;
    return writeUpTo(fd, offset, data, size, error) == size;
}

bool File::writeAt(FileOffset offset, const char* data, std::size_t size)
{
    const bool grows = offset + static_cast<FileOffset>(size) > this->size();
    if (faultAt(grows ? StepKind::GrowingWrite : StepKind::Write,
                [&] {
                    const std::size_t half = size / 2;
                    [[maybe_unused]] auto ignored =
                        ::pwrite(fd_, data + half, size - half, static_cast<off_t>(offset) + static_cast<off_t>(half));
                }))
        return fail(path_, grows && plan->fault == Fault::DiskFull ? ENOSPC : EIO);
    int error = 0;
    return writeUpTo(fd_, offset, data, size, error) == size || fail(path_, error);
}

bool File::truncate(FileOffset length)
{
    if (faultAt(StepKind::Other))
        return fail(path_, EIO);
    return ::ftruncate(fd_, static_cast<off_t>(length)) == 0 || fail(path_, errno);
}

bool File::sync()
{
    if (faultAt(StepKind::Other))
        return fail(path_, EIO);
    return ::fdatasync(fd_) == 0 || fail(path_, errno);
}

bool syncAll(const std::vector<File*>& files)
{
    // The planned faults come first and in order, so a test's step numbers do not depend on the threads.
    for (File* file : files)
        if (faultAt(StepKind::Other))
            return fail(file->path_, EIO);
    std::vector<int> errors(files.size(), 0);
    {
        std::vector<std::jthread> syncs;
        for (std::size_t i = 0; i < files.size(); ++i)
            syncs.emplace_back([&, i] { errors[i] = ::fdatasync(files[i]->fd_) == 0 ? 0 : errno; });
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        if (errors[i] != 0)
            return fail(files[i]->path_, errors[i]);
    return true;
}

bool File::close()
{
    if (fd_ < 0)
        return true;
    const int fd = fd_;
    fd_ = -1;
    if (faultAt(StepKind::Other)) {
        ::close(fd);
        return fail(path_, EIO);
    }
    return ::close(fd) == 0 || fail(path_, errno);
}

void File::markInUse()
{
    ::flock(fd_, LOCK_EX | LOCK_NB);
}

void removeUnlessInUse(const std::string& path)
{
    const int fd = platform::openPlainFile(path, O_RDONLY);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

bool renameFile(const std::string& from, const std::string& to)
{
    if (faultAt(StepKind::Other))
        return fail(to, EIO);
    return std::rename(from.c_str(), to.c_str()) == 0 || fail(to, errno);
}

bool removeFile(const std::string& path)
{
    if (faultAt(StepKind::Other))
        return fail(path, EIO);
    return ::unlink(path.c_str()) == 0 || errno == ENOENT || fail(path, errno);
}

namespace {

std::string folderPath(const std::string& path)
{
    return dbfile::folderOf(path).empty() ? std::string(".") : dbfile::folderOf(path);
}

} // namespace

bool syncFolderOf(const std::string& path)
{
    const std::string folder = folderPath(path);
    const int error = faultAt(StepKind::FolderSync)
                          ? platform::folderSyncOutcome(plan->fault == Fault::FolderSyncs ? plan->error : EIO)
                          : platform::syncFolder(folder);
    return error == 0 || fail(platform::wholePathForUser(folder), error);
}

bool replaceWholeFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".new";
    File file;
    const bool replaced = file.open(temporary, File::Mode::CreateEmpty) && file.writeAt(0, bytes.data(), bytes.size()) &&
                          file.sync() && file.close() && syncFolderOf(temporary) && renameFile(temporary, path);
    if (!replaced) {
        file.close();
        ::unlink(temporary.c_str()); // cleaning up, not a step: the failure stays the one to report
        return false;
    }
    platform::syncFolder(folderPath(path)); // unconfirmed, a crash soon after may bring back the old file whole
    return true;
}

} // namespace dbio
