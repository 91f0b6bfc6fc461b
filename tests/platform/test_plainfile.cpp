// The plain-file rule: what it opens, what it refuses and in which words, the
// bound on a small file, the once-told refusals, and the registry store that
// reads under it.

#include "platform/base/plainfile.h"
#include "platform/base/registrystore.h"
#include "platform/base/replacefile.h"
#include "platform/base/textfile.h"

#include "tests/support/asunprivileged.h"
#include "tests/support/boundedwait.h"
#include "tests/support/harness.h"
#include "tests/support/notplainstands.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using kestrova::test::NotPlainStand;
using kestrova::test::notPlainStands;
using kestrova::test::readBytes;
using kestrova::test::TempDir;
using kestrova::test::writeBytes;

namespace {

namespace fs = std::filesystem;

std::string outcomeOf(const platform::FileRead& read)
{
    switch (read.outcome()) {
    case platform::FileRead::Outcome::read:
        return "read: " + read.bytes();
    case platform::FileRead::Outcome::missing:
        return "missing";
    case platform::FileRead::Outcome::refused:
        return "refused: " + read.why();
    }
    return {};
}


// What can stand where a small file is looked for, and /dev/null besides: a
// device that ends at once must be refused all the same.
std::vector<NotPlainStand> everyKind()
{
    std::vector<NotPlainStand> stands = notPlainStands();
    stands.push_back({"a link to /dev/null",
                      [](const std::string& path, const std::string&) { fs::create_symlink("/dev/null", path); },
                      [](const std::string&) {
                          return std::string("it leads to /dev/null, which is a device, not a plain file");
                      }});
    return stands;
}

} // namespace

// Nothing but a plain file is read, nothing waits, and each refusal says what
// stood there.
TEST(PlainFile, OnlyAPlainFileIsReadAndEveryRefusalSaysWhy)
{
    for (const NotPlainStand& stand : everyKind()) {
        SCOPED_TRACE(stand.name);
        TempDir one;
        const std::string path = one.file("file"), target = one.file("target");
        stand.make(path, target);
        const std::string why = stand.why(target);
        EXPECT_EQ(kestrova::test::reportOfChild([&] { return outcomeOf(platform::readPlainFile(path)); }),
                  "refused: " + why);
        // A text stream opens what has no bound, and refuses the rest in the same words.
        EXPECT_EQ(kestrova::test::reportOfChild([&] { return platform::TextIfstream(path).refusal(); }),
                  stand.overTheBound ? "" : why);
        EXPECT_EQ(kestrova::test::reportOfChild([&] { return outcomeOf(platform::readPlainFile("/dev/zero")); }),
                  "refused: it is a device, not a plain file");
    }
}

TEST(PlainFile, APlainFileIsReadWholeAndWhatIsNotThereIsMissing)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), "one\r\ntwo\rthree\nlast");
    fs::create_symlink(dir.file("a.txt"), dir.file("link.txt"));
    fs::create_symlink(dir.file("gone.txt"), dir.file("dangling.txt"));
    EXPECT_EQ(outcomeOf(platform::readPlainFile(dir.file("a.txt"))), "read: one\r\ntwo\rthree\nlast");
    EXPECT_EQ(platform::readPlainFile(dir.file("link.txt")).text(), "one\ntwo\rthree\nlast");
    EXPECT_EQ(outcomeOf(platform::readPlainFile(dir.file("missing.txt"))), "missing");
    EXPECT_EQ(outcomeOf(platform::readPlainFile(dir.file("dangling.txt"))), "missing");
    EXPECT_EQ(outcomeOf(platform::readPlainFile(dir.file("a.txt/below"))), "missing");
}

// A bound is a bound to the byte, whatever size the file had when looked at.
TEST(PlainFile, TheBoundHoldsToTheByte)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), std::string(100, 'x'));
    EXPECT_EQ(outcomeOf(platform::readPlainFile(dir.file("a.txt"), 100)), "read: " + std::string(100, 'x'));
    EXPECT_EQ(outcomeOf(platform::readPlainFile(dir.file("a.txt"), 99)), "refused: it is larger than 99 bytes");
}

TEST(PlainFile, AFileTheReaderCannotOpenIsRefusedWithTheSystemsWords)
{
    TempDir dir;
    writeBytes(dir.file("closed.txt"), "secret\r\n");
    fs::permissions(dir.file("closed.txt"), fs::perms::none);
    EXPECT_EQ(kestrova::test::asUnprivilegedUser(
                  dir.path(), [&] { return outcomeOf(platform::readPlainFile(dir.file("closed.txt"))); }),
              "refused: it cannot be opened (Permission denied)");
    fs::permissions(dir.file("closed.txt"), fs::perms::owner_all);
}

