// The plain-file rule: what may be opened, how it is opened, and how much of
// a small file is read.

#include "platform/base/plainfile.h"

#include "platform/base/foldersync.h"
#include "platform/base/uiservices.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string errorText(int error) { return std::strerror(error); }

// "it is a FIFO, not a plain file", or for a link "it leads to <its end>,
// which is a FIFO, not a plain file" (as a refused rewrite says it).
std::string notPlain(const std::string& path, const std::string& kind)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        if (char* end = ::realpath(path.c_str(), nullptr)) {
            const std::string target = end;
            std::free(end);
            return "it leads to " + wholePathForUser(target) + ", which is " + kind + ", not a plain file";
        }
    return "it is " + kind + ", not a plain file";
}

// Nothing stands at the path (or at the end of its links): the caller's missing file.
bool nothingThere(int error) { return error == ENOENT || error == ENOTDIR; }

std::string sizeForUser(std::size_t bytes)
{
    constexpr std::size_t megabyte = 1024 * 1024;
    if (bytes % megabyte == 0)
        return std::to_string(bytes / megabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string tooLarge(std::size_t bound) { return "it is larger than " + sizeForUser(bound); }

} // namespace

std::optional<std::string> notPlainFileKind(mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file of a kind that is read or written";
}

int openPlainFile(const std::string& path, int flags, std::string* why)
{
    std::string reason;
    const auto fail = [&](int error, std::string text) {
        if (why)
            *why = std::move(text);
        errno = error;
        return -1;
    };
    // What is no plain file is refused before it is opened: opening a device
    // may already do something.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (const auto kind = notPlainFileKind(st.st_mode))
            return fail(EINVAL, notPlain(path, *kind));
    } else if (const int error = errno; !nothingThere(error) || (flags & O_CREAT) == 0) {
        return fail(error, nothingThere(error) ? std::string() : "it cannot be reached (" + errorText(error) + ")");
    }
    // Not blocking in the open all the same: a FIFO may have taken the
    // file's place since it was looked at.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) {
        const int error = errno;
        return fail(error, nothingThere(error) ? std::string() : "it cannot be opened (" + errorText(error) + ")");
    }
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
        reason = "it cannot be looked at (" + errorText(error) + ")";
    } else if (const auto kind = notPlainFileKind(st.st_mode)) {
        error = EINVAL;
        reason = notPlain(path, *kind);
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error = errno;
        reason = "it cannot be opened (" + errorText(error) + ")";
    }
    if (error != 0) {
        ::close(fd);
        return fail(error, std::move(reason));
    }
    return fd;
}

bool nothingAt(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && nothingThere(errno);
}

std::optional<std::string> tooLargeToRead(const std::string& path, std::size_t bound)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > bound)
        return tooLarge(bound);
    return std::nullopt;
}

const std::string& FileRead::empty()
{
    static const std::string none;
    return none;
}

std::string FileRead::text() const
{
    const std::string& raw = bytes();
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (raw[i] != '\r' || i + 1 == raw.size() || raw[i + 1] != '\n')
            text += raw[i];
    return text;
}

FileRead readPlainFile(const std::string& path, std::size_t bound)
{
    std::string why;
    const int fd = openPlainFile(path, O_RDONLY, &why);
    if (fd < 0)
        return why.empty() ? FileRead::missing() : FileRead::refused(why);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > bound) {
        ::close(fd);
        return FileRead::refused(tooLarge(bound));
    }
    // The size looked at may grow while the file is read: one byte over the
    // bound is enough to refuse it.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (true) {
        if (got == bytes.size())
            bytes.resize(std::min(bound + 1, std::max<std::size_t>(4096, 2 * bytes.size())));
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return FileRead::refused("it cannot be read (" + errorText(error) + ")");
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
        if (got > bound) {
            ::close(fd);
            return FileRead::refused(tooLarge(bound));
        }
    }
    ::close(fd);
    bytes.resize(got);
    return FileRead::read(std::move(bytes));
}

void warnWhenNotRead(TWindow* owner, const FileRead& read, const std::string& name, const std::string& caption)
{
    if (read.wasRefused())
        MessageBox(owner, read.cannotRead(name) + ".", caption, MB_OK | MB_ICONWARNING);
}

void tellReadRefusal(TWindow* owner, const std::string& path, const std::string& name, const std::string& why,
                     const std::string& caption)
{
    static RefusalsTold told;
    if (told.tellNow(wholePathForUser(path), why))
        warnWhenNotRead(owner, FileRead::refused(why), name, caption);
}

bool RefusalsTold::tellNow(const std::string& name, const std::string& why)
{
    if (why.empty()) {
        told_.erase(name);
        return false;
    }
    const auto [it, first] = told_.try_emplace(name, why);
    if (!first && it->second == why)
        return false;
    it->second = why;
    return true;
}

} // namespace platform
