// Fibonacci arcs, fans and retracements, speed resistance lines, quadrant
// lines and Tirone levels on a laid-out series. The swing of the series runs
// from bar 2's low at device (100, 300) up to bar 4's high at (200, 100).

#include "chartelements/fibonacci.h"
#include "chartelements/levels.h"
#include "tests/chartelements/test_annotationseries.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using annotationtest::PricePane;
using annotationtest::Segment;
using annotationtest::segmentHeights;
using annotationtest::segments;
using annotationtest::swingBars;

// Magenta, two wide; every annotation here takes a pointer to this pen. The level tests expect
// their undashed lines in exactly this pen, and the dashed one as a one-wide dashed pen of the
// same colour.
TPen annotationPen(TColor(255, 0, 255), 2);

// Keeps the placed clone together with the context it drew into, so a test can read both its
// extent and its drawn records after place returns.
struct Placed {
    std::unique_ptr<annotation> kind;
    TRecordingDC dc;
};

// Clones the prototype, clicks the bars, computes as the chart window does
// (extent, then geometry) and draws.
void place(const annotation& prototype, std::vector<int> bars, Placed& out)
{
    // Cloning leaves the prototype unclicked, so one prototype can serve several cases, as in the
    // click-order test.
    out.kind = prototype.clone();
    for (int bar : bars)
        out.kind->addBar(bar);
    // A shortfall in clicks is reported, but the annotation is still computed and drawn.
    EXPECT_EQ(out.kind->clicksDone(), out.kind->clicksNeeded());
    out.kind->computeExtent();
    out.kind->compute();
    out.kind->draw(out.dc);
}

// The right edge of the plotted bars at logical (and device) x 400.
constexpr int rightEdge = 400;

// The base line runs from the trough at (100, 300) to the peak at (200, 100). Each arc is recorded
// as a square of side 2e centred on the peak, then two end points at the peak's height, e to the
// left and e to the right.
TEST(AnnotationFibonacciArcs, HalfCirclesUnderThePeak)
{
    PricePane pane(swingBars());
    fibonacciArc prototype(pane.series.get(), &pane.dc, nullptr, &annotationPen);
    Placed arcs;
    place(prototype, {2, 4}, arcs);
    EXPECT_EQ(segments(arcs.dc), (std::vector<Segment>{{{100, 300}, {200, 100}}}));
    const std::vector<GdiRecord> drawn = arcs.dc.recordsOf(GdiShape::Arc);
    ASSERT_EQ(drawn.size(), 3u);
    const int radii[] = {85, 111, 137};
    for (int i = 0; i < 3; ++i) {
        const int e = radii[i];
        EXPECT_EQ(drawn[i].shape.device, (std::vector<TPoint>{{200 - e, 100 - e}, {200 + e, 100 + e},
                                                               {200 - e, 100}, {200 + e, 100}}));
    }
    // Arcs report no extent; 0 is also what every kind reports in the same-bar test.
    EXPECT_EQ(arcs.kind->extentTop(), 0);
}

// Each line starts at the trough and ends at x 400. The speed-resistance end at y 100 rises 200
// over 300 device units, a third of the swing's rise of 200 over 100.
TEST(AnnotationFibonacciFan, LinesEndAtTheRightEdge)
{
    PricePane pane(swingBars());
    // make builds a fresh annotation for each case because fans and speed lines take the right
    // edge. endHeights are the device y values at x rightEdge of the lines after the base line.
    struct Case {
        std::function<std::unique_ptr<annotation>()> make;
        std::vector<int> endHeights;
        int extentTop;
    } cases[] = {
        {[&] { return std::make_unique<fibonacciFan>(pane.series.get(), &pane.dc, nullptr,
                                                     &annotationPen, rightEdge); },
         {70, 0, -70}, 470},
        {[&] { return std::make_unique<speedResistance>(pane.series.get(), &pane.dc, nullptr,
                                                        &annotationPen, rightEdge); },
         {100, -100}, 500},
    };
    for (const Case& c : cases) {
        Placed fan;
        // The temporary from make() lives until the end of this statement, so place clones it
        // while it still exists.
        place(*c.make(), {2, 4}, fan);
        std::vector<Segment> expected = {{{100, 300}, {200, 100}}};
        for (int y : c.endHeights)
            expected.push_back({{100, 300}, {rightEdge, y}});
        EXPECT_EQ(segments(fan.dc), expected);
        // The steepest line's end, in logical units; one tick below the axis.
        EXPECT_EQ(fan.kind->extentTop(), c.extentTop);
        EXPECT_EQ(fan.kind->extentBottom(), -1000);
    }
}

