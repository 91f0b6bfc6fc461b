/*
 * Bounded waits on child processes and pipes, each failing with a gtest message that says what
 * hung. Every deadline is taken from the steady clock. readable polls a descriptor for the time
 * left, retrying after signals. reportOfChild forks, runs look in the child, and sends its text
 * through a pipe; the parent reads to end of file and then reaps the child, calling both waits
 * with their default bounds.
 */
#include "tests/support/boundedwait.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace kestrova::test {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point end)
{
    // Rounding up turns 0.4 ms left into 1, not 0, which would end the poll at once; a past
    // deadline gives 0, never a negative, which poll takes as waiting forever.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until fd can be read (data or end of file); false at the bound.
bool readable(int fd, Clock::time_point end)
{
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, millisecondsLeft(end));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

::testing::AssertionResult endsWithin(pid_t child, int& status, std::chrono::milliseconds bound)
{
    const auto end = Clock::now() + bound;
    for (;;) {
        // With WNOHANG this returns 0 while the child still runs.
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return ::testing::AssertionSuccess();
        if (ended < 0 && errno != EINTR)
            return ::testing::AssertionFailure() << "process " << child << " cannot be waited for (errno " << errno
                                                 << ")";
        // Past the bound the child is killed and reaped with a blocking wait, so no zombie is
        // left.
        if (Clock::now() >= end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ::testing::AssertionFailure() << "process " << child << " was still running after "
                                                 << bound.count() << " ms" << " and was killed";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

::testing::AssertionResult readsByteWithin(int fd, char& byte, std::chrono::milliseconds bound)
{
    if (!readable(fd, Clock::now() + bound))
        return ::testing::AssertionFailure() << "nothing came through the pipe in " << bound.count() << " ms";
    ssize_t got;
    do {
        got = ::read(fd, &byte, 1);
    } while (got < 0 && errno == EINTR);
    // A read of 0 means every writer closed the pipe before sending a byte.
    if (got != 1)
        return ::testing::AssertionFailure() << "the pipe closed before a byte came";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult readsToEndWithin(int fd, std::string& text, std::chrono::milliseconds bound)
{
    const auto end = Clock::now() + bound;
    char buffer[256];
    for (;;) {
        if (!readable(fd, end))
            return ::testing::AssertionFailure() << "the pipe was not closed within " << bound.count() << " ms"
                                                 << "; read so far: " << text;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // End of file only comes once every write end is closed, here and in the child.
        if (got == 0)
            return ::testing::AssertionSuccess();
        if (got < 0 && errno != EINTR)
            return ::testing::AssertionFailure() << "the pipe cannot be read (errno " << errno << ")";
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string reportOfChild(const std::function<std::string()>& look)
{
    int report[2];
    if (::pipe(report) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const std::string seen = look();
        // _exit skips the atexit handlers and stdio buffers copied from the parent. A short write
        // makes the exit status 1.
        const bool sent = ::write(report[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(report[1]);
    std::string seen;
    // This sees end of file only because the parent has closed its own write end; the child's copy
    // closes when it exits.
    const ::testing::AssertionResult read = readsToEndWithin(report[0], seen);
    ::close(report[0]);
    int status = 0;
    const ::testing::AssertionResult ended = endsWithin(child, status);
    // The message is the read's when the read failed, else the wait's.
    if (!read || !ended)
        return std::string("the child hung: ") + (read ? ended : read).message();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seen : "the child failed: " + seen;
}

} // namespace kestrova::test
