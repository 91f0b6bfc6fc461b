#pragma once
// A fresh empty directory that is made current for the test's lifetime, then
// removed; the previous current directory is restored.

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace kestrova::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Whole-file helpers for fixtures: bytes in, bytes out, nothing translated.
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
// The names in a folder, sorted (to see that a writer left nothing behind).
std::vector<std::string> namesIn(const std::filesystem::path& folder);
// A socket's name at path, as a program that listened there leaves it.
void makeSocketFile(const std::string& path);

// While it lives, no file of this process grows: a write past a file's end
// fails (EFBIG), as on a full disk. Unlike a read-only folder, this holds for
// every user, root included.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previousLimit_{};
    struct sigaction previousAction_ {};
};

} // namespace kestrova::test
