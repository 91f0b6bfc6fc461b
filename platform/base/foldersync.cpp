// Folder syncs, the names messages give folders, and the failing syncs tests ask for.

#include "platform/base/foldersync.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace platform {

namespace {

int failingSyncs = 0; // the error every folder sync meets, 0 for none

} // namespace

int folderSyncOutcome(int error) { return error == EINVAL ? 0 : error; }

int syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = failingSyncs != 0 ? failingSyncs : ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return folderSyncOutcome(error);
}

std::string wholePathForUser(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    if (error)
        return path;
    std::string name = whole.lexically_normal().string();
    if (name.size() > 1 && name.back() == '/')
        name.pop_back();
    return name;
}

FailingFolderSyncs::FailingFolderSyncs(int error) { failingSyncs = error; }

FailingFolderSyncs::~FailingFolderSyncs() { failingSyncs = 0; }

} // namespace platform
