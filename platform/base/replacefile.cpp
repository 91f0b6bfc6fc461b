#include "platform/base/replacefile.h"

#include "platform/base/textfile.h"

#include <cstdio>
#include <locale>

namespace platform {

bool replaceTextFile(const std::string& path, const std::function<void(std::ostream&)>& write)
{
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
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    std::remove(temporary.c_str());
    return false;
}

} // namespace platform
