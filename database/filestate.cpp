/*
 * Each file's stat data becomes a FileState, and the record file, chunk index and full index are
 * stat'd together so that their states can be compared whole with the states noted when they were
 * last read.
 */
#include "database/filestate.h"

#include "database/dbfiles.h"

#include <sys/stat.h>

std::optional<FileState> fileStateOf(const std::string& path)
{
    struct stat status {};
    // Any failed stat gives nothing, not only a missing file: an unreadable folder does too.
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    // The seconds and nanoseconds are kept apart, so two states match only to the nanosecond.
    return FileState{status.st_dev,          status.st_ino,          status.st_size,
                     status.st_mtim.tv_sec,  status.st_mtim.tv_nsec, status.st_ctim.tv_sec,
                     status.st_ctim.tv_nsec};
}

std::optional<DatabaseFileStates> databaseFileStatesOf(const std::string& nxtPath)
{
    const auto records = fileStateOf(nxtPath);
    const auto chunkIndex = fileStateOf(dbfile::indexPath(nxtPath));
    const auto fullIndex = fileStateOf(dbfile::fullIndexPath(nxtPath));
    if (!records || !chunkIndex || !fullIndex)
        return std::nullopt;
    return DatabaseFileStates{*records, *chunkIndex, *fullIndex};
}
