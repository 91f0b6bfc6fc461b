/*
 * Replaces a text file through a temporary file beside it; the new text is written by the caller's
 * callback.
 */
#include "chartwindow/replacetextfile.h"

#include "platform/base/textfile.h"

#include <cstdio>

bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const std::string temporary = path + ".tmp";
    platform::TextOfstream out(temporary);
    if (!out.is_open())
        return false;
    write(out);
    // Closing flushes, so a failed flush shows in the stream state tested next.
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
