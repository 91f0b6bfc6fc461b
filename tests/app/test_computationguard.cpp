// The one-computation-at-a-time guard: tokens, refusals and what they say.

#include "app/computationguard.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(ComputationGuard, OneTokenAtATimeAndRefusalsNameBothCommands)
{
    std::vector<std::pair<std::string, std::string>> refusals;
    computationGuard guard([&](const std::string& refused, const std::string& running) {
        refusals.emplace_back(refused, running);
    });
    {
        auto sort = guard.tryStart("Sort");
        ASSERT_TRUE(sort);
        EXPECT_TRUE(guard.busy());
        EXPECT_EQ(guard.running(), "Sort");
        EXPECT_FALSE(guard.tryStart("Get History"));
        EXPECT_TRUE(guard.refuseWhileBusy("Exit"));
        // A token handed on keeps the guard until its last holder ends.
        std::optional<computationGuard::token> handedOn(std::move(*sort));
        sort.reset();
        EXPECT_TRUE(guard.busy());
    }
    EXPECT_FALSE(guard.busy());
    EXPECT_FALSE(guard.refuseWhileBusy("Exit"));
    EXPECT_TRUE(guard.tryStart("Plot"));
    EXPECT_EQ(refusals, (std::vector<std::pair<std::string, std::string>>{{"Get History", "Sort"}, {"Exit", "Sort"}}));
}