// The peak is clicked first, yet the base line still runs from trough to peak.
TEST(AnnotationFibonacciRetracement, LevelsMeasuredDownFromTheRightPoint)
{
    PricePane pane(swingBars());
    // Only the retracement is given a font, because it is the only kind here whose labels are
    // checked.
    fibonacciRetracement prototype(pane.series.get(), &pane.dc, makeFont(LOGFONT{}), &annotationPen,
                                   rightEdge);
    Placed levels;
    place(prototype, {4, 2}, levels);
    // Each height is 100, the peak, plus the label's share of the 200-unit swing, cut to an
    // integer. For example, 23.6% adds 47.2 and gives 147, and 423.6% adds 847.2 and gives 947.
    const std::vector<int> heights = {100, 147, 176, 200, 223, 300, 423, 623, 947};
    std::vector<Segment> expected = {{{100, 300}, {200, 100}}};
    for (int y : heights)
        expected.push_back({{100, y}, {rightEdge, y}});
    EXPECT_EQ(segments(levels.dc), expected);

    const std::vector<GdiRecord> labels = levels.dc.recordsOf(GdiShape::Text);
    // Each label is padded with leading blanks to six characters.
    const char* texts[] = {"  0.0%", " 23.6%", " 38.2%", " 50.0%", " 61.8%", "100.0%", "161.8%", "261.8%", "423.6%"};
    ASSERT_EQ(labels.size(), 9u);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].shape.text, texts[i]);
        // Each label starts at the left point's x and sits on its level's line.
        EXPECT_EQ(labels[i].shape.device[0], TPoint(100, heights[i]));
        EXPECT_EQ(labels[i].state.textAlign, TA_BASELINE);
    }
    EXPECT_EQ(levels.kind->extentTop(), 0);
}

// The base line is the same whichever bar is clicked first. For the falling swing, bar 5's low of
// 220 lies at device y 400 - 220 = 180.
TEST(AnnotationTroughAndPeak, ClickOrderAndSwingDirection)
{
    PricePane pane(swingBars());
    fibonacciArc prototype(pane.series.get(), &pane.dc, nullptr, &annotationPen);
    struct Case {
        std::vector<int> bars;
        Segment baseLine;
    } cases[] = {
        {{2, 4}, {{100, 300}, {200, 100}}}, // rising: left low to right high
        {{4, 2}, {{100, 300}, {200, 100}}},
        {{4, 5}, {{200, 100}, {250, 180}}}, // falling: left high to right low
        {{5, 4}, {{200, 100}, {250, 180}}},
    };
    for (const Case& c : cases) {
        Placed arcs;
        place(prototype, c.bars, arcs);
        // at(0) fails the test with an exception if no line was drawn, rather than reading past
        // the end.
        EXPECT_EQ(segments(arcs.dc).at(0), c.baseLine);
    }
}

