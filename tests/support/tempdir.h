#pragma once
// A fresh empty directory that is made current for the test's lifetime, then
// removed; the previous current directory is restored.

#include <filesystem>
#include <string>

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

} // namespace kestrova::test
