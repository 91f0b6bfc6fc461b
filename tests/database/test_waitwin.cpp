/*
 * Drives the wait window through its headless view: set percentages are clamped to 0..100 and
 * shown, messages are shown as given, and a window closed by the user or destroyed by its creator
 * reports no window, yet the object still takes calls and can be deleted.
 */
#include "database/waitwin.h"

#include <gtest/gtest.h>

namespace {
platform::HeadlessProgressView& headless(TWaitWin& wait)
{
    return dynamic_cast<platform::HeadlessProgressView&>(wait.view());
}
} // namespace

TEST(WaitWin, ShowsAClampedPercentageAndItsMessage)
{
    TWaitWin wait(nullptr, 1);
    EXPECT_FALSE(wait.IsWindow());
    ASSERT_TRUE(wait.Create());
    EXPECT_TRUE(wait.IsWindow());
    EXPECT_TRUE(wait.CanClose());
    // 150 shows 100 and -5 shows 0; a repeated value shows again unchanged.
    for (auto [given, shown] : std::vector<std::pair<int, int>>{{150, 100}, {-5, 0}, {42, 42}, {42, 42}}) {
        wait.setPercent(given);
        EXPECT_EQ(headless(wait).percent(), shown) << given;
    }
    wait.setMessage("Reading Index -- Please Wait");
    EXPECT_EQ(headless(wait).message(), "Reading Index -- Please Wait");
}

TEST(WaitWin, ClosedByTheUserOrItsCreatorTheObjectStaysUsable)
{
    auto wait = std::make_unique<TWaitWin>(nullptr, 1);
    wait->Create();
    headless(*wait).closeByUser();
    EXPECT_FALSE(wait->IsWindow());
    wait->setPercent(50); // harmless on a closed window
    wait.reset();

    TWaitWin byCreator(nullptr, 1);
    byCreator.Create();
    byCreator.Destroy();
    EXPECT_FALSE(byCreator.IsWindow());
}
