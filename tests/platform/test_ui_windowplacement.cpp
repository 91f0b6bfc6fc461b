// Where a new window opens beside its owner, by the frames a window manager
// draws round both (openbox's here: a 20-pixel title bar, 1-pixel borders
// and a 5-pixel grip along the bottom): whole on the screen, title bar
// included; never exactly on another window; leaving at least half of every
// earlier window's title bar in sight wherever the screen has a place that
// does; beside the owner where the screen has room for the chart and, below
// it, for the rest of two cascades of five; where nothing beside leaves that
// room, over as little of the owner's button row as the screen allows.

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

// Whether the screen leaves room below frame, the nth of the charts (from
// 0), for nine more (the rest of two cascades of five), each at least half a
// title bar below the one before; for the first chart a title bar apart
// where the screen is high enough for that.
bool roomForTheCascade(const TRect& screen, const TRect& frame, int n)
{
    const int step = n == 0 && screen.Height() - frame.Height() >= 9 * title ? title : title / 2;
    return screen.bottom - frame.bottom >= 9 * step;
}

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
            if (!titleBarsShow || !roomForTheCascade(c.screen, after.back(), n))
                return;
            roomBeside = roomBeside || overlapArea(after.back(), owner) == 0;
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
            EXPECT_LE(overlapArea(frame, buttonRow(owner)), leastButtonRowCover) << "at " << corner(frame);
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
                          // left, slid up to leave room below for nine more a title bar apart
                          Case{TRect(1322, 700, 1920, 1041), TPoint(547, 1080 - 548 - 9 * title)}}) {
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

// Charts on a screen scaled as Qt scales it: the program sees
// device-independent pixels, each value Qt's rounding of the device pixels
// divided by the scale, and the window manager draws the frame round the
// client area Qt rounds back to device pixels. On every common screen from
// 800x600 up, at every common scale, with the main window anywhere on it
// (each place of a grid over the screen: its corners, the middles of its
// edges, its centre and between), fifteen charts open one after another:
// none exactly on another; each frame in the screen's device pixels whole
// on the screen where the chart at its smallest fits it; the title bars of
// the last ten at least half in sight where the screen is high enough for
// two cascades of five a title bar apart at scale 1, and those of the first
// ten (or five) where it is high enough for ten (or five) charts half a
// title bar apart. The
// chart keeps its texts whole only down to a size (with the test fonts, the
// first smallest size here) that some screens at scale 1.25 and up cannot
// hold, with a cascade below it or at all; the second fills a
// 768-pixel-high screen at scale 1.5 (as with 144-dpi fonts) to the last
// row, the third is a row higher (both tried on such screens); a chart that
// could shrink further (the last) keeps the title bars in sight on every
// screen.
struct ScaledScreenCase {
    TSize screen; // in device pixels
    double scale;
    TSize smallestChart;
};

int scaledBy(int v, double scale) { return static_cast<int>(std::floor(v * scale + 0.5)); }

platform::FrameMargins seenAt(double scale, int left, int top, int right, int bottom)
{
    const auto seen = [&](int v) { return scaledBy(v, 1 / scale); };
    return platform::FrameMargins{seen(left), seen(top), seen(right), seen(bottom)};
}

std::string framesAt(const std::vector<TRect>& frames)
{
    std::string text;
    for (const TRect& f : frames)
        text += " " + corner(f) + " " + std::to_string(f.Width()) + "x" + std::to_string(f.Height());
    return text;
}

// The share in sight of the title bar of each of the last ten frames but
// the top one, beneath those opened after it.
std::vector<double> lastTitleBarsShown(const std::vector<TRect>& frames)
{
    std::vector<double> shares;
    for (std::size_t i = frames.size() > 10 ? frames.size() - 10 : 0; i + 1 < frames.size(); ++i)
        shares.push_back(kestrova::test::titleBarShownShare(
            frames[i], std::vector<TRect>(frames.begin() + static_cast<std::ptrdiff_t>(i) + 1, frames.end()), title));
    return shares;
}

class ScaledChartPlacement : public ::testing::TestWithParam<ScaledScreenCase> {};

TEST_P(ScaledChartPlacement, FifteenChartsWithTheMainWindowAnywhereOpenWholeApartWithTheTitleBarsInSight)
{
    const ScaledScreenCase& c = GetParam();
    const TRect deviceScreen(TPoint(0, 0), c.screen);
    const auto logical = [&](int v) { return scaledBy(v, 1 / c.scale); };
    const auto device = [&](int v) { return scaledBy(v, c.scale); };
    const platform::ScaledScreen screen{TRect(0, 0, logical(c.screen.cx), logical(c.screen.cy)), TPoint(0, 0), c.scale};
    // The main window (fixed size: no grip) and the charts, framed by openbox.
    const platform::FrameMargins ownerMargins = seenAt(c.scale, border, title, border, border);
    const platform::FrameMargins chartMargins = seenAt(c.scale, border, title, border, grip);
    const TSize ownerClient(596, 316), chartClient(773, 523), smallestChart = c.smallestChart;
    const TSize ownerFrame(ownerClient.cx + ownerMargins.left + ownerMargins.right,
                           ownerClient.cy + ownerMargins.top + ownerMargins.bottom);
    // The bounds of what placement can do. A frame larger than the screen
    // at its smallest keeps only its title bar on it. Ten charts half a
    // title bar apart need room for the frame at its smallest and nine half
    // title bars below it (five, four); fifteen, with the last ten in
    // sight, the charts at the size they open and nine title bars below
    // them at scale 1. Without that room a chart
    // lies over the title bars of those before: there is no place for it
    // that does not.
    const TSize smallestFrame(device(smallestChart.cx) + 2 * border, device(smallestChart.cy) + title + grip);
    const bool fitsWhole = smallestFrame.cx <= c.screen.cx && smallestFrame.cy <= c.screen.cy;
    // Qt's rounding may add a device pixel to each step, and take one from
    // the screen's edge.
    const int rounding = static_cast<int>(std::ceil(c.scale)) - 1;
    const bool roomForFive = fitsWhole && smallestFrame.cy + 4 * (title / 2 + rounding) <= c.screen.cy;
    const bool roomForTen = fitsWhole && smallestFrame.cy + 9 * (title / 2 + 2 * rounding) + rounding <= c.screen.cy;
    const bool roomForTwoCascades = c.scale == 1 && framed(chartClient).cy + 9 * title <= c.screen.cy;

    constexpr int grid = 5;
    const TRect& area = screen.area;
    for (int row = 0; row < grid; ++row)
        for (int column = 0; column < grid; ++column) {
            // A main window wider or higher than the screen (at scale 2) lies at its top left.
            const TPoint ownerCorner(area.left + std::max(0, area.Width() - ownerFrame.cx) * column / (grid - 1),
                                     area.top + std::max(0, area.Height() - ownerFrame.cy) * row / (grid - 1));
            const platform::WindowGeometry owner{
                TRect(ownerCorner + TPoint(ownerMargins.left, ownerMargins.top), ownerClient), ownerMargins};
            SCOPED_TRACE("main window at " + corner(TRect(ownerCorner, ownerFrame)));
            std::vector<platform::WindowGeometry> opened;
            std::vector<TRect> frames;
            for (int n = 0; n < 15; ++n) {
                const TRect client =
                    platform::placedWindow(screen, owner, opened, chartClient, smallestChart, chartMargins).client;
                const TRect frame(device(client.left) - border, device(client.top) - title,
                                  device(client.left) + device(client.Width()) + border,
                                  device(client.top) + device(client.Height()) + grip);
                if (fitsWhole) {
                    EXPECT_TRUE(deviceScreen.Contains(frame)) << "chart " << n + 1 << framesAt({frame});
                } else {
                    EXPECT_TRUE(deviceScreen.Contains(TRect(frame.left, frame.top, frame.left + 1, frame.top + title)))
                        << "chart " << n + 1 << "'s title bar" << framesAt({frame});
                }
                for (const TRect& f : frames)
                    EXPECT_NE(frame.TopLeft(), f.TopLeft()) << "chart " << n + 1 << " opens exactly on another";
                opened.push_back({client, chartMargins});
                frames.push_back(frame);
                const std::vector<double> shown = lastTitleBarsShown(frames);
                if (roomForTwoCascades || (roomForTen && n < 10) || (roomForFive && n < 5)) {
                    // Once for the chart that leaves a title bar short, not once for each after it.
                    for (const double share : lastTitleBarsShown(frames))
                        ASSERT_GE(share, 0.5) << "after chart " << n + 1 << ", the charts at" << framesAt(frames);
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScaledChartPlacement,
    ::testing::ValuesIn([] {
        std::vector<ScaledScreenCase> cases;
        for (const TSize screen : {TSize(800, 600), TSize(1024, 768), TSize(1280, 800), TSize(1366, 768),
                                   TSize(1440, 900), TSize(1600, 900), TSize(1600, 1000), TSize(1920, 1080),
                                   TSize(2560, 1440)})
            for (const double scale : {1.0, 1.25, 1.5, 2.0})
                for (const TSize smallest : {TSize(697, 494), TSize(773, 495), TSize(773, 496), TSize(300, 200)})
                    // The chart that fills the screen's height, and the one a row higher, on 768-pixel-high screens.
                    if (smallest.cx != 773 || screen.cy == 768)
                        cases.push_back({screen, scale, smallest});
        return cases;
    }()),
    [](const auto& info) {
        const ScaledScreenCase& c = info.param;
        return "s" + std::to_string(c.screen.cx) + "x" + std::to_string(c.screen.cy) + "_at" +
               std::to_string(static_cast<int>(c.scale * 100)) + "_smallest" + std::to_string(c.smallestChart.cx) +
               "x" + std::to_string(c.smallestChart.cy);
    });

// A chart whose frame at its smallest is exactly as high as the screen
// (openbox's 22-pixel title bar and 5-pixel grip round 741 rows, 697x494 at
// scale 1.5 or with 144-dpi fonts, on a 768-pixel-high screen): a client
// area's rounded place starts at row 21 or 23, neither of which keeps the
// frame whole, so a framed chart is moved by its frame's corner, which Qt
// rounds to row 0. Where the frame fits with room to spare (a row higher,
// or on a higher screen), the client area's place keeps it whole and is
// the one used.
struct FillingCase {
    int screenHeight;
    double scale;
    TSize smallest;
    bool byFrameCorner;
};

class ScreenHighChartPlacement : public ::testing::TestWithParam<FillingCase> {};

TEST_P(ScreenHighChartPlacement, FrameLiesWholeOnTheScreen)
{
    const FillingCase& c = GetParam();
    constexpr int openboxTitle = 22;
    const auto logical = [&](int v) { return scaledBy(v, 1 / c.scale); };
    const auto device = [&](int v) { return scaledBy(v, c.scale); };
    const platform::ScaledScreen screen{TRect(0, 0, logical(1366), logical(c.screenHeight)), TPoint(0, 0), c.scale};
    const platform::FrameMargins margins = seenAt(c.scale, border, openboxTitle, border, grip);
    const platform::WindowGeometry owner{TRect(TPoint(136, 30), TSize(596, 316)),
                                         seenAt(c.scale, border, openboxTitle, border, border)};
    std::vector<platform::WindowGeometry> opened;
    for (int n = 0; n < 3; ++n) {
        const platform::PlacedWindow placed =
            platform::placedWindow(screen, owner, opened, TSize(773, 523), c.smallest, margins);
        ASSERT_EQ(placed.frameCorner.has_value(), c.byFrameCorner) << "chart " << n + 1;
        const TRect& client = placed.client;
        const TPoint at = placed.frameCorner ? TPoint(device(placed.frameCorner->x), device(placed.frameCorner->y))
                                             : TPoint(device(client.left) - border, device(client.top) - openboxTitle);
        const TRect frame(at, TSize(device(client.Width()) + 2 * border, device(client.Height()) + openboxTitle + grip));
        EXPECT_TRUE(TRect(0, 0, 1366, c.screenHeight).Contains(frame)) << "chart " << n + 1 << framesAt({frame});
        opened.push_back({TRect(TPoint(logical(frame.left + border), logical(frame.top + openboxTitle)), client.Size()),
                          margins});
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenHighChartPlacement,
                         ::testing::Values(FillingCase{768, 1.5, TSize(697, 494), true},
                                           FillingCase{768, 1.5, TSize(697, 493), false},
                                           FillingCase{900, 1.5, TSize(697, 494), false},
                                           FillingCase{768, 1.0, TSize(697, 741), false},
                                           FillingCase{768, 1.0, TSize(697, 700), false}),
                         [](const auto& info) {
                             const FillingCase& c = info.param;
                             return "h" + std::to_string(c.screenHeight) + "_at" +
                                    std::to_string(static_cast<int>(c.scale * 100)) + "_smallest" +
                                    std::to_string(c.smallest.cx) + "x" + std::to_string(c.smallest.cy);
                         });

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
