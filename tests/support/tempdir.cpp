/*
 * Gives tests a fresh current folder, whole-file byte helpers, a way to leave a socket's name on
 * disk, and a guard that makes every file growth fail. Both guards change state of the whole
 * process: the current directory, or the file-size limit together with the action for SIGXFSZ.
 * Each saves the old state in its constructor and puts it back in its destructor.
 */
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kestrova::test {

// previous_ is taken in the initializer list, before the body changes the current directory.
TempDir::TempDir() : previous_(std::filesystem::current_path())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place and creates the folder with access for its owner only.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // The folder is left before it is removed; errors go to ignored, so the destructor never
    // throws.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A missing or unreadable file inserts no characters, so the result is an empty string.
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order; sorting lets a test compare against a written-out
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

FullDisk::FullDisk()
{
    // A write past the limit raises SIGXFSZ, which would end the process; ignored, the write fails.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (::sigaction(SIGXFSZ, &ignore, &previousAction_) != 0 || ::getrlimit(RLIMIT_FSIZE, &previousLimit_) != 0)
        throw std::runtime_error("cannot limit the file size");
    rlimit none = previousLimit_;
    // Only the soft limit drops to zero; the hard limit stays, so the destructor can raise the
    // soft limit back without privilege.
    none.rlim_cur = 0;
    if (::setrlimit(RLIMIT_FSIZE, &none) != 0)
        throw std::runtime_error("cannot limit the file size");
}

// The limit is restored before the signal action, so no write made between the two steps can raise
// SIGXFSZ under its default action.
FullDisk::~FullDisk()
{
    ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
    ::sigaction(SIGXFSZ, &previousAction_, nullptr);
}

void makeSocketFile(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The length must stay below sun_path's size so that the zero-initialised address keeps a
    // terminating zero after the copied path.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd); // the socket's name stays
}

} // namespace kestrova::test