// A small file too large to read is not replaced either: what could not be
// read is never lost to a rewrite.
TEST(PlainFile, ASmallFileTooLargeToReadIsNotReplaced)
{
    TempDir dir;
    writeBytes(dir.file("large.ini"), "kept");
    fs::resize_file(dir.file("large.ini"), platform::smallFileBound + 1);
    const platform::Rewrite written =
        platform::replaceSmallTextFile(dir.file("large.ini"), [](std::ostream& out) { out << "new\n"; });
    EXPECT_EQ(written.why(), "it is larger than 16 MB");
    EXPECT_EQ(fs::file_size(dir.file("large.ini")), platform::smallFileBound + 1);
    EXPECT_EQ(kestrova::test::namesIn(dir.path()), std::vector<std::string>{"large.ini"});
    ASSERT_TRUE(platform::replaceSmallTextFile(dir.file("small.ini"), [](std::ostream& out) { out << "new\n"; }));
    EXPECT_EQ(readBytes(dir.file("small.ini")), "new\r\n");
}

TEST(PlainFile, ARefusalIsToldOnceUntilTheFileIsUsedAgain)
{
    platform::RefusalsTold told;
    const struct Step {
        const char* name;
        const char* why;
        bool tell;
    } steps[] = {
        {"a.ini", "it is read-only", true},  {"a.ini", "it is read-only", false},
        {"b.ini", "it is read-only", true},  {"a.ini", "it is a folder, not a plain file", true},
        {"a.ini", "", false},                {"a.ini", "it is a folder, not a plain file", true},
        {"a.ini", "it is a folder, not a plain file", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.name) + ": " + step.why);
        EXPECT_EQ(told.tellNow(step.name, step.why), step.tell);
    }
}

// The register the readers without one of their own share: a refusal is told
// once until the file is read again, and a file of the same name in another
// folder is another file.
TEST(PlainFile, ASharedRefusalIsToldOncePerFileUntilItIsReadAgain)
{
    TempDir first, second;
    const std::string a = first.file("x.ini"), b = second.file("x.ini");
    const struct Step {
        std::string path;
        const char* why;
        bool tell;
    } steps[] = {
        {a, "it is a FIFO, not a plain file", true},  {a, "it is a FIFO, not a plain file", false},
        {b, "it is a FIFO, not a plain file", true},  {a, "it is a folder, not a plain file", true},
        {a, "", false},                               {a, "it is a folder, not a plain file", true},
    };
    platform::TestHarness harness;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path + ": " + step.why);
        const std::size_t before = harness.messageBoxes().size();
        platform::tellReadRefusal(nullptr, step.path, "x.ini", step.why, "File Error");
        ASSERT_EQ(harness.messageBoxes().size(), before + (step.tell ? 1 : 0));
        if (step.tell) {
            EXPECT_EQ(harness.messageBoxes().back().caption, "File Error");
            EXPECT_EQ(harness.messageBoxes().back().text, std::string("Cannot read x.ini: ") + step.why + ".");
        }
    }
}

// The registry file against everything that is no plain file, or too large:
// one box names it and says why, nothing is written, nothing waits, and the
// store reads as empty.
TEST(RegistryStore, ARefusedFileIsToldAndLeftAsItIs)
{
    for (const NotPlainStand& stand : everyKind()) {
        SCOPED_TRACE(stand.name);
        TempDir dir;
        const std::string path = dir.file("registry");
        stand.make(path, dir.file("target"));
        const std::vector<std::string> before = kestrova::test::namesIn(dir.path());
        const std::string seen = kestrova::test::reportOfChild([&] {
            platform::TestHarness harness;
            platform::RegistryStore store(path);
            const bool changed = store.setDefaultValue("Kestrova.Application\\DefaultIcon", "x");
            const bool found = store.hasKey("Kestrova.Application");
            std::string report = std::string(changed ? "changed" : "unchanged") + (found ? " found" : " empty");
            for (const platform::ShownMessageBox& box : harness.messageBoxes())
                report += "\n" + box.caption + ": " + box.text;
            return report;
        });
        const std::string why = platform::readPlainFile(path).why();
        ASSERT_FALSE(why.empty());
        const std::string box = "Kestrova error: Cannot read " + path + ": " + why + ".";
        EXPECT_EQ(seen, "unchanged empty\n" + box); // the look after the change does not tell it again
        EXPECT_EQ(kestrova::test::namesIn(dir.path()), before);
    }
}

TEST(RegistryStore, ALastLineWithoutALineEndIsAKey)
{
    TempDir dir;
    writeBytes(dir.file("registry"), "A\nA\\B\tvalue");
    platform::RegistryStore store(dir.file("registry"));
    EXPECT_EQ(store.defaultValue("A\\B"), std::optional<std::string>("value"));
    ASSERT_TRUE(store.createKey("C"));
    EXPECT_EQ(readBytes(dir.file("registry")), "A\nA\\B\tvalue\nC\n");
}
