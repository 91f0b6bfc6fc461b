// Where a new window opens beside its owner: beside it where the screen has
// room, cascaded from the owner's window opened last, and where nothing
// beside fits, over as little of the owner as the screen allows, never
// exactly on another window.

#include "platform/ui/windowplacement.h"

#include <gtest/gtest.h>

using platform::newWindowPlace;

namespace {

const TRect screen(0, 0, 1920, 1080);
const TSize chart(780, 560);

TRect frameAt(const TPoint& p) { return TRect(p, chart); }

bool overlaps(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

TEST(WindowPlacement, BesideTheOwnerWhereTheScreenHasRoom)
{
    struct Case {
        TRect owner;
        TPoint expected;
    };
    for (const Case& c : {Case{TRect(0, 0, 600, 340), TPoint(600, 0)},          // right of it
                          Case{TRect(1300, 100, 1900, 440), TPoint(520, 100)},  // left of it
                          Case{TRect(700, 0, 1300, 340), TPoint(700, 340)}}) {   // below it
        EXPECT_EQ(newWindowPlace(c.owner, chart, screen, {}), c.expected);
    }
}

TEST(WindowPlacement, LaterWindowsCascadeFromTheOneOpenedLast)
{
    const TRect owner(0, 0, 600, 340);
    std::vector<TRect> opened;
    for (int n = 0; n < 4; ++n) {
        const TPoint place = newWindowPlace(owner, chart, screen, opened);
        if (!opened.empty()) {
            EXPECT_EQ(place, opened.back().TopLeft() + TPoint(40, 40)) << n;
        }
        EXPECT_FALSE(overlaps(frameAt(place), owner)) << n;
        opened.push_back(frameAt(place));
    }
}

TEST(WindowPlacement, WithoutRoomBesideTheOwnerItsButtonsStayUncovered)
{
    // The owner in the middle of the screen: no chart fits beside it; its
    // buttons lie along its bottom edge.
    const TRect owner(660, 370, 1260, 710);
    const TRect buttons(owner.left, owner.bottom - 40, owner.left + 300, owner.bottom);
    std::vector<TRect> opened;
    for (int n = 0; n < 5; ++n) {
        const TPoint place = newWindowPlace(owner, chart, screen, opened);
        const TRect frame = frameAt(place);
        EXPECT_TRUE(frame.left >= 0 && frame.top >= 0 && frame.right <= 1920 && frame.bottom <= 1080) << n;
        EXPECT_FALSE(overlaps(frame, buttons)) << n;
        for (const TRect& o : opened)
            EXPECT_NE(o.TopLeft(), place) << n;
        opened.push_back(frame);
    }
}

TEST(WindowPlacement, AWindowLargerThanTheScreenKeepsItsTopLeftOnIt)
{
    const TPoint place = newWindowPlace(TRect(100, 100, 700, 440), TSize(2500, 1500), screen, {});
    EXPECT_EQ(place, TPoint(0, 0));
}
