// Where a new window opens beside its owner, by the frames a window manager
// draws round both (openbox's here: a 20-pixel title bar, 1-pixel borders
// and a 5-pixel grip along the bottom): whole on the screen, title bar
// included; never exactly on another window; leaving at least half of every
// earlier window's title bar in sight wherever the screen has a place that
// does; beside the owner where the screen has room; where nothing beside
// fits, over as little of the owner's button row as the screen allows.

#include "platform/ui/windowplacement.h"
#include "tests/platform/titlebarinsight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

using platform::newWindowPlace;

namespace {

using kestrova::test::everyTitleBarHalfInSight;

constexpr int title = 20, border = 1, grip = 5;

TSize framed(const TSize& client) { return TSize(client.cx + 2 * border, client.cy + title + grip); }

const TSize chart = framed(TSize(773, 523));     // the chart as it opens
const TSize mainWindow = framed(TSize(596, 316)); // the main window, menu bar included

// The owner's bottom quarter, where a dialog keeps its command buttons.
TRect buttonRow(const TRect& owner) { return TRect(owner.left, owner.bottom - owner.Height() / 4, owner.right, owner.bottom); }

// Places on the screen for the chart's frame: every few pixels, every place
// where the chart's frame meets the owner's or the screen's edges, and
// every place a title bar or half a frame's width away from an opened one.
template <class Visit>
void everyPlace(const TRect& screen, const TRect& owner, const std::vector<TRect>& opened, Visit&& visit)
{
    const auto axis = [](int low, int high, std::vector<int> edges) {
        std::vector<int> values;
        for (int v = low; v <= high; v += 10)
            values.push_back(v);
        for (int v : edges)
            if (v >= low && v <= high)
                values.push_back(v);
        return values;
    };
    const TRect row = buttonRow(owner);
    std::vector<int> xEdges{screen.right - chart.cx, owner.left - chart.cx, owner.right, owner.left,
                            owner.right - chart.cx};
    std::vector<int> yEdges{screen.bottom - chart.cy, owner.top - chart.cy, owner.bottom, owner.top,
                            owner.bottom - chart.cy, row.top - chart.cy, row.top};
    const int half = (chart.cx + 1) / 2;
    for (const TRect& o : opened) {
        for (const int dx : {0, title, -title, half, -half})
            xEdges.push_back(o.left + dx);
        for (const int dy : {0, title / 2, title})
            yEdges.push_back(o.top + dy);
    }
    const std::vector<int> xs = axis(screen.left, screen.right - chart.cx, xEdges);
    const std::vector<int> ys = axis(screen.top, screen.bottom - chart.cy, yEdges);
    for (int y : ys)
        for (int x : xs)
            visit(TPoint(x, y));
}

enum class Owner { centred, topLeft, bottomRight, at };

struct PlacementCase {
    const char* name;
    TRect screen;
    Owner where;
    TPoint at{}; // the owner's frame's top left corner, for Owner::at
};

TRect ownerFrame(const PlacementCase& c)
{
    const TRect& s = c.screen;
    switch (c.where) {
    case Owner::centred:
        return TRect(TPoint(s.left + (s.Width() - mainWindow.cx) / 2, s.top + (s.Height() - mainWindow.cy) / 2),
                     mainWindow);
    case Owner::topLeft:
        return TRect(s.TopLeft(), mainWindow);
    case Owner::bottomRight:
        return TRect(TPoint(s.right - mainWindow.cx, s.bottom - mainWindow.cy), mainWindow);
    case Owner::at:
        break;
    }
    return TRect(c.at, mainWindow);
}

std::string corner(const TRect& r) { return std::to_string(r.left) + "," + std::to_string(r.top); }

class ChartPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ChartPlacement, OneToFiveChartsOpenWholeApartWithTheTitleBarsInSightWhereTheScreenHasRoom)
{
    const PlacementCase& c = GetParam();
    const TRect owner = ownerFrame(c);
    std::vector<TRect> opened;
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE("chart " + std::to_string(n + 1));
        const TRect frame(newWindowPlace(owner, chart, c.screen, opened, title), chart);
        EXPECT_TRUE(c.screen.Contains(frame)) << corner(frame);
        for (const TRect& o : opened)
            EXPECT_NE(frame.TopLeft(), o.TopLeft()) << "opens exactly on another window";

