// A look at the files as the unprivileged user "nobody", in a child process.

#include "tests/support/asunprivileged.h"

#include "tests/support/boundedwait.h"

#include <sys/wait.h>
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
    int report[2];
    if (::pipe(report) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const uid_t nobody = 65534;
        const std::string seen = ::setgid(nobody) == 0 && ::setuid(nobody) == 0 ? look() : "still root";
        const bool sent = ::write(report[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(report[1]);
    std::string seen;
    const ::testing::AssertionResult read = readsToEndWithin(report[0], seen);
    ::close(report[0]);
    int status = 0;
    const ::testing::AssertionResult ended = endsWithin(child, status);
    if (!read || !ended)
        return std::string("the child hung: ") + (read ? ended : read).message();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seen : "the child failed: " + seen;
}

} // namespace kestrova::test
