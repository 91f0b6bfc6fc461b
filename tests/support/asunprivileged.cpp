// A look at the files as the unprivileged user "nobody", in a child process.

#include "tests/support/asunprivileged.h"

#include "tests/support/boundedwait.h"

#include <unistd.h>

namespace kestrova::test {

std::string asUnprivilegedUser(const std::filesystem::path& folder, const std::function<std::string()>& look)
{
    if (::geteuid() != 0)
        return look();
    using std::filesystem::perms;
    const auto add = std::filesystem::perm_options::add;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_directory())
            std::filesystem::permissions(entry.path(), perms::others_all, add);
        else if (entry.status().permissions() != perms::none) // a file the test closed stays closed
            std::filesystem::permissions(entry.path(), perms::others_read | perms::others_write, add);
    }
    std::filesystem::permissions(folder, perms::others_all, add);
    return reportOfChild([&look] {
        const uid_t nobody = 65534;
        return ::setgid(nobody) == 0 && ::setuid(nobody) == 0 ? look() : std::string("still root");
    });
}

} // namespace kestrova::test
