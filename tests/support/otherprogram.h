#pragma once
// Another running program for the tests of two programs on one database: a
// forked process running a body of the test's choosing, with one byte each
// way between it and the test to order what the two do.

#include "tests/support/boundedwait.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrova::test {

class OtherProgram {
public:
    // Starts the other program; `body`'s result becomes its exit status.
    explicit OtherProgram(const std::function<int(OtherProgram&)>& body)
    {
        if (::pipe(toTest_) != 0 || ::pipe(toOther_) != 0)
            ADD_FAILURE() << "no pipes";
        pid_ = ::fork();
        if (pid_ == 0)
            ::_exit(body(*this));
    }
    ~OtherProgram()
    {
        if (pid_ > 0) { // a failed test must not leave it waiting
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {toTest_[0], toTest_[1], toOther_[0], toOther_[1]})
            ::close(fd);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // In the other program: waits until the test says go.
    void awaitGo()
    {
        char byte = 0;
        [[maybe_unused]] auto got = ::read(toOther_[0], &byte, 1);
    }
    // In the other program: tells the test it holds the database, then waits until the test has tried it.
    void holdUntilTried()
    {
        char byte = 'h';
        [[maybe_unused]] auto wrote = ::write(toTest_[1], &byte, 1);
        awaitGo();
    }
    // In the test.
    void go()
    {
        char byte = 'g';
        [[maybe_unused]] auto wrote = ::write(toOther_[1], &byte, 1);
    }
    void awaitHolding()
    {
        char byte = 0;
        ASSERT_TRUE(readsByteWithin(toTest_[0], byte)) << "the other program never held the database";
    }
    // Lets it go on and waits for its end: its exit status, -1 when it crashed
    // or did not end within the bound.
    int letFinish()
    {
        go();
        int status = 0;
        const ::testing::AssertionResult ended = endsWithin(pid_, status);
        EXPECT_TRUE(ended);
        pid_ = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int toTest_[2] = {-1, -1};
    int toOther_[2] = {-1, -1};
    pid_t pid_ = -1;
};

} // namespace kestrova::test
