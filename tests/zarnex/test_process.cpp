// Starting and ending detached programs.

#include "platform/base/process.h"

#include "tests/support/boundedwait.h"
#include "tests/support/tempdir.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
using kestrova::test::TempDir;
using kestrova::test::eventually;
using kestrova::test::readBytes;
using kestrova::test::writeBytes;

// Puts a /bin/sh line before body and sets mode 0755, so the file counts as a runnable program for
// locateProgram and startDetachedProcess.
void writeScript(const std::string& path, const std::string& body)
{
    writeBytes(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
}

std::string ownPath() { return fs::read_symlink("/proc/self/exe").string(); }

} // namespace

TEST(LocateProgram, SearchesOwnDirectoryThenCurrentDirectoryThenPath)
{
    // Files are written by relative name and expected under dir.path(), so these tests rely on
    // TempDir making dir the current directory.
    TempDir dir;
    const std::string ownName = fs::path(ownPath()).filename().string();
    // A script named like the test binary sits in the current directory, yet the binary's own copy
    // must win.
    writeScript(ownName, "exit 0\n");
    writeScript("only-here", "exit 0\n");
    writeScript("sh", "exit 0\n");

    EXPECT_EQ(platform::locateProgram(ownName), ownPath()) << "own directory first";
    EXPECT_EQ(platform::locateProgram("only-here"), (dir.path() / "only-here").string());
    EXPECT_EQ(platform::locateProgram("sh"), (dir.path() / "sh").string()) << "current directory before PATH";
    fs::remove("sh");
    // With the local script gone, sh must come from a PATH directory instead.
    const auto fromPath = platform::locateProgram("sh");
    ASSERT_TRUE(fromPath.has_value());
    EXPECT_NE(fs::path(*fromPath).parent_path(), dir.path());
}

TEST(LocateProgram, RefusesWhatCannotRun)
{
    TempDir dir;
    // Each refusal has its own cause: no execute bit, a directory, an empty name, a name found
    // nowhere, and an absolute path to the non-executable file.
    writeBytes("plain", "not a program\n");
    fs::create_directory("folder");
    EXPECT_FALSE(platform::locateProgram("plain"));
    EXPECT_FALSE(platform::locateProgram("folder"));
    EXPECT_FALSE(platform::locateProgram(""));
    EXPECT_FALSE(platform::locateProgram("no-such-program-anywhere"));
    EXPECT_FALSE(platform::locateProgram(dir.file("plain")));
    writeScript("runs", "exit 0\n");
    EXPECT_EQ(platform::locateProgram("./runs"), "./runs") << "a name with a directory is taken as it is";
}

TEST(StartDetachedProcess, HandsOverArgumentsAsAListWithStreamsOnDevNull)
{
    TempDir dir;
    // The script brackets each argument so empty and spaced ones stay visible, records where fds 0
    // to 2 point, and writes its session id (field 6 of /proc/PID/stat) beside its pid; renaming
    // args.tmp last makes args.txt appear complete.
    writeScript("record", "fds=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                          "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> args.tmp; done\n"
                          "echo \"$fds\" >> args.tmp\n"
                          "echo \"$(cut -d' ' -f6 /proc/$$/stat) $$\" >> args.tmp\n"
                          "mv args.tmp args.txt\n");
    // $HOME, the quotes and the semicolon must arrive literally, showing that no shell sees the
    // arguments.
    const auto id = platform::startDetachedProcess({"record", "a b", "$HOME", "'q'", "", "x;y"});
    ASSERT_TRUE(id.has_value());
    ASSERT_TRUE(eventually([] { return fs::exists("args.txt"); }));
    // A session id equal to the returned id shows the child leads a new session of its own.
    const std::string sessionLine = std::to_string(*id) + " " + std::to_string(*id) + "\n";
    EXPECT_EQ(readBytes("args.txt"), "[a b]\n[$HOME]\n['q']\n[]\n[x;y]\n"
                                     "/dev/null\n/dev/null\n/dev/null\n" + sessionLine);
}

TEST(StartDetachedProcess, ReapsEndedChildren)
{
    TempDir dir;
    writeScript("quick", "exit 3\n");
    const auto id = platform::startDetachedProcess({"quick"});
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(eventually([&] { return !platform::isProcessRunning(*id); }));
    // Nothing is left to wait for: no zombie remains.
    errno = 0;
    // -1 with ECHILD means no unwaited child with this id remains for the test to collect.
    EXPECT_EQ(waitpid(*id, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_FALSE(platform::endProcess(*id)) << "a reaped id is never signalled";
}

TEST(StartDetachedProcess, FailsForProgramsThatCannotStart)
{
    TempDir dir;
    writeBytes("plain", "x\n");
    EXPECT_FALSE(platform::startDetachedProcess({}));
    EXPECT_FALSE(platform::startDetachedProcess({"no-such-program-anywhere", "1"}));
    EXPECT_FALSE(platform::startDetachedProcess({"plain"}));
}

TEST(EndProcess, EndsOnlyProcessesStartedHere)
{
    TempDir dir;
    // exec makes sleep take over the script's process, so the returned id is the sleeping process
    // itself.
    writeScript("lingers", "exec sleep 300\n");
    const auto id = platform::startDetachedProcess({"lingers"});
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(platform::isProcessRunning(*id));
    // Neither the test's own pid nor 0, which as a kill target means the whole process group, may
    // be signalled.
    EXPECT_FALSE(platform::endProcess(getpid()));
    EXPECT_FALSE(platform::endProcess(0));
    EXPECT_TRUE(platform::endProcess(*id));
    EXPECT_TRUE(eventually([&] { return !platform::isProcessRunning(*id); }));
}
