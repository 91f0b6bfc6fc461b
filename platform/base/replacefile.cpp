#include "platform/base/replacefile.h"

#include "platform/base/foldersync.h"
#include "platform/base/textfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <locale>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path.
constexpr int maxLinkHops = 40;
// Names tried for the temporary file: "X.tmp", then "X.1.tmp" and on, past
// what other writers or a crash left.
constexpr int temporaryNames = 100;

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file a write to `path` is meant for: `path` itself, or the file at the
// end of the chain of symbolic links it starts (a relative link read from its
// own folder). Empty when the chain does not end.
std::string endOfLinks(std::string path)
{
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return {};
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
    }
    return {};
}

bool isReadOnly(const std::string& path, const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Creates a new, empty file beside `target` under a name that nothing stood
// at (whatever stands at a name, a link above all, is never opened): its
// descriptor, and its name in `name`; -1 when none could be made.
int createTemporaryBeside(const std::string& target, std::string& name)
{
    for (int attempt = 0; attempt < temporaryNames; ++attempt) {
        name = target + (attempt == 0 ? std::string() : "." + std::to_string(attempt)) + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes the text to the open file `fd` (which stays open); false when any write or the flush failed.
bool writeText(int fd, const std::function<void(std::ostream&)>& write)
{
    TextOfstream out;
    out.attach(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!out.is_open())
        return false;
    out.imbue(std::locale::classic());
    write(out);
    out.close();
    return !out.fail();
}

} // namespace

bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const std::string target = endOfLinks(path);
    if (target.empty())
        return false;
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // A file the user made read-only is not his to lose by a rename over it.
    if (existed && isReadOnly(target, old))
        return false;
    std::string temporary;
    const int fd = createTemporaryBeside(target, temporary);
    if (fd < 0)
        return false;
    bool written = (!existed || ::fchmod(fd, old.st_mode & 07777) == 0) && writeText(fd, write) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    // The new file and its name are on the disk before it replaces the old
    // one, and the replacement is on the disk before the caller goes on.
    const std::string folder = folderOf(target);
    if (written && syncFolder(folder) == 0 && std::rename(temporary.c_str(), target.c_str()) == 0)
        return syncFolder(folder) == 0;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace platform
