/*
 * Opens the record file and the index in turn only to test them, closes each at once, and warns
 * about the first one the plain-file rule refuses.
 */
#include "database/readablefiles.h"

#include "database/dbfiles.h"
#include "platform/base/foldersync.h"
#include "platform/base/plainfile.h"

#include <fcntl.h>
#include <unistd.h>

bool databaseFilesReadable(const std::string& nxtPath, const std::string& caption)
{
    for (const std::string& path : {nxtPath, dbfile::indexPath(nxtPath)}) {
        std::string why;
        const int fd = platform::openPlainFile(path, O_RDONLY, &why);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        // A failed open that gives no reason falls through to the next file.
        if (!why.empty()) {
            platform::warnWhenNotRead(nullptr, platform::FileRead::refused(why), platform::wholePathForUser(path),
                                      caption);
            return false;
        }
    }
    return true;
}
