// Whole-file rewrites: the file is replaced whole with its permissions, or,
// when the user made it read-only, it is no plain file or a write failed, not
// at all, with the reason; nothing that stands at a temporary name is written
// through, and a file that is a link stays one while the file it points to is
// rewritten.

#include "platform/base/foldersync.h"
#include "platform/base/replacefile.h"

#include "tests/support/asunprivileged.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using kestrova::test::makeSocketFile;
using kestrova::test::namesIn;
using kestrova::test::readBytes;
using kestrova::test::TempDir;
using kestrova::test::writeBytes;
namespace fs = std::filesystem;

namespace {

platform::Rewrite writeNew(const std::string& path)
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

        EXPECT_EQ(static_cast<bool>(writeNew(dir.file("program/s.ini"))), c.replaced);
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

namespace {


} // namespace

// A device, a FIFO, a folder or a socket, named or at the end of a settings
// link, is never turned into a plain file: the rewrite is refused with the
// reason and the thing is left as it is. (The system's /dev/null is reached
// only through a link, and only the refusing code path is taken.)
TEST(ReplaceTextFile, WhatIsNoPlainFileIsRefusedAndLeftAsItIs)
{
    struct Case {
        const char* what;
        std::string target; // "" for a thing made in the folder, at "elsewhere/thing"
        std::function<void(const std::string&)> make;
        fs::file_type type;
        const char* kind;
    };
    const Case cases[] = {
        {"device", "/dev/null", nullptr, fs::file_type::character, "a device"},
        {"FIFO", "", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); }, fs::file_type::fifo,
         "a FIFO"},
        {"folder", "", [](const std::string& at) { fs::create_directory(at); }, fs::file_type::directory, "a folder"},
        {"socket", "", makeSocketFile, fs::file_type::socket, "a socket"},
    };
    for (const Case& c : cases) {
        for (const bool linked : {true, false}) {
            if (!c.make && !linked)
                continue; // a system file is never named to a writer
            SCOPED_TRACE(std::string(c.what) + (linked ? ", linked" : ", named"));
            TempDir dir;
            fs::create_directory("elsewhere");
            const std::string target = c.make ? dir.file("elsewhere/thing") : c.target;
            if (c.make)
                c.make(target);
            const std::string path = linked ? dir.file("s.ini") : target;
            if (linked)
                fs::create_symlink(target, path);

            const platform::Rewrite written = writeNew(path);
            EXPECT_FALSE(written);
            EXPECT_EQ(written.why(), (linked ? "it leads to " + target + ", which is " : std::string("it is ")) +
                                         c.kind + ", not a plain file");
            EXPECT_EQ(fs::symlink_status(target).type(), c.type);
            EXPECT_EQ(linked, fs::is_symlink(path));
            EXPECT_EQ(namesIn(dir.path()), linked ? (Names{"elsewhere", "s.ini"}) : Names{"elsewhere"});
            EXPECT_EQ(namesIn("elsewhere"), c.make ? Names{"thing"} : Names{});
        }
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Links that never reach a file (a loop, more links than the system follows)
// are refused with the reason, the files as they were; 40 links still lead.
TEST(ReplaceTextFile, LinksWithoutAnEndAreRefusedWithTheReason)
{
    const auto chain = [](int links) {
        for (int k = 0; k < links; ++k)
            fs::create_symlink(k + 1 < links ? "hop" + std::to_string(k + 1) : std::string("s.ini"),
                               k == 0 ? std::string("program.ini") : "hop" + std::to_string(k));
        writeBytes("s.ini", "old\r\n");
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {"loop",
         [] {
             fs::create_symlink("hop", "program.ini");
             fs::create_symlink("program.ini", "hop");
         },
         "its symbolic links go round in a loop"},
        {"40 links", [&] { chain(40); }, nullptr},
        {"41 links", [&] { chain(41); }, "it leads through more than 40 symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make();
        const Names before = namesIn(dir.path());
        const platform::Rewrite written = writeNew(dir.file("program.ini"));
        EXPECT_EQ(written.why(), c.why ? c.why : "");
        EXPECT_EQ(namesIn(dir.path()), before);
        if (fs::exists("s.ini")) {
            EXPECT_EQ(readBytes("s.ini"), c.why ? "old\r\n" : "new\r\n");
        }
    }
}

TEST(ReplaceTextFile, AFolderThatTakesNoNewFileIsNamedWithTheReason)
{
    TempDir dir;
    fs::create_directories("program");
    fs::create_directories("read-only folder");
    writeBytes("read-only folder/s.ini", "old\r\n");
    fs::permissions("read-only folder/s.ini", fs::perms::all);
    fs::create_symlink("../read-only folder/s.ini", "program/s.ini");
    // The user "nobody" owns the folder and may not write in it; as root, the
    // look is taken as that user.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown("read-only folder", 65534, 65534), 0);
    }
    fs::permissions("read-only folder", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string path = dir.file("program/s.ini");
    EXPECT_EQ(kestrova::test::asUnprivilegedUser(dir.path(), [&] { return writeNew(path).why(); }),
              "no file can be made in the folder " + dir.file("read-only folder") + " (Permission denied)");
    fs::permissions("read-only folder", fs::perms::owner_all);
    EXPECT_EQ(readBytes("read-only folder/s.ini"), "old\r\n");
    EXPECT_EQ(namesIn("read-only folder"), Names{"s.ini"});
}

TEST(ReplaceTextFile, EveryTemporaryNameTakenIsRefusedWithTheReason)
{
    TempDir dir;
    const std::string path = dir.file("s.ini");
    writeBytes(path, "old\r\n");
    writeBytes(path + ".tmp", "left by a crash");
    for (int k = 1; k < 100; ++k)
        writeBytes(path + "." + std::to_string(k) + ".tmp", "left by a crash");
    EXPECT_EQ(writeNew(path).why(), "the temporary names " + path + ".tmp to " + path + ".99.tmp are all taken");
    EXPECT_EQ(readBytes(path), "old\r\n");
    EXPECT_EQ(namesIn(dir.path()).size(), 101u);
}

// A file named without a folder: a folder sync that fails names the folder
// it is in, not "."; one the file system cannot do counts as done.
TEST(ReplaceTextFile, AFailedFolderSyncNamesTheRealFolder)
{
    struct Case {
        int error;
        const char* bytes;
    };
    for (const Case& c : {Case{EIO, "old\r\n"}, Case{EINVAL, "new\r\n"}}) {
        SCOPED_TRACE(std::strerror(c.error));
        TempDir dir;
        writeBytes("s.ini", "old\r\n");
        platform::Rewrite written = platform::Rewrite::done();
        {
            platform::FailingFolderSyncs failing(c.error);
            written = writeNew("s.ini");
        }
        EXPECT_EQ(written.why(), c.error == EINVAL ? std::string()
                                                   : "the folder " + fs::current_path().string() +
                                                         " cannot be synced (Input/output error)");
        EXPECT_EQ(written.cannotWrite("s.ini"), "Cannot write s.ini: " + written.why());
        EXPECT_EQ(readBytes("s.ini"), c.bytes);
        EXPECT_EQ(namesIn(dir.path()), Names{"s.ini"});
    }
}
