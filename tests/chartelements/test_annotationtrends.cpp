// Trend lines, linear regression and Raff channels anchored to bars of a
// laid-out series.

#include "chartelements/annotationtrends.h"
#include "tests/chartelements/test_annotationseries.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::PricePane;
using annotationtest::risingBars;
using annotationtest::Segment;
using annotationtest::segments;

// The placed clone is discarded after drawing, so tests that read an extent make their own clone.
std::vector<Segment> placeAndDraw(annotation& prototype, std::vector<int> bars)
{
    auto placed = prototype.clone();
    for (int bar : bars)
        placed->addBar(bar);
    EXPECT_EQ(placed->clicksDone(), placed->clicksNeeded());
    placed->computeExtent();
    placed->compute();
    TRecordingDC dc;
    placed->draw(dc);
    return segments(dc);
}

// The line runs through the first two clicked bars. It is drawn from the bar lying as far before
// the first click as the third click lies after the second, which is bar 5, to the third click at
// bar 25. Support uses lows; resistance uses highs, 50 higher, so device y is 50 less.
TEST(AnnotationTrendLine, ExtendsByTheBarsBetweenSecondAndThirdClick)
{
    TPen pen(TColor::Black);
    struct Case {
        const char* name;
        int firstVisible;
        bool support;
        Segment drawn;
    } cases[] = {
        // Lows 100 + 2i at x 10i: bars 5 and 25 are 110 and 150, device y 290 and 250.
        {"support", 0, true, {{50, 290}, {250, 250}}},
        {"resistance", 0, false, {{50, 240}, {250, 200}}},
        {"clipped to the visible bars", 8, true, {{80, 284}, {250, 250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PricePane pane(risingBars(40), c.firstVisible);
        trendLine prototype(pane.series.get(), &pane.dc, nullptr, &pen, c.support);
        EXPECT_FALSE(prototype.freePoints());
        // This clone is never clicked; its extent is 0.
        auto placed = prototype.clone();
        EXPECT_EQ(placeAndDraw(prototype, {10, 20, 25}), (std::vector<Segment>{c.drawn}));
        placed->computeExtent();
        EXPECT_EQ(placed->extentTop(), 0);
    }
}

// Clicks in either order give the same fit. The midpoint of bar 10 is 145, at device y 255; the
// projection to bar 50 is 225, at device y 175; their x values are 100 and 500.
TEST(AnnotationRegression, FitsTheTwoSmallerBarsAndProjectsToTheLargest)
{
    // Midpoints 125 + 2i fit exactly: 145 at bar 10, 225 projected to bar 50.
    TPen pen(TColor::Black);
    for (std::vector<int> clicks : {std::vector<int>{30, 10, 50}, std::vector<int>{50, 30, 10}}) {
        PricePane pane(risingBars(60));
        linearRegression prototype(pane.series.get(), &pane.dc, nullptr, &pen);
        auto placed = prototype.clone();
        for (int bar : clicks)
            placed->addBar(bar);
        placed->computeExtent();
        EXPECT_EQ(placed->extentTop(), 225);
        EXPECT_EQ(placed->extentBottom(), 145);
        placed->compute();
        TRecordingDC dc;
        placed->draw(dc);
        EXPECT_EQ(segments(dc), (std::vector<Segment>{{{100, 255}, {500, 175}}}));
    }
}

TEST(AnnotationRegression, RangeOverlayFitsTheVisibleBars)
{
    TPen pen(TColor::Black);
    PricePane pane(risingBars(60));
    linearRegression prototype(pane.series.get(), &pane.dc, nullptr, &pen);
    auto overlay = prototype.clone();
    // setRange counts all three clicks as done. The range's end, bar 30 with midpoint 125 + 60 =
    // 185, sets the top of the extent.
    overlay->setRange(10, 30);
    EXPECT_EQ(overlay->clicksDone(), 3);
    overlay->computeExtent();
    EXPECT_EQ(overlay->extentTop(), 185);
    EXPECT_EQ(overlay->extentBottom(), 145);
}

// The channel's lines lie 25 device units above and below the fitted line, 255 ± 25 at x 100. The
// extent grows by the same 25: 225 + 25 = 250 and 145 - 25 = 120.
TEST(AnnotationRaffChannel, ParallelsAtTheLargestDeviation)
{
    // Highs and lows lie 25 from the midpoint line.
    TPen pen(TColor(0, 128, 0));
    PricePane pane(risingBars(60));
    raffChannel prototype(pane.series.get(), &pane.dc, nullptr, &pen);
    auto placed = prototype.clone();
    for (int bar : {10, 30, 50})
        placed->addBar(bar);
    placed->computeExtent();
    EXPECT_EQ(placed->extentTop(), 250);
    EXPECT_EQ(placed->extentBottom(), 120);
    placed->compute();
    TRecordingDC dc;
    placed->draw(dc);
    EXPECT_EQ(segments(dc), (std::vector<Segment>{{{100, 255}, {500, 175}},
                                                  {{100, 230}, {500, 150}},
                                                  {{100, 280}, {500, 200}}}));
    // The fitted line and both parallels use the pen given.
    for (const GdiRecord& r : dc.records())
        EXPECT_EQ(r.state.pen, pen);
}

// The two fitted bars are the same bar, so there is no slope to fit.
TEST(AnnotationRegression, CoincidingSmallerBarsGiveNoGeometryAndNoExtent)
{
    TPen pen(TColor::Black);
    PricePane pane(risingBars(60));
    linearRegression regression(pane.series.get(), &pane.dc, nullptr, &pen);
    raffChannel channel(pane.series.get(), &pane.dc, nullptr, &pen);
    for (annotation* prototype : {static_cast<annotation*>(&regression), static_cast<annotation*>(&channel)}) {
        auto placed = prototype->clone();
        for (int bar : {20, 20, 40})
            placed->addBar(bar);
        placed->computeExtent();
        EXPECT_EQ(placed->extentTop(), 0);
        placed->compute();
        TRecordingDC dc;
        placed->draw(dc);
        for (const Segment& s : segments(dc))
            EXPECT_EQ(s, Segment({0, 0}, {0, 0}));
    }
}

TEST(AnnotationRegression, BarsLeftOfThePaneAtOneXDoNotBreakTheFit)
{
    // Every bar at the same negative x: the average spacing is 0.
    annotationtest::Bars bars = risingBars(20);
    // Every bar is moved to x -10.
    bars.x.assign(20, -10);
    TPen pen(TColor::Black);
    PricePane pane(bars);
    linearRegression prototype(pane.series.get(), &pane.dc, nullptr, &pen);
    const std::vector<Segment> drawn = placeAndDraw(prototype, {2, 8, 12});
    ASSERT_EQ(drawn.size(), 1u);
    // The line must end at bar 12's x, -10.
    EXPECT_EQ(drawn[0].second.x, -10);
}

// Each prompt is drawn as two records, the text second. Clicking bar 1 every time still moves on
// to the next prompt.
TEST(AnnotationTrendPrompts, PromptsOfTheBarKinds)
{
    TPen pen(TColor::Black);
    PricePane pane(risingBars(10));
    trendLine trend(pane.series.get(), &pane.dc, nullptr, &pen, true);
    linearRegression regression(pane.series.get(), &pane.dc, nullptr, &pen);
    struct Case {
        annotation* kind;
        std::vector<std::string> prompts;
    } cases[] = {
        {&trend,
         {"Please click on first support/resistance point.", "Please click on second support/resistance point.",
          "Please click on projection point."}},
        {&regression,
         {"Please click on first endpoint.", "Please click on second endpoint.", "Please click on projection endpoint."}},
    };
    for (const Case& c : cases) {
        auto placed = c.kind->clone();
        for (const std::string& prompt : c.prompts) {
            TRecordingDC dc;
            placed->drawPrompt(dc, 0, 0);
            ASSERT_EQ(dc.records().size(), 2u);
            EXPECT_EQ(dc.records()[1].shape.text, prompt);
            placed->addBar(1);
        }
    }
}

} // namespace