// The quadrant lines split 100..300 into quarters. The Tirone lines lie a third and two thirds of
// the way, 166.7 and 233.3, which are drawn at 166 and 233. Every line spans from x 100 to 200,
// the x values of the two clicked bars.
TEST(AnnotationLevels, QuadrantAndTironeMidpointDivideTheRange)
{
    // Bars 2 to 4: highest high 300 (device 100), lowest low 100 (device 300).
    PricePane pane(swingBars());
    quadrantLines quadrant(pane.series.get(), &pane.dc, nullptr, &annotationPen);
    tironeLevelsMidpoint midpoint(pane.series.get(), &pane.dc, nullptr, &annotationPen);
    struct Case {
        const annotation* prototype;
        std::vector<int> heights;
        // dashed is the index of the only line drawn with the dashed pen; every other line must be
        // drawn with annotationPen.
        size_t dashed;
    } cases[] = {
        {&quadrant, {100, 150, 200, 250, 300}, 2},
        {&midpoint, {166, 200, 233}, 1},
    };
    for (const Case& c : cases) {
        // Both click orders must give the same lines.
        for (std::vector<int> bars : {std::vector<int>{2, 4}, std::vector<int>{4, 2}}) {
            Placed levels;
            place(*c.prototype, bars, levels);
            EXPECT_EQ(segmentHeights(levels.dc), c.heights);
            const std::vector<GdiRecord> drawn = levels.dc.recordsOf(GdiShape::Line);
            for (size_t i = 0; i < drawn.size(); ++i) {
                EXPECT_EQ(drawn[i].shape.device[0].x, 100);
                EXPECT_EQ(drawn[i].shape.device[1].x, 200);
                const TPen expected = i == c.dashed ? TPen(TColor(255, 0, 255), 1, PS_DASH) : annotationPen;
                EXPECT_EQ(drawn[i].state.pen, expected) << "level " << i;
            }
            EXPECT_EQ(levels.kind->extentTop(), 0);
        }
    }
}

// The outer levels lie one range (1100 - 1000 = 100) above and below M. The inner levels fit 2M -
// low and 2M - high, cut to integers: 2106.7 - 1000 gives 1106.
TEST(AnnotationLevels, TironeMeanLevelsAndExtent)
{
    // Highest high 1100, lowest low 1000, close of the later bar 1060: M = 1053.
    PricePane pane({{0, 10, 20}, {1050, 1100, 1080}, {1000, 1020, 1030}, {1010, 1090, 1060}});
    tironeLevelsMean prototype(pane.series.get(), &pane.dc, nullptr, &annotationPen);
    for (std::vector<int> bars : {std::vector<int>{0, 2}, std::vector<int>{2, 0}}) {
        Placed levels;
        place(prototype, bars, levels);
        EXPECT_EQ(levels.kind->extentTop(), 1153);
        EXPECT_EQ(levels.kind->extentBottom(), 953);
        std::vector<int> logical;
        // The pane maps logical y to device 400 - y, so the same subtraction turns device y back
        // into logical y.
        for (int y : segmentHeights(levels.dc))
            logical.push_back(400 - y);
        EXPECT_EQ(logical, (std::vector<int>{1153, 1106, 1053, 1006, 953}));
        const std::vector<GdiRecord> drawn = levels.dc.recordsOf(GdiShape::Line);
        ASSERT_EQ(drawn.size(), 5u);
        EXPECT_EQ(drawn[2].state.pen.GetStyle(), PS_DASH);
        EXPECT_EQ(drawn[1].state.pen, annotationPen);
        // The lines span from bar 0 at x 0 to bar 2 at x 20.
        EXPECT_EQ(drawn[0].shape.device[0].x, 0);
        EXPECT_EQ(drawn[0].shape.device[1].x, 20);
    }

    auto overlay = prototype.clone();
    // setRange counts both clicks as done without addBar, and gives the same extent as clicking
    // bars 0 and 2.
    overlay->setRange(0, 2);
    EXPECT_EQ(overlay->clicksDone(), 2);
    overlay->computeExtent();
    EXPECT_EQ(overlay->extentTop(), 1153);
}

