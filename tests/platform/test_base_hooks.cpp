/*
 * Checks the test harness's hooks into the platform layer: message boxes answered from a queue and
 * recorded, actions run at a numbered message pump, and a fixed clock. Each harness sits in its
 * own scope, so the last two tests can check that pressed keys and the fixed clock end when the
 * harness does.
 */
#include "platform/base/clock.h"
#include "platform/base/keystate.h"
#include "platform/base/uiservices.h"
#include "tests/support/harness.h"

#include <gtest/gtest.h>

TEST(TestHarness, AnswersMessageBoxesInOrderAndRecordsThem)
{
    kestrova::test::Harness harness;
    // Answers are used in the order they were queued, so the first box gets IDNO and the second
    // IDYES.
    harness.answerMessageBox(IDNO);
    harness.answerMessageBox(IDYES);
    EXPECT_EQ(MessageBox(nullptr, "first", "Cap", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "second", "Cap", MB_YESNO | MB_ICONQUESTION), IDYES);
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    EXPECT_EQ(harness.messageBoxes()[1].text, "second");
    EXPECT_EQ(harness.messageBoxes()[1].flags, MB_YESNO | MB_ICONQUESTION);
}

TEST(TestHarness, UnexpectedBoxIsReportedAndTakesTheFirstButton)
{
    platform::TestHarness harness;
    int unexpected = 0;
    harness.onUnexpectedMessageBox([&](const platform::ShownMessageBox&) { ++unexpected; });
    // With no answer queued, the box's first button is taken: IDYES for MB_YESNO and IDOK for
    // MB_OK.
    EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_OK | MB_ICONWARNING), IDOK);
    EXPECT_EQ(unexpected, 2);
}

TEST(TestHarness, RunsActionsAtTheirPumpAndReleasesKeysAtTheEnd)
{
    {
        kestrova::test::Harness harness;
        harness.atPump(2, [&] { harness.pressKey(VK_F4); });
        platform::pumpWaitingMessages();
        // After one pump, the action queued for pump 2 has not run yet, so the key state is not
        // negative (not down).
        EXPECT_GE(GetKeyState(VK_F4), 0);
        platform::pumpWaitingMessages();
        EXPECT_LT(GetKeyState(VK_F4), 0);
        EXPECT_EQ(harness.pumpCount(), 2);
    }
    EXPECT_FALSE(platform::isKeyDown(VK_F4));
}

TEST(TestHarness, FixesTheClockUntilItEnds)
{
    {
        kestrova::test::Harness harness;
        std::tm t{};
        t.tm_year = 2051 - 1900;
        // tm_mon counts from zero, so 2 is the third month, matching the 03 in the expected value.
        t.tm_mon = 2;
        t.tm_mday = 7;
        t.tm_hour = 12;
        harness.fixClock(std::mktime(&t));
        EXPECT_EQ(platform::todayYyyymmdd(), 20510307);
    }
    EXPECT_NE(platform::todayYyyymmdd(), 20510307);
}
