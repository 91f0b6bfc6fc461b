/*
 * Builds the table of things a test can place at a file's path instead of a plain file. Each row
 * pairs a maker with the reason a reader is expected to give when it refuses that thing. A maker
 * creates its thing at path, and for links also at target. The reason for a link row names target,
 * so a test passes the same target to make and to why.
 */
#include "tests/support/notplainstands.h"

#include "platform/base/plainfile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace kestrova::test {

namespace {

namespace fs = std::filesystem;

// ASSERT_EQ can only return from a void function, so a failed mkfifo ends this helper and not the
// caller's lambda; the path goes into the failure message.
void makeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }

} // namespace

const std::vector<NotPlainStand>& notPlainStands()
{
    // Static, so the rows are built on the first call and every later call returns the same
    // vector.
    static const std::vector<NotPlainStand> stands = {
        {"a folder", [](const std::string& path, const std::string&) { fs::create_directory(path); },
         [](const std::string&) { return "it is a folder, not a plain file"; }},
        {"a FIFO", [](const std::string& path, const std::string&) { makeFifo(path); },
         [](const std::string&) { return "it is a FIFO, not a plain file"; }},
        {"a socket", [](const std::string& path, const std::string&) { makeSocketFile(path); },
         [](const std::string&) { return "it is a socket, not a plain file"; }},
        {"a link to a folder",
         [](const std::string& path, const std::string& target) {
             // The folder is made first so that the link leads to something that exists.
             fs::create_directory(target);
             fs::create_symlink(target, path);
         },
         [](const std::string& target) { return "it leads to " + target + ", which is a folder, not a plain file"; }},
        {"a link to a FIFO",
         [](const std::string& path, const std::string& target) {
             makeFifo(target);
             fs::create_symlink(target, path);
         },
         [](const std::string& target) { return "it leads to " + target + ", which is a FIFO, not a plain file"; }},
        {"a link to a socket",
         [](const std::string& path, const std::string& target) {
             makeSocketFile(target);
             fs::create_symlink(target, path);
         },
         [](const std::string& target) { return "it leads to " + target + ", which is a socket, not a plain file"; }},
        {"a link to /dev/zero",
         [](const std::string& path, const std::string&) { fs::create_symlink("/dev/zero", path); },
         [](const std::string&) { return std::string("it leads to /dev/zero, which is a device, not a plain file"); }},
        {"a link loop",
         [](const std::string& path, const std::string& target) {
             // Each link names the other, so following either never ends and the system reports
             // ELOOP; the expected reason quotes the system's own text for that error.
             fs::create_symlink(target, path);
             fs::create_symlink(path, target);
         },
         [](const std::string&) { return "it cannot be reached (" + std::string(std::strerror(ELOOP)) + ")"; }},
        {"a file over the bound",
         [](const std::string& path, const std::string&) {
             writeBytes(path, "");
             // Growing an empty file by resizing leaves a hole, so the file reports one byte past
             // the bound while holding no data.
             fs::resize_file(path, platform::smallFileBound + 1); // sparse: no disk taken
         },
         [](const std::string&) { return std::string("it is larger than 16 MB"); }, true},
    };
    return stands;
}

} // namespace kestrova::test
