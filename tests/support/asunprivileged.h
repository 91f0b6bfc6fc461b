#pragma once
// Running a look at the files as the unprivileged user "nobody" when the tests
// run as root, for whom no permission bit stands in the way.

#include <filesystem>
#include <functional>
#include <string>

namespace kestrova::test {

// Runs `look` as "nobody" when the tests run as root (in a child process, with
// `folder` and the files in it opened to that user but for those the test made
// unreadable, and folders that user owns left to their owner's bits), else as
// it is, and returns what it reports.
std::string asUnprivilegedUser(const std::filesystem::path& folder, const std::function<std::string()>& look);

} // namespace kestrova::test
