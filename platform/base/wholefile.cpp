/*
 * Replaces a text file by writing a sibling .tmp file, then renaming it over the original only
 * after every write succeeded.
 */
#include "platform/base/wholefile.h"

#include "platform/base/textfile.h"

#include <cstdio>
#include <locale>

namespace platform {

bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const std::string temporary = path + ".tmp";
    TextOfstream out(temporary);
    if (!out.is_open())
        return false;
    out.imbue(std::locale::classic());
    write(out);
    out.flush();
    out.close();
    // A failed write, flush or close leaves the stream failed, so the temporary file is removed.
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace platform
