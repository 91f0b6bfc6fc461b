// Where a new window opens beside its owner, by the frames a window manager
// draws round both (a 20-pixel title bar and 4-pixel borders here): whole on
// the screen, title bar included; beside the owner where the screen has
// room, cascaded from the owner's window opened last; where nothing beside
// fits, over as little of the owner as the screen allows; never hiding
// another window's title bar.

#include "platform/ui/windowplacement.h"
#include "tests/platform/titlebarinsight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>

using platform::newWindowPlace;

namespace {

using kestrova::test::hidesTitleBar;

constexpr int title = 20, border = 4, step = kestrova::test::cascadeStep;

TSize framed(const TSize& client) { return TSize(client.cx + 2 * border, client.cy + title + border); }

const TSize chart = framed(TSize(773, 523));     // the chart as it opens
const TSize mainWindow = framed(TSize(596, 316)); // the main window, menu bar included

// The owner's bottom quarter, where a dialog keeps its command buttons.
TRect buttonRow(const TRect& owner) { return TRect(owner.left, owner.bottom - owner.Height() / 4, owner.right, owner.bottom); }

using Cover = std::tuple<std::int64_t, std::int64_t>; // of the button row, then of the owner

Cover coverAt(const TRect& owner, const TPoint& p)
{
    const TRect frame(p, chart);
    return {overlapArea(frame, buttonRow(owner)), overlapArea(frame, owner)};
}

// Places on the screen for the chart's frame, clear of the opened ones:
// every few pixels, and every place where the chart's frame meets the
// owner's or the screen's edges, where the least cover of the owner lies.
template <class Visit>
void everyFreePlace(const TRect& screen, const TRect& owner, const std::vector<TRect>& opened, Visit&& visit)
{
    const auto axis = [](int low, int high, std::initializer_list<int> edges) {
        std::vector<int> values;
        for (int v = low; v <= high; v += 7)
            values.push_back(v);
        for (int v : edges)
            if (v >= low && v <= high)
                values.push_back(v);
        return values;
    };
    const TRect row = buttonRow(owner);
    const std::vector<int> xs = axis(screen.left, screen.right - chart.cx,
                                     {screen.right - chart.cx, owner.left - chart.cx, owner.right, owner.left,
                                      owner.right - chart.cx});
    const std::vector<int> ys = axis(screen.top, screen.bottom - chart.cy,
                                     {screen.bottom - chart.cy, owner.top - chart.cy, owner.bottom, owner.top,
                                      owner.bottom - chart.cy, row.top - chart.cy, row.top});
    for (int y : ys)
        for (int x : xs)
            if (std::none_of(opened.begin(), opened.end(),
                             [&](const TRect& o) { return hidesTitleBar(TRect(TPoint(x, y), chart), o); }))
                visit(TPoint(x, y));
}

struct PlacementCase {
    const char* name;
    TRect screen;
    TPoint owner; // the main window's frame's top left corner; (-1, -1): centred
};

TRect ownerFrame(const PlacementCase& c)
{
    if (c.owner.x >= 0)
        return TRect(c.owner, mainWindow);
    return TRect(TPoint(c.screen.left + (c.screen.Width() - mainWindow.cx) / 2,
                        c.screen.top + (c.screen.Height() - mainWindow.cy) / 2),
                 mainWindow);
}

class ChartPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ChartPlacement, FiveChartsOpenWholeWithTitleBarsInSightAndOverAsLittleOfTheOwnerAsTheScreenAllows)
{
    const PlacementCase& c = GetParam();
    const TRect owner = ownerFrame(c);
    std::vector<TRect> opened;
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE("chart " + std::to_string(n + 1));
        const TPoint place = newWindowPlace(owner, chart, c.screen, opened);
        const TRect frame(place, chart);
        EXPECT_TRUE(c.screen.Contains(frame)) << frame.left << "," << frame.top;
        for (const TRect& o : opened)
            EXPECT_FALSE(hidesTitleBar(frame, o)) << o.left << "," << o.top << " and " << place.x << "," << place.y;
        // Where the screen leaves room beside the owner, the owner stays uncovered.
        bool roomBeside = false;
        everyFreePlace(c.screen, owner, opened, [&](const TPoint& p) { roomBeside = roomBeside || overlapArea(TRect(p, chart), owner) == 0; });
        if (roomBeside) {
            EXPECT_EQ(overlapArea(frame, owner), 0);
        }
        // The first covers no more of the owner than any place on the screen would.
        if (n == 0) {
            Cover least{INT64_MAX, INT64_MAX};
            everyFreePlace(c.screen, owner, {}, [&](const TPoint& p) { least = std::min(least, coverAt(owner, p)); });
            EXPECT_EQ(coverAt(owner, place), least);
        }
        opened.push_back(frame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ChartPlacement,
    ::testing::Values(PlacementCase{"small_centred", TRect(0, 0, 1024, 768), TPoint(-1, -1)},
                      PlacementCase{"small_topLeft", TRect(0, 0, 1024, 768), TPoint(0, 0)},
                      PlacementCase{"small_topRight", TRect(0, 0, 1024, 768), TPoint(1024 - 604, 0)},
                      PlacementCase{"small_bottomRight", TRect(0, 0, 1024, 768), TPoint(1024 - 604, 768 - 340)},
                      PlacementCase{"large_centred", TRect(0, 0, 1600, 1000), TPoint(-1, -1)},
                      PlacementCase{"large_topLeft", TRect(0, 0, 1600, 1000), TPoint(0, 0)},
                      PlacementCase{"large_topRight", TRect(0, 0, 1600, 1000), TPoint(1600 - 604, 0)},
                      PlacementCase{"large_middleRight", TRect(0, 0, 1600, 1000), TPoint(1600 - 604, 400)},
                      PlacementCase{"large_bottomLeft", TRect(0, 0, 1600, 1000), TPoint(0, 1000 - 340)},
                      PlacementCase{"rightMonitor", TRect(1600, 0, 3200, 1000), TPoint(2000, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, BesideTheOwnerWhereTheScreenHasRoom)
{
    const TRect screen(0, 0, 1920, 1080);
    struct Case {
        TRect owner;
        TPoint expected;
    };
    for (const Case& c : {Case{TRect(0, 0, 604, 340), TPoint(604, 0)},          // right of it
                          Case{TRect(1300, 100, 1904, 440), TPoint(519, 100)},  // left of it
                          Case{TRect(700, 0, 1304, 340), TPoint(700, 340)},     // below it
                          Case{TRect(1316, 700, 1920, 1040), TPoint(535, 1080 - 547)}}) { // left, slid up
        EXPECT_EQ(newWindowPlace(c.owner, chart, screen, {}), c.expected);
    }
}

TEST(WindowPlacement, LaterWindowsCascadeFromTheOneOpenedLastByAVisibleStep)
{
    const TRect screen(0, 0, 1600, 1000);
    const TRect owner(0, 0, 604, 340);
    std::vector<TRect> opened;
    for (int n = 0; n < 5; ++n) {
        const TPoint place = newWindowPlace(owner, chart, screen, opened);
        if (!opened.empty()) {
            EXPECT_EQ(place, opened.back().TopLeft() + TPoint(step, step)) << n;
        }
        opened.push_back(TRect(place, chart));
    }
}

TEST(WindowPlacement, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt)
{
    const TPoint place = newWindowPlace(TRect(100, 100, 704, 440), TSize(2500, 1500), TRect(0, 0, 1920, 1080), {});
    EXPECT_EQ(place, TPoint(0, 0));
}

} // namespace
