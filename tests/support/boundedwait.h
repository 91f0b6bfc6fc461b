#pragma once
// Waits on another process or thread that always end: a child that does not
// exit, a pipe that stays silent or a condition that never holds fails the
// test with a message at the bound, instead of hanging the test program.
// The bound is far beyond what a loaded machine takes, so only a fault
// reaches it; nothing here measures speed.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace kestrova::test {

inline constexpr std::chrono::seconds hangBound{60};

// Waits for child to end and sets status to its wait status. A child still
// running at the bound is killed and reaped, and the result says so.
::testing::AssertionResult endsWithin(pid_t child, int& status, std::chrono::milliseconds bound = hangBound);

// Reads one byte from fd, waiting at most the bound.
::testing::AssertionResult readsByteWithin(int fd, char& byte, std::chrono::milliseconds bound = hangBound);

// Reads from fd until its writer closes it, within the bound.
::testing::AssertionResult readsToEndWithin(int fd, std::string& text, std::chrono::milliseconds bound = hangBound);

// Runs `look` in a forked child and returns what it reports; a child that
// hangs past the bound or fails returns a text that says so instead.
std::string reportOfChild(const std::function<std::string()>& look);

// Looks at condition every few milliseconds until it holds or the bound
// has passed; the last look decides.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds bound = hangBound)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace kestrova::test