        bool roomForTitleBars = false, roomBeside = false;
        std::int64_t leastButtonRowCover = INT64_MAX;
        everyPlace(c.screen, owner, opened, [&](const TPoint& p) {
            std::vector<TRect> after = opened;
            after.emplace_back(p, chart);
            const bool titleBarsShow = everyTitleBarHalfInSight(after, title);
            roomForTitleBars = roomForTitleBars || titleBarsShow;
            roomBeside = roomBeside || (titleBarsShow && overlapArea(after.back(), owner) == 0);
            leastButtonRowCover = std::min(leastButtonRowCover, overlapArea(after.back(), buttonRow(owner)));
        });
        std::vector<TRect> after = opened;
        after.push_back(frame);
        if (roomForTitleBars) {
            EXPECT_TRUE(everyTitleBarHalfInSight(after, title)) << "at " << corner(frame);
        }
        if (roomBeside) {
            EXPECT_EQ(overlapArea(frame, owner), 0) << "at " << corner(frame);
        }
        if (n == 0) {
            EXPECT_EQ(overlapArea(frame, buttonRow(owner)), leastButtonRowCover) << "at " << corner(frame);
        }
        opened.push_back(frame);
    }
    // Where the charts cover the owner anyway, every screen here is high
    // enough for five of them half a title bar apart: each of them leaves
    // every earlier title bar at least half in sight.
    if (overlapArea(opened.front(), owner) > 0) {
        std::string corners;
        for (const TRect& frame : opened)
            corners += " " + corner(frame);
        EXPECT_TRUE(everyTitleBarHalfInSight(opened, title)) << "the charts at" << corners;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ChartPlacement,
    ::testing::Values(PlacementCase{"s800x600_centred", TRect(0, 0, 800, 600), Owner::centred},
                      PlacementCase{"s800x600_topLeft", TRect(0, 0, 800, 600), Owner::topLeft},
                      PlacementCase{"s800x600_bottomRight", TRect(0, 0, 800, 600), Owner::bottomRight},
                      PlacementCase{"s1024x768_centred", TRect(0, 0, 1024, 768), Owner::centred},
                      PlacementCase{"s1024x768_topLeft", TRect(0, 0, 1024, 768), Owner::topLeft},
                      PlacementCase{"s1024x768_bottomRight", TRect(0, 0, 1024, 768), Owner::bottomRight},
                      PlacementCase{"s1366x768_centred", TRect(0, 0, 1366, 768), Owner::centred},
                      PlacementCase{"s1366x768_topLeft", TRect(0, 0, 1366, 768), Owner::topLeft},
                      PlacementCase{"s1366x768_bottomRight", TRect(0, 0, 1366, 768), Owner::bottomRight},
                      PlacementCase{"s1600x1000_topRight", TRect(0, 0, 1600, 1000), Owner::at, TPoint(1600 - 598, 0)},
                      PlacementCase{"s1600x1000_middleRight", TRect(0, 0, 1600, 1000), Owner::at, TPoint(1002, 400)},
                      PlacementCase{"rightMonitor", TRect(1600, 0, 3200, 1000), Owner::at, TPoint(2000, 100)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, BesideTheOwnerWhereTheScreenHasRoom)
{
    const TRect screen(0, 0, 1920, 1080);
    struct Case {
        TRect owner;
        TPoint expected;
    };
    for (const Case& c : {Case{TRect(0, 0, 598, 341), TPoint(598, 0)},          // right of it
                          Case{TRect(1300, 100, 1898, 441), TPoint(525, 100)},  // left of it
                          Case{TRect(700, 0, 1298, 341), TPoint(700, 341)},     // below it
                          Case{TRect(1322, 700, 1920, 1041), TPoint(547, 1080 - 548)}}) { // left, slid up
        EXPECT_EQ(newWindowPlace(c.owner, chart, screen, {}, title), c.expected);
    }
}

TEST(WindowPlacement, LaterWindowsCascadeFromTheOneOpenedLastATitleBarDown)
{
    const TRect screen(0, 0, 1600, 1000);
    const TRect owner(0, 0, 598, 341);
    std::vector<TRect> opened;
    for (int n = 0; n < 5; ++n) {
        const TPoint place = newWindowPlace(owner, chart, screen, opened, title);
        if (!opened.empty()) {
            EXPECT_EQ(place, opened.back().TopLeft() + TPoint(title, title)) << n;
        }
        opened.push_back(TRect(place, chart));
    }
}

TEST(WindowPlacement, WithoutAKnownTitleBarWindowsStillOpenApart)
{
    const TRect screen(0, 0, 800, 600);
    const TRect owner(0, 0, 598, 341);
    std::vector<TRect> opened;
    for (int n = 0; n < 5; ++n) {
        const TPoint place = newWindowPlace(owner, chart, screen, opened, 0);
        for (const TRect& o : opened)
            EXPECT_NE(place, o.TopLeft()) << n;
        opened.push_back(TRect(place, chart));
    }
}

TEST(WindowPlacement, AWindowLargerThanTheScreenKeepsItsTitleBarOnIt)
{
    const TPoint place = newWindowPlace(TRect(100, 100, 698, 441), TSize(2500, 1500), TRect(0, 0, 1920, 1080), {}, title);
    EXPECT_EQ(place, TPoint(0, 0));
}

// The same charts on a screen scaled as Qt scales it: the program sees
// device-independent pixels, each value Qt's rounding of the device pixels
// divided by the scale, and the window manager draws the frame round the
// client area Qt rounds back to device pixels. Every chart's frame, in the
// screen's device pixels, lies whole on the screen; where the screen has
// room, apart from the others, each leaving every earlier title bar at
// least half in sight.
struct ScaledCase {
    const char* name;
    TSize screen; // in device pixels
    double scale;
    Owner where;
};

int scaledBy(int v, double scale) { return static_cast<int>(std::floor(v * scale + 0.5)); }

platform::FrameMargins seenAt(double scale, int left, int top, int right, int bottom)
{
    const auto seen = [&](int v) { return scaledBy(v, 1 / scale); };
    return platform::FrameMargins{seen(left), seen(top), seen(right), seen(bottom)};
}

class ScaledChartPlacement : public ::testing::TestWithParam<ScaledCase> {};

TEST_P(ScaledChartPlacement, FiveChartsOpenWholeOnTheScreenInDevicePixels)
{
    const ScaledCase& c = GetParam();
    const TRect deviceScreen(TPoint(0, 0), c.screen);
    const auto logical = [&](int v) { return scaledBy(v, 1 / c.scale); };
    const auto device = [&](int v) { return scaledBy(v, c.scale); };
    const platform::ScaledScreen screen{TRect(0, 0, logical(c.screen.cx), logical(c.screen.cy)), TPoint(0, 0), c.scale};
    // The main window (fixed size: no grip) and the charts, framed by openbox.
    const platform::FrameMargins ownerMargins = seenAt(c.scale, border, title, border, border);
    const platform::FrameMargins chartMargins = seenAt(c.scale, border, title, border, grip);
    const TSize ownerClient(596, 316);
    const TSize ownerFrame(ownerClient.cx + ownerMargins.left + ownerMargins.right,
                           ownerClient.cy + ownerMargins.top + ownerMargins.bottom);
    const TRect& area = screen.area;
    const TPoint ownerCorner = c.where == Owner::topLeft ? area.TopLeft()
                               : c.where == Owner::bottomRight
                                   ? TPoint(area.right - ownerFrame.cx, area.bottom - ownerFrame.cy)
                                   : TPoint((area.Width() - ownerFrame.cx) / 2, (area.Height() - ownerFrame.cy) / 2);
    const platform::WindowGeometry owner{
        TRect(ownerCorner + TPoint(ownerMargins.left, ownerMargins.top), ownerClient), ownerMargins};

    std::vector<platform::WindowGeometry> opened;
    std::vector<TRect> frames;
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE("chart " + std::to_string(n + 1));
        const TRect client =
            platform::placedClientArea(screen, owner, opened, TSize(773, 523), TSize(300, 200), chartMargins);
        const TRect frame(device(client.left) - border, device(client.top) - title,
                          device(client.left) + device(client.Width()) + border,
                          device(client.top) + device(client.Height()) + grip);
        EXPECT_TRUE(deviceScreen.Contains(frame)) << "frame " << corner(frame) << " " << frame.Width() << "x"
                                                  << frame.Height();
        // A chart shrunk to fill the screen has nowhere else to go.
        if (c.screen.cx - frame.Width() >= title || c.screen.cy - frame.Height() >= title) {
            for (const TRect& f : frames)
                EXPECT_NE(frame.TopLeft(), f.TopLeft()) << "opens exactly on another window";
        }
        opened.push_back({client, chartMargins});
        frames.push_back(frame);
    }
    if (c.screen.cy - frames.front().Height() >= 4 * ((title + 1) / 2)) {
        EXPECT_TRUE(everyTitleBarHalfInSight(frames, title));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaledChartPlacement,
    ::testing::Values(ScaledCase{"s800x600_centred", TSize(800, 600), 1, Owner::centred},
                      ScaledCase{"s800x600_topLeft", TSize(800, 600), 1, Owner::topLeft},
                      ScaledCase{"s800x600_bottomRight", TSize(800, 600), 1, Owner::bottomRight},
                      ScaledCase{"s1366x768_centred_1", TSize(1366, 768), 1, Owner::centred},
                      ScaledCase{"s1366x768_centred_1_5", TSize(1366, 768), 1.5, Owner::centred},
                      ScaledCase{"s1366x768_topLeft_1_5", TSize(1366, 768), 1.5, Owner::topLeft},
                      ScaledCase{"s1366x768_bottomRight_1_5", TSize(1366, 768), 1.5, Owner::bottomRight},
                      ScaledCase{"s1366x768_centred_2", TSize(1366, 768), 2, Owner::centred},
                      ScaledCase{"s1366x768_topLeft_2", TSize(1366, 768), 2, Owner::topLeft},
                      ScaledCase{"s1366x768_bottomRight_2", TSize(1366, 768), 2, Owner::bottomRight},
                      ScaledCase{"s1920x1080_centred_1_5", TSize(1920, 1080), 1.5, Owner::centred},
                      ScaledCase{"s1920x1080_topLeft_1_25", TSize(1920, 1080), 1.25, Owner::topLeft}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, WithManyWindowsOpenANewOneStillOpensApartKeepingTheLastTitleBarsInSight)
{
    const TRect screen(0, 0, 1920, 1080);
    const TRect owner(TPoint(661, 369), TSize(598, 341));
    std::vector<TRect> opened;
    for (int n = 0; n < 60; ++n) {
        const TRect frame(newWindowPlace(owner, chart, screen, opened, title), chart);
        ASSERT_TRUE(screen.Contains(frame)) << "chart " << n + 1 << " at " << corner(frame);
        for (const TRect& o : opened)
            ASSERT_NE(frame.TopLeft(), o.TopLeft()) << "chart " << n + 1 << " opens exactly on another";
        opened.push_back(frame);
    }
    const std::vector<TRect> last(opened.end() - 5, opened.end());
    EXPECT_TRUE(everyTitleBarHalfInSight(last, title));
}

} // namespace
