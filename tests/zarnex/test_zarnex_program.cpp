// The zarnex program itself, run as the main program runs it: in a directory
// of its own, with "inputs.txt" prepared and the period as first argument.

#include "tests/support/boundedwait.h"
#include "tests/support/tempdir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using kestrova::test::TempDir;
using kestrova::test::readBytes;
using kestrova::test::writeBytes;

struct Finished {
    // Stays -1 when the spawn failed, the wait ran out, or zarnex ended by a signal.
    int exitCode = -1;
    std::string errors;
};

// Runs zarnex in the current directory, waits for it, and collects its
// standard error.
Finished runZarnex(const std::vector<std::string>& arguments)
{
    // argv[0] is the program path; the const_casts only fit posix_spawn's char* const[] parameter,
    // and nothing writes through them.
    std::vector<char*> argv{const_cast<char*>(ZARNEX_PROGRAM)};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard error goes to stderr.log in the current directory, truncated so errors holds only
    // this run's text.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "stderr.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t id = 0;
    Finished result;
    if (posix_spawn(&id, ZARNEX_PROGRAM, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // A bounded wait, so a hanging zarnex fails the test instead of blocking it.
        const ::testing::AssertionResult ended = kestrova::test::endsWithin(id, status);
        EXPECT_TRUE(ended);
        if (ended && WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.errors = readBytes("stderr.log");
    std::filesystem::remove("stderr.log");
    return result;
}

// Same %g formatting as zarnex, so test inputs and expected lines are printed exactly as zarnex
// prints them.
std::string g6(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The lines zarnex should write for these inputs with this alpha: the
// average starts at 0 and is worked in extended precision.
std::string expectedOutputs(const std::vector<double>& inputs, double alpha)
{
    std::string text;
    double average = 0;
    for (double x : inputs) {
        // Long double arithmetic, rounded to double after each step as ExponentialAverage::add
        // does, so the expected text matches digit for digit.
        average = static_cast<double>((1 - static_cast<long double>(alpha)) * average + static_cast<long double>(alpha) * x);
        text += g6(average) + "\r\n";
    }
    return text;
}

} // namespace

TEST(ZarnexProgram, AveragesTheFirstNumberOfEachLine)
{
    TempDir dir;
    writeBytes("inputs.txt", "10 \r\n20 5\r\n30 \r\n");
    // Period 3 gives alpha 2/(3+1) = 0.5: 0.5*10 = 5, then 0.5*5 + 0.5*20 = 12.5, then 0.5*12.5 +
    // 0.5*30 = 21.25; the 5 on the second line is ignored.
    const Finished run = runZarnex({"3"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(readBytes("outputs.txt"), "5\r\n12.5\r\n21.25\r\n");
    EXPECT_EQ(readBytes("done.txt"), "done\r\n");
}

TEST(ZarnexProgram, MatchesAnExponentialAverageOverAPriceSeries)
{
    TempDir dir;
    std::vector<double> closes;
    std::string inputs;
    for (int i = 0; i < 250; ++i) {
        // Closes stay between about 40 and 73 with two decimals, at most four significant digits,
        // so %g writes them exactly and zarnex reads back the same doubles passed to
        // expectedOutputs.
        closes.push_back(std::round((50 + 10 * std::sin(i / 7.0) + i * 0.05) * 100) / 100);
        inputs += g6(closes.back()) + " 1.523e+06\r\n";
    }
    writeBytes("inputs.txt", inputs);
    // Period 14 gives alpha 2/15; the two extra arguments are ignored.
    ASSERT_EQ(runZarnex({"14", "0", "0"}).exitCode, 0);
    EXPECT_EQ(readBytes("outputs.txt"), expectedOutputs(closes, 2.0 / 15));
}

TEST(ZarnexProgram, PeriodsOutsideTheUsualRange)
{
    struct Case {
        const char* period;
        double alpha;
    };
    // 1 follows the input; 0 and a period that is no number give alpha 2.
    for (const Case& c : {Case{"1", 1.0}, Case{"0", 2.0}, Case{"abc", 2.0}, Case{"-3", -1.0}}) {
        // A fresh directory per case, so no case reads another's files.
        TempDir dir;
        writeBytes("inputs.txt", "4\r\n7.5\r\n-2\r\n");
        EXPECT_EQ(runZarnex({c.period}).exitCode, 0) << c.period;
        // Period 0 gives alpha 2: 4 becomes 2*4 = 8, then -8 + 15 = 7, then -7 - 4 = -11; period
        // -3 gives 2/(-2) = -1.
        EXPECT_EQ(readBytes("outputs.txt"), expectedOutputs({4, 7.5, -2}, c.alpha)) << c.period;
    }
}

TEST(ZarnexProgram, LinesThatAreEmptyNotNumbersOrUnfinished)
{
    TempDir dir;
    // Empty lines give nothing, text counts as 0, an unfinished last line is not used.
    writeBytes("inputs.txt", "\r\n8\r\n   \r\n\r\nxyz 4\r\n  8\r\n16");
    ASSERT_EQ(runZarnex({"1"}).exitCode, 0);
    EXPECT_EQ(readBytes("outputs.txt"), "8\r\n0\r\n8\r\n");
}

TEST(ZarnexProgram, WritesSixSignificantDigits)
{
    TempDir dir;
    writeBytes("inputs.txt", "1523456\r\n0.5\r\n");
    ASSERT_EQ(runZarnex({"1"}).exitCode, 0);
    EXPECT_EQ(readBytes("outputs.txt"), "1.52346e+06\r\n0.5\r\n");
}

TEST(ZarnexProgram, EmptyInputGivesAnEmptyAnswer)
{
    TempDir dir;
    writeBytes("inputs.txt", "");
    EXPECT_EQ(runZarnex({"5"}).exitCode, 0);
    EXPECT_EQ(readBytes("outputs.txt"), "");
    // done.txt is written even when there are no lines, so the exchange still ends.
    EXPECT_EQ(readBytes("done.txt"), "done\r\n");
}

TEST(ZarnexProgram, RefusesAtOnceButStillEndsTheExchange)
{
    struct Case {
        std::vector<std::string> arguments;
        bool withInputs;
        const char* why;
    };
    // why is also a text that the error message must contain.
    const std::vector<Case> cases = {
        {{}, true, "no period"},
        {{"10"}, false, "inputs.txt"},
        {{"-1"}, true, "-1"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.withInputs)
            writeBytes("inputs.txt", "1\r\n2\r\n");
        // A stale answer left from before must be emptied even when zarnex refuses.
        writeBytes("outputs.txt", "stale\r\n");
        const Finished run = runZarnex(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.why;
        EXPECT_NE(run.errors.find(c.why), std::string::npos) << run.errors;
        EXPECT_EQ(readBytes("outputs.txt"), "") << c.why;
        EXPECT_EQ(readBytes("done.txt"), "done\r\n") << c.why;
    }
}

TEST(ZarnexProgram, LeavesTheRequestSignalAlone)
{
    TempDir dir;
    writeBytes("inputs.txt", "1\r\n");
    writeBytes("cts.txt", "Clear to send.\r\n");
    ASSERT_EQ(runZarnex({"2"}).exitCode, 0);
    EXPECT_EQ(readBytes("cts.txt"), "Clear to send.\r\n");
}
