#include "database/dblock.h"

#include "platform/base/uiservices.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// One lock file as this process holds it: its one descriptor and how many
// locks of each level are taken on it.
struct Holding {
    int fd = -1;
    bool writable = false;
    int readers = 0;
    int writers = 0;
    int committers = 0;
    int waiting = 0; // takes waiting for another program, which let messages through meanwhile

    int& count(DatabaseLock::Level level)
    {
        return level == DatabaseLock::Level::Read ? readers : level == DatabaseLock::Level::Write ? writers : committers;
    }
    bool unused() const { return readers == 0 && writers == 0 && committers == 0 && waiting == 0; }
    short writerByte() const { return writers + committers > 0 ? F_WRLCK : F_UNLCK; }
    short readerByte() const { return committers > 0 ? F_WRLCK : readers > 0 ? F_RDLCK : F_UNLCK; }
};

using Key = std::pair<unsigned long long, unsigned long long>; // device, inode
std::map<Key, Holding> holdings;

constexpr off_t kWriterByte = 0;
constexpr off_t kReaderByte = 1;

struct flock byteLock(off_t byte, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return lock;
}

bool lockByte(int fd, off_t byte, short type)
{
    struct flock lock = byteLock(byte, type);
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The kind of lock another program holds on the byte, F_UNLCK for none.
short heldByOthers(int fd, off_t byte)
{
    struct flock lock = byteLock(byte, F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 ? lock.l_type : F_WRLCK;
}

// Brings the file's locks from what `before` needed to what `now` needs; on
// failure the file keeps the locks of `before` and errno tells why.
bool apply(const Holding& before, const Holding& now)
{
    if (now.writerByte() != before.writerByte() && !lockByte(now.fd, kWriterByte, now.writerByte()))
        return false;
    if (now.readerByte() != before.readerByte() && !lockByte(now.fd, kReaderByte, now.readerByte())) {
        const int error = errno;
        if (now.writerByte() != before.writerByte())
            lockByte(now.fd, kWriterByte, before.writerByte()); // giving back what was just taken cannot fail
        errno = error;
        return false;
    }
    return true;
}

// Whether what stands in the way is another program's reading, not its change.
bool heldForReading(int fd)
{
    return heldByOthers(fd, kWriterByte) == F_UNLCK && heldByOthers(fd, kReaderByte) == F_RDLCK;
}

void forget(const Key& key)
{
    const auto found = holdings.find(key);
    if (found != holdings.end() && found->second.unused()) {
        ::close(found->second.fd);
        holdings.erase(found);
    }
}

// Why a link at the lock file's name is refused.
constexpr const char* kLinkNotFollowed = "a symbolic link, which is not followed";

} // namespace

DatabaseLock::Result DatabaseLock::take(const std::string& nxtPath, Level level, std::chrono::milliseconds patience)
{
    release();
    readByAnother_ = false;
    linked_ = false;
    const Result result = lock(nxtPath, level, patience);
    if (result != Result::CannotLock || level != Level::Read || linked_)
        return result;
    // No lock file can be made (a read-only folder, where nobody can change
    // the database either) or the file system keeps no locks: reading goes on.
    held_ = true;
    locked_ = false;
    level_ = level;
    return Result::Taken;
}

DatabaseLock::Result DatabaseLock::lock(const std::string& nxtPath, Level level, std::chrono::milliseconds patience)
{
    const std::string path = dbfile::lockPath(nxtPath);
    // Never through a link: a dangling one would make its target, wherever it points.
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
    const int openError = errno;
    if (fd < 0 && openError != ELOOP) {
        writable = false;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    }
    const auto cannot = [&](int error) {
        failure_ = {path, std::strerror(error)};
        return Result::CannotLock;
    };
    if (openError == ELOOP && fd < 0) {
        linked_ = true;
        failure_ = {path, std::string("it is ") + kLinkNotFollowed};
        return Result::CannotLock;
    }
    if (fd < 0)
        return cannot(openError);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return cannot(error);
    }
    const Key key{static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino)};
    const auto [entry, added] = holdings.try_emplace(key, Holding{fd, writable});
    if (!added)
        ::close(fd); // the locks belong to the descriptor already held, which this close leaves alone
    Holding& holding = entry->second;
    if (level != Level::Read && !holding.writable) {
        forget(key);
        return cannot(openError);
    }

    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::optional<platform::WaitCursor> waitCursor; // from the first wait on
    for (;;) {
        const Holding before = holding;
        ++holding.count(level);
        if (apply(before, holding))
            break;
        const int error = errno;
        --holding.count(level);
        if (error != EAGAIN && error != EACCES) {
            forget(key);
            return cannot(error);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            readByAnother_ = heldForReading(holding.fd);
            forget(key);
            return Result::Busy;
        }
        if (!waitCursor)
            waitCursor.emplace();
        // The windows stay painted, and no input reaches them: the caller of
        // a database operation finds its windows and state as it left them.
        // Should anything that runs meanwhile take and give back this file's
        // locks, it does not drop its descriptor.
        ++holding.waiting;
        platform::repaintWaitingWindows();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        --holding.waiting;
    }
    held_ = true;
    locked_ = true;
    level_ = level;
    key_[0] = key.first;
    key_[1] = key.second;
    return Result::Taken;
}

void DatabaseLock::release()
{
    if (!held_)
        return;
    held_ = false;
    if (!locked_)
        return;
    const Key key{key_[0], key_[1]};
    const auto found = holdings.find(key);
    if (found == holdings.end())
        return;
    Holding& holding = found->second;
    const Holding before = holding;
    --holding.count(level_);
    apply(before, holding); // giving locks back cannot be refused
    forget(key);
}

std::string DatabaseLock::refusal() const
{
    // A link is refused before anything is written, a read's lock included.
    return linked_ ? failure_.path + " is " + kLinkNotFollowed
                   : failure_.path + " cannot be written (" + failure_.reason + ")";
}

void tellCannotLock(const DatabaseLock& lock, const std::string& outcome)
{
    MessageBox(nullptr, lock.refusal() + "; " + outcome, "Kestrova Error", MB_OK | MB_ICONWARNING);
}

void tellHeldByAnotherProgram(bool reading)
{
    // Told inside the operation that waited: the other windows stay as still as during the wait.
    const platform::InputHold hold(platform::InputHold::Takers::none);
    MessageBox(nullptr,
               std::string("The database is being ") + (reading ? "read" : "changed") +
                   " by another program. Try again when it has finished.",
               "Database Error", MB_OK | MB_ICONWARNING);
}
