#include "platform/base/replacefile.h"

#include "platform/base/textfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <locale>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Flushes a file's or a folder's contents to the disk.
bool syncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // A file the user made read-only is not his to lose by a rename over it.
    if (existed && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0))
        return false;
    const std::string temporary = path + ".tmp";
    bool written = false;
    {
        TextOfstream out(temporary);
        if (out.is_open()) {
            out.imbue(std::locale::classic());
            write(out);
            out.close();
            written = !out.fail();
        }
    }
    // The new file and its name are on the disk before it replaces the old
    // one, and the replacement is on the disk before the caller goes on.
    const std::string folder = folderOf(path);
    written = written && (!existed || ::chmod(temporary.c_str(), old.st_mode & 07777) == 0) &&
              syncPath(temporary, O_RDONLY) && syncPath(folder, O_RDONLY | O_DIRECTORY);
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return syncPath(folder, O_RDONLY | O_DIRECTORY);
    std::remove(temporary.c_str());
    return false;
}

} // namespace platform
