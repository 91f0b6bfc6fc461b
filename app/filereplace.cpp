// Whole-file rewrites through a temporary file and a rename.

#include "app/filereplace.h"

#include "platform/base/textfile.h"

#include <cstdio>
#include <filesystem>

// Writes through path + ".tmp", checking the stream both after the flush and after the close. Any
// failure removes the temporary file and returns false. Only after a successful close is the
// temporary renamed over path, and a failed rename also removes it.
bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
    const std::string temporary = path + ".tmp";
    {
        platform::TextOfstream out(temporary);
        if (!out.is_open())
            return false;
        write(out);
        out.flush();
        const bool written = static_cast<bool>(out);
        out.close();
        if (!written || !out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
