// Whole-file rewrites: the file is replaced whole with its permissions, or,
// when the user made it read-only or a write failed, not at all; nothing that
// stands at a temporary name is written through, and a file that is a link
// stays one while the file it points to is rewritten.

#include "platform/base/replacefile.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using kestrova::test::namesIn;
using kestrova::test::readBytes;
using kestrova::test::TempDir;
using kestrova::test::writeBytes;
namespace fs = std::filesystem;

namespace {

bool writeNew(const std::string& path)
{
    return platform::replaceTextFile(path, [](std::ostream& out) { out << "new\n"; });
}

using Names = std::vector<std::string>;

constexpr auto readOnly = fs::perms::owner_read | fs::perms::group_read;
constexpr auto readWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

} // namespace

TEST(ReplaceTextFile, ReplacesTheFileWholeAndKeepsItsPermissions)
{
    TempDir dir;
    const std::string path = dir.file("my settings.ini");
    writeBytes(path, "old, and longer than the new\r\n");
    fs::permissions(path, readWrite);
    ASSERT_TRUE(writeNew(path));
    EXPECT_EQ(readBytes(path), "new\r\n");
    EXPECT_EQ(fs::status(path).permissions(), readWrite);
    EXPECT_EQ(namesIn(dir.path()), Names{"my settings.ini"});
}

TEST(ReplaceTextFile, AFileTheUserMadeReadOnlyOrAFailedWriteLeavesTheOldFile)
{
    struct Case {
        const char* what;
        fs::perms mode;
        bool diskFull;
    };
    for (const Case& c : {Case{"read-only", readOnly, false}, Case{"full disk", readWrite, true}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("my settings.ini");
        writeBytes(path, "old\r\n");
        fs::permissions(path, c.mode);
        {
            std::optional<kestrova::test::FullDisk> full;
            if (c.diskFull)
                full.emplace();
            EXPECT_FALSE(writeNew(path));
        }
        EXPECT_EQ(readBytes(path), "old\r\n");
        EXPECT_EQ(fs::status(path).permissions(), c.mode);
        EXPECT_EQ(namesIn(dir.path()), Names{"my settings.ini"});
        fs::permissions(path, fs::perms::owner_all); // so the folder can be removed
    }
}

// Whatever stands at the temporary file's name is left alone: a link there,
// to a file outside the folder or to none, is neither followed nor replaced.
TEST(ReplaceTextFile, ALinkAtTheTemporaryNameIsNeverWrittenThrough)
{
    struct Case {
        const char* what;
        bool outsideFileExists;
    };
    for (const Case& c : {Case{"to a file", true}, Case{"dangling", false}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directories("settings folder");
        fs::create_directories("outside");
        const std::string outside = dir.file("outside/victim.txt");
        if (c.outsideFileExists) {
            writeBytes(outside, "not yours\n");
            fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write);
        }
        const std::string path = dir.file("settings folder/s.ini");
        writeBytes(path, "old\r\n");
        fs::create_symlink(outside, path + ".tmp");

        ASSERT_TRUE(writeNew(path));
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(readBytes(path), "new\r\n");
        EXPECT_EQ(fs::read_symlink(path + ".tmp").string(), outside);
        if (c.outsideFileExists) {
            EXPECT_EQ(readBytes(outside), "not yours\n");
            EXPECT_EQ(fs::status(outside).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
        EXPECT_EQ(namesIn("outside"), c.outsideFileExists ? Names{"victim.txt"} : Names{});
        EXPECT_EQ(namesIn("settings folder"), (Names{"s.ini", "s.ini.tmp"}));
    }
}

// A settings file kept elsewhere (a synced folder) and linked into the
// program's folder: the link stays, the file it leads to is rewritten in its
// own folder, with its permissions, or refused when read-only.
TEST(ReplaceTextFile, AFileThatIsALinkStaysOneAndTheFileItLeadsToIsRewritten)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> links; // name, what it points to
        fs::perms mode;
        bool replaced;
    };
    const Case cases[] = {
        {"relative", {{"program/s.ini", "../synced folder/s.ini"}}, readWrite, true},
        {"absolute", {{"program/s.ini", "@/synced folder/s.ini"}}, readWrite, true},
        {"chain", {{"program/s.ini", "../elsewhere/hop.ini"}, {"elsewhere/hop.ini", "../synced folder/s.ini"}},
         readWrite, true},
        {"read-only", {{"program/s.ini", "../synced folder/s.ini"}}, readOnly, false},
        {"loop", {{"program/s.ini", "../elsewhere/hop.ini"}, {"elsewhere/hop.ini", "../program/s.ini"}}, readWrite, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (const char* folder : {"program", "synced folder", "elsewhere"})
            fs::create_directories(folder);
        const std::string synced = dir.file("synced folder/s.ini");
        writeBytes(synced, "old\r\n");
        fs::permissions(synced, c.mode);
        for (const auto& [name, to] : c.links)
            fs::create_symlink(to[0] == '@' ? dir.path().string() + (to + 1) : std::string(to), name);

        EXPECT_EQ(writeNew(dir.file("program/s.ini")), c.replaced);
        EXPECT_EQ(readBytes(synced), c.replaced ? "new\r\n" : "old\r\n");
        EXPECT_EQ(fs::status(synced).permissions(), c.mode);
        for (const auto& [name, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(name)) << name;
        }
        EXPECT_EQ(namesIn("synced folder"), Names{"s.ini"});
        EXPECT_EQ(namesIn("program"), Names{"s.ini"});
        fs::permissions(synced, fs::perms::owner_all);
    }
}
