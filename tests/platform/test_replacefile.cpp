// Whole-file rewrites: the file is replaced whole with its permissions, or, when the user made it read-only, not at all.

#include "platform/base/replacefile.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

using kestrova::test::readBytes;
using kestrova::test::TempDir;
using kestrova::test::writeBytes;
namespace fs = std::filesystem;

namespace {
bool writeNew(const std::string& path)
{
    return platform::replaceTextFile(path, [](std::ostream& out) { out << "new\n"; });
}
} // namespace

TEST(ReplaceTextFile, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    TempDir dir;
    const std::string path = dir.file("my settings.ini");
    writeBytes(path, "old\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeNew(path));
    EXPECT_EQ(readBytes(path), "new\r\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(ReplaceTextFile, AFileTheUserMadeReadOnlyIsNotReplaced)
{
    TempDir dir;
    const std::string path = dir.file("my settings.ini");
    writeBytes(path, "old\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(writeNew(path));
    EXPECT_EQ(readBytes(path), "old\r\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    fs::permissions(path, fs::perms::owner_all); // so the folder can be removed
}