// Bar 3 is clicked twice, giving a swing of no width. The segment loop accepts any number of
// lines, including none.
TEST(AnnotationSameBar, TwoClicksOnOneBarGiveNoGeometryAndNoExtent)
{
    PricePane pane(swingBars());
    TPen* pen = &annotationPen;
    std::vector<std::unique_ptr<annotation>> kinds;
    kinds.push_back(std::make_unique<fibonacciArc>(pane.series.get(), &pane.dc, nullptr, pen));
    kinds.push_back(std::make_unique<fibonacciFan>(pane.series.get(), &pane.dc, nullptr, pen, rightEdge));
    kinds.push_back(std::make_unique<fibonacciRetracement>(pane.series.get(), &pane.dc, nullptr, pen, rightEdge));
    kinds.push_back(std::make_unique<speedResistance>(pane.series.get(), &pane.dc, nullptr, pen, rightEdge));
    kinds.push_back(std::make_unique<quadrantLines>(pane.series.get(), &pane.dc, nullptr, pen));
    kinds.push_back(std::make_unique<tironeLevelsMidpoint>(pane.series.get(), &pane.dc, nullptr, pen));
    kinds.push_back(std::make_unique<tironeLevelsMean>(pane.series.get(), &pane.dc, nullptr, pen));
    for (const auto& kind : kinds) {
        Placed placed;
        place(*kind, {3, 3}, placed);
        EXPECT_EQ(placed.kind->extentTop(), 0);
        // The geometry stays at the origin.
        for (const Segment& s : segments(placed.dc))
            EXPECT_EQ(s, Segment({0, 0}, {0, 0}));
    }
}

// A prompt is drawn before each of three clicks. Only two texts are expected, so a kind that has
// its two clicks must draw no prompt. The number of trailing blanks differs between kinds and is
// checked exactly.
TEST(AnnotationSwingPrompts, SecondPromptsKeepTheirTrailingBlanks)
{
    PricePane pane(swingBars());
    TPen* pen = &annotationPen;
    fibonacciArc arcs(pane.series.get(), &pane.dc, nullptr, pen);
    fibonacciFan fan(pane.series.get(), &pane.dc, nullptr, pen, rightEdge);
    fibonacciRetracement retracement(pane.series.get(), &pane.dc, nullptr, pen, rightEdge);
    speedResistance speed(pane.series.get(), &pane.dc, nullptr, pen, rightEdge);
    quadrantLines quadrant(pane.series.get(), &pane.dc, nullptr, pen);
    tironeLevelsMidpoint midpoint(pane.series.get(), &pane.dc, nullptr, pen);
    tironeLevelsMean mean(pane.series.get(), &pane.dc, nullptr, pen);
    struct Case {
        annotation* kind;
        const char* first;
        const char* second;
    } cases[] = {
        {&arcs, "Please click on trough.", "Please click on peak.   "},
        {&fan, "Please click on trough.", "Please click on peak.    "},
        {&retracement, "Please click on trough.", "Please click on peak.   "},
        {&speed, "Please click on trough.", "Please click on peak.    "},
        {&quadrant, "Please click on start of range.", "Please click on end of range.   "},
        {&midpoint, "Please click on start of range.", "Please click on end of range.   "},
        {&mean, "Please click on start of range.", "Please click on end of range.   "},
    };
    for (const Case& c : cases) {
        auto placed = c.kind->clone();
        // Every kind here is anchored to bars, not to free points.
        EXPECT_FALSE(placed->freePoints());
        std::vector<std::string> shown;
        for (int click = 0; click < 3; ++click) {
            TRecordingDC dc;
            placed->drawPrompt(dc, 5, 5);
            // The prompt text is taken from the last record of a fresh context.
            if (!dc.records().empty())
                shown.push_back(dc.records().back().shape.text);
            placed->addBar(click);
        }
        EXPECT_EQ(shown, (std::vector<std::string>{c.first, c.second}));
    }
}

} // namespace
