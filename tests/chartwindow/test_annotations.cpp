// Annotation placement through the chart's own controls and mouse events on
// the offscreen chart: every kind placed by clicks and drawn, the text entry,
// axis widening, Cancel, Erase, the overlays from their boxes and from
// "annot.ini", and the "annotations" style on everything the user draws.

#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/paintchecks.h"

#include "chartelements/annotation.h"
#include "chartelements/annotationtrends.h"
#include "chartelements/axis.h"
#include "chartelements/levels.h"
#include "chartelements/lineannotations.h"
#include "chartelements/plotconfignames.h"
#include "chartelements/plotstyledefaults.h"
#include "chartelements/quotes.h"
#include "platform/ui/listbox.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <typeinfo>

using namespace charttest;
using kestrova::test::click;
using kestrova::test::control;
using kestrova::test::mouse;
using kestrova::test::pickItem;

namespace {

const TColor annotationColour(200, 0, 200);

// Each test starts from a chart plotted by plot(). The fields below are built in declaration
// order, before SetUp runs, so the temporary directory and the harness already exist when
// makeChart is called.
class Annotations : public ::testing::Test {
protected:
    void SetUp() override { plot(); }

    // Plots bars 10 to 59 on the candlestick display and renders once. It then swaps only the
    // annotations entry of the screen colour map, so user annotations paint in annotationColour
    // and every other element keeps its colour. Tests that replace the chart call this again.
    void plot()
    {
        plotPrices(*chart, display, data, 10, 59);
        chart->renderImage();
        ColorMap colours = chart->lineStyle->screenColors();
        colours[plotconfig::annotations] = annotationColour;
        chart->lineStyle->setScreenColors(colours);
    }
    // Matches kind against the strings of list box 115 and selects the first match. It returns
    // false when no entry reads kind, so ASSERT_TRUE(pick(...)) fails on a display that does not
    // offer that kind.
    bool pick(const std::string& kind)
    {
        auto& list = control<TListBox>(*chart, 115);
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetString(i) == kind)
                return pickItem(*chart, 115, i);
        return false;
    }
    // A client point inside the price pane above bar, at a fraction of the pane's height.
    TPoint atBar(int bar, double down = 0.5) const
    {
        // The x comes from the bar's high, but the y ignores the price and is measured down from
        // the pane's top. For example, a pane with top 40 and height 300 at down 0.5 gives y 40 +
        // 150 = 190.
        const TPoint high = chart->priceSeries->highPoint(bar);
        const TRect& pane = chart->pricePaneRect;
        return TPoint(high.x, pane.top + static_cast<int>(pane.Height() * down));
    }
    // A left-button-down message at a client point is what feeds each click of an annotation being
    // placed.
    void clickAt(const TPoint& point) { mouse(*chart, MouseEvent::LButtonDown, point, MK_LBUTTON); }
    // With print true, the records come from the printing paint, which the style test shows uses
    // the print colour map.
    std::vector<GdiRecord> paint(bool print = false)
    {
        return paintedRecords(*chart, print);
    }
    std::vector<std::string> paintedTexts()
    {
        // Keeps only text shapes, in the order they were painted.
        std::vector<std::string> texts;
        for (const GdiRecord& r : paint())
            if (r.shape.kind == GdiShape::Text)
                texts.push_back(r.shape.text);
        return texts;
    }
    static int count(const std::vector<GdiRecord>& records, GdiShape::Kind kind, TColor colour)
    {
        // Only the shape kind and the pen colour are compared, so text colours and brushes never
        // count.
        return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const GdiRecord& r) {
            return r.shape.kind == kind && r.state.pen.GetColor() == colour;
        }));
    }
    // Bars a < b with the high of b well above the high of a: a rising swing.
    std::pair<int, int> risingSwing() const
    {
        // Within the bars the sliders show after a redraw, so no click is clamped.
        const std::vector<double>& high = data.history.high;
        // Tries each a from one bar right of the first visible bar up to 49, with b two to five
        // bars later. It needs b's high more than 1% above a's; for example, a high of 100 at a
        // needs more than 101 at b. It returns the first such pair.
        for (int a = chart->firstVisibleBar + 1; a < 50; ++a)
            for (int b = a + 2; b < a + 6; ++b)
                if (high[b] > high[a] * 1.01)
                    return {a, b};
        return {12, 14};
    }

    kestrova::test::TempDir dir;
    kestrova::test::UiHarness harness;
    std::unique_ptr<testPlotWin> chart = makeChart();
    PlotData data = weekdayData(60, 41);
    candleSticks display;
};

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool showsPrompt(const std::vector<std::string>& texts)
{
    // rfind with start position 0 tests only whether a text begins with the prompt's words.
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::string& t) { return t.rfind("Please click on", 0) == 0; });
}

TEST_F(Annotations, EachKindIsPlacedByItsClicksAndDrawnInTheAnnotationsPen)
{
    struct Case {
        const char* kind;
        std::vector<int> bars; // the bar clicked each time (free kinds: the bar's x, at rising heights)
        int lines;             // lines drawn in the annotations colour
        int arcs;
        int texts; // labels beside the lines
    };
    // The swing is found once against the redrawn chart and reused by every two-click Fibonacci
    // and speed case in the table.
    chart->redraw();
    const auto [a, b] = risingSwing();
    const Case cases[] = {
        {"line", {15, 30, 45}, 1, 0, 0},
        {"horizontal line", {15, 40}, 1, 0, 0},
        {"support trendline", {20, 30, 35}, 1, 0, 0},
        {"resistance trendline", {20, 30, 35}, 1, 0, 0},
        {"linear regression", {30, 15, 50}, 1, 0, 0},
        {"Raff channel", {15, 30, 50}, 3, 0, 0},
        {"Fibonacci arcs", {a, b}, 1, 3, 0},
        {"Fibonacci fan", {a, b}, 4, 0, 0},
        {"Fibonacci retracement", {a, b}, 10, 0, 9},
        {"speed resistance", {a, b}, 3, 0, 0},
        {"quadrant lines", {20, 40}, 5, 0, 0},
        {"Tirone midpoint", {20, 40}, 3, 0, 0},
        {"Tirone mean", {20, 40}, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        chart->redraw(); // a fresh chart: only this annotation
        ASSERT_TRUE(pick(c.kind));
        // Taken after the redraw, so the size check below counts exactly the one annotation the
        // clicks add, whatever the redraw brought back.
        const size_t before = chart->userAnnotations.size();
        for (size_t k = 0; k < c.bars.size(); ++k) {
            // clicksDone counts the clicks already taken, so before the k-th click it reads k.
            EXPECT_EQ(chart->currentAnnotation->clicksDone(), static_cast<int>(k));
            // The prompt of each click stands at the top left until the click is made.
            EXPECT_TRUE(showsPrompt(paintedTexts()));
            // Each click lands lower in the pane, at 0.2, 0.4 and then 0.6 of its height, so kinds
            // that use the clicked heights get distinct points.
            clickAt(atBar(c.bars[k], 0.2 + 0.2 * static_cast<double>(k)));
        }
        EXPECT_EQ(chart->currentAnnotation, nullptr);
        EXPECT_FALSE(showsPrompt(paintedTexts()));
        ASSERT_EQ(chart->userAnnotations.size(), before + 1);
        const std::vector<GdiRecord> records = paint();
        EXPECT_EQ(count(records, GdiShape::Line, annotationColour), c.lines);
        EXPECT_EQ(count(records, GdiShape::Arc, annotationColour), c.arcs);
        // Only texts holding a '%' count as labels, so prompts and axis texts are left out of
        // c.texts.
        EXPECT_EQ(static_cast<int>(std::count_if(records.begin(), records.end(), [](const GdiRecord& r) {
                      return r.shape.kind == GdiShape::Text && r.shape.text.find('%') != std::string::npos;
                  })),
                  c.texts);
    }
}

TEST_F(Annotations, FreeLineGoesThroughItsClicksToTheProjectionPoint)
{
    ASSERT_TRUE(pick("line"));
    // From p0 (100,120) to p1 (200,170) the slope is 0.5. At p2's x of 300 that gives y = 120 +
    // 0.5 × 200 = 220, so the third click supplies only the x where the line ends.
    const TPoint p0(100, 120), p1(200, 170), p2(300, 60);
    for (const TPoint& p : {p0, p1, p2})
        clickAt(p);
    const std::vector<GdiRecord> lines = paint();
    // The first line in the annotations colour is taken to be the placed line.
    const auto drawn = std::find_if(lines.begin(), lines.end(), [](const GdiRecord& r) {
        return r.shape.kind == GdiShape::Line && r.state.pen.GetColor() == annotationColour;
    });
    ASSERT_NE(drawn, lines.end());
    EXPECT_EQ(drawn->shape.logical[0], p0); // set-up size: client points are the chart's units
    EXPECT_EQ(drawn->shape.logical[1], TPoint(300, 220));
}

TEST_F(Annotations, TextEntryPlacesTheTypedLabelAndACancelledOneStaysToBePlaced)
{
    ASSERT_TRUE(pick("text"));
    // The answer is queued before the click, because the text kind opens its dialog on that first
    // click.
    harness.answerInputDialog("Breakout");
    clickAt({150, 150});
    EXPECT_EQ(harness.inputPrompts(), std::vector<std::string>{"Please enter text:  "});
    EXPECT_EQ(chart->currentAnnotation, nullptr);
    ASSERT_EQ(chart->userAnnotations.size(), 1u);
    const std::vector<GdiRecord> records = paint();
    const auto label = std::find_if(records.begin(), records.end(),
                                    [](const GdiRecord& r) { return r.shape.text == "Breakout"; });
    ASSERT_NE(label, records.end());
    EXPECT_EQ(label->shape.logical[0], TPoint(150, 150));

    // Cancelled: the label waits; the next click files it, empty, at the first point.
    ASSERT_TRUE(pick("text"));
    // With the dialog cancelled, the click leaves the text being placed and files nothing.
    harness.cancelInputDialog();
    clickAt({120, 100});
    ASSERT_NE(chart->currentAnnotation, nullptr);
    EXPECT_EQ(chart->userAnnotations.size(), 1u);
    // This click completes the cancelled label. Since the prompt count stays at two, no second
    // dialog was opened.
    clickAt({300, 200});
    EXPECT_EQ(chart->currentAnnotation, nullptr);
    ASSERT_EQ(chart->userAnnotations.size(), 2u);
    const auto* filed = dynamic_cast<const text*>(chart->userAnnotations.back().get());
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(filed->content(), "");
    EXPECT_EQ(harness.inputPrompts().size(), 2u); // the second click asked nothing
}

TEST_F(Annotations, FanBeyondThePricesWidensTheAxisAndARetracementNeverDoes)
{
    chart->redraw();
    const auto [a, b] = risingSwing();
    // The bounds are read before any annotation, for exact comparison afterwards.
    const double maximum = chart->priceAxis->max(), minimum = chart->priceAxis->min();
    ASSERT_TRUE(pick("Fibonacci retracement"));
    clickAt(atBar(a));
    clickAt(atBar(b));
    EXPECT_EQ(chart->priceAxis->max(), maximum);
    EXPECT_EQ(chart->priceAxis->min(), minimum);

    // A bar's pixel position before the fan, used to see the rescale in screen terms.
    const TPoint highBefore = chart->priceSeries->highPoint(40);
    ASSERT_TRUE(pick("Fibonacci fan"));
    clickAt(atBar(a));
    clickAt(atBar(b));
    // Only the maximum must grow; the minimum may stay where it was.
    EXPECT_GT(chart->priceAxis->max(), maximum);
    EXPECT_LE(chart->priceAxis->min(), minimum);
    // The prices follow the new scale: a bar's top moved down the pane.
    EXPECT_GT(chart->priceSeries->highPoint(40).y, highBefore.y);
    // The pane's mapping follows too: its top is the top of the new axis.
    TPoint top(chart->pricePaneRect.left, chart->pricePaneRect.top);
    // DPtoLP turns the pane's top-left device point into price units. The tolerance is 1% of the
    // span; for a span of 20 the top must land within 0.2 of it.
    chart->priceHitDC.DPtoLP(&top);
    EXPECT_NEAR(top.y, chart->priceAxis->span(), 0.01 * chart->priceAxis->span());
}

TEST_F(Annotations, CancelDropsThePlacementAndEraseTheLastPlaced)
{
    ASSERT_TRUE(pick("line"));
    // Only the first of the line's clicks is made before Cancel.
    clickAt({100, 100});
    ASSERT_TRUE(click(*chart, 118)); // Cancel
    EXPECT_EQ(chart->currentAnnotation, nullptr);
    EXPECT_FALSE(contains(paintedTexts(), "Please click on second endpoint."));
    // With no placement under way, this click adds nothing.
    clickAt({200, 100});
    EXPECT_TRUE(chart->userAnnotations.empty());

    ASSERT_TRUE(pick("horizontal line"));
    clickAt({100, 100});
    clickAt({200, 150});
    ASSERT_TRUE(pick("Tirone midpoint"));
    clickAt(atBar(20));
    clickAt(atBar(40));
    ASSERT_EQ(chart->userAnnotations.size(), 2u);
    ASSERT_TRUE(pick("line"));
    // A line with one click taken is under way when Erase is pressed.
    clickAt({100, 100});
    ASSERT_TRUE(click(*chart, 117)); // Erase: the last placed, and the placement under way
    EXPECT_EQ(chart->currentAnnotation, nullptr);
    ASSERT_EQ(chart->userAnnotations.size(), 1u);
    // The survivor is the first annotation placed, the horizontal line.
    EXPECT_NE(dynamic_cast<HLine*>(chart->userAnnotations[0].get()), nullptr);
    ASSERT_TRUE(click(*chart, 117));
    ASSERT_TRUE(click(*chart, 117)); // nothing left: nothing happens
    EXPECT_TRUE(chart->userAnnotations.empty());
}

TEST_F(Annotations, PlacementEndsWhenThePriceSeriesIsReplaced)
{
    ASSERT_TRUE(pick("support trendline"));
    clickAt(atBar(20));
    ASSERT_TRUE(click(*chart, 121)); // Show: a new series
    EXPECT_EQ(chart->currentAnnotation, nullptr);
    // These would have completed the trendline, but the placement ended with the new series, so
    // nothing is filed.
    clickAt(atBar(30));
    clickAt(atBar(35));
    EXPECT_TRUE(chart->userAnnotations.empty());
}

TEST_F(Annotations, OverlaysFromTheirBoxesComeBackAtEveryRedrawInKeyOrder)
{
    ASSERT_TRUE(click(*chart, 125)); // linear regression
    ASSERT_TRUE(click(*chart, 122)); // Raff channel
    ASSERT_TRUE(click(*chart, 126)); // Tirone mean
    EXPECT_TRUE(chart->userAnnotations.empty()); // a box alone draws nothing
    // Two Shows in a row give the same three overlays in the same order, so a redraw does not add
    // copies. The order differs from the order the boxes were clicked.
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(click(*chart, 121));
        ASSERT_EQ(chart->userAnnotations.size(), 3u);
        EXPECT_NE(dynamic_cast<raffChannel*>(chart->userAnnotations[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<tironeLevelsMean*>(chart->userAnnotations[1].get()), nullptr);
        // typeid demands exactly linearRegression, where dynamic_cast would also accept any class
        // derived from it.
        EXPECT_EQ(typeid(*chart->userAnnotations[2]), typeid(linearRegression));
        // Three Raff channel lines, five Tirone mean lines and one regression line, the same
        // counts as in the per-kind table.
        EXPECT_EQ(count(paint(), GdiShape::Line, annotationColour), 3 + 5 + 1);
    }
    // Erase removes the last overlay, the linear regression, yet the file read below still names
    // it.
    ASSERT_TRUE(click(*chart, 117));
    ASSERT_EQ(chart->userAnnotations.size(), 2u);
    EXPECT_NE(dynamic_cast<raffChannel*>(chart->userAnnotations[0].get()), nullptr);
    // The boxes were saved: a new chart starts with them.
    std::ifstream saved("annot.ini");
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Raff channel"), std::string::npos);
    EXPECT_NE(text.find("linear regression"), std::string::npos);
    EXPECT_NE(text.find("Tirone mean"), std::string::npos);
}

TEST_F(Annotations, OverlaysFromAnnotIniArePresentAfterThePlotARedrawAndANarrowerReplot)
{
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // makeChart reads it.
    std::ofstream("annot.ini") << "Tirone mean\r\n";
    // Assigning to the unique_ptr destroys the fixture's chart and puts in one built after
    // annot.ini was written.
    chart = makeChart();
    plot();
    ASSERT_EQ(chart->userAnnotations.size(), 1u);
    EXPECT_NE(dynamic_cast<tironeLevelsMean*>(chart->userAnnotations[0].get()), nullptr);
    EXPECT_EQ(count(paint(), GdiShape::Line, annotationColour), 5);
    chart->redraw();
    ASSERT_EQ(chart->userAnnotations.size(), 1u);
    // The narrower bar range still keeps the single overlay and its five lines.
    chart->replotCandlesticks(30, 50);
    ASSERT_EQ(chart->userAnnotations.size(), 1u);
    EXPECT_EQ(count(paint(), GdiShape::Line, annotationColour), 5);
}

TEST_F(Annotations, VolumeDisplaysOfferTheirOwnKindsAndOverlays)
{
    std::ofstream("annot.ini") << "Raff channel\r\nlinear regression\r\nTirone mean\r\n";
    struct Case {
        priceDisplay* display;
        size_t kinds;
        size_t overlays;
    };
    equivolume equi;
    candleVolume candle;
    // The candlestick display offers 14 kinds and all three overlays, equivolume 5 kinds and none,
    // and candleVolume 6 kinds and one. The third argument of weekdayData is true only for the two
    // volume displays.
    for (const Case c : {Case{&display, 14, 3}, Case{&equi, 5, 0}, Case{&candle, 6, 1}}) {
        chart = makeChart();
        plotPrices(*chart, *c.display, weekdayData(60, 41, c.display != &display), 10, 59);
        EXPECT_EQ(static_cast<size_t>(control<TListBox>(*chart, 115).GetCount()), c.kinds);
        EXPECT_EQ(chart->userAnnotations.size(), c.overlays);
    }
}

TEST_F(Annotations, EverythingTheUserDrawsTakesTheCurrentAnnotationsStyle)
{
    ASSERT_TRUE(pick("horizontal line"));
    clickAt({100, 100});
    clickAt({200, 100});
    ASSERT_TRUE(pick("line")); // being placed while the style changes
    // One click, so the line is still being placed and its prompt is painted under the new style.
    clickAt({100, 150});

    // Distinct screen and print colours keep the two counts from mixing.
    const TColor screenColour(1, 100, 1), printColour(2, 50, 2);
    ColorMap screen = chart->lineStyle->screenColors(), print = chart->lineStyle->printColors();
    screen[plotconfig::annotations] = screenColour;
    print[plotconfig::annotations] = printColour;
    chart->lineStyle->setScreenColors(screen);
    chart->lineStyle->setPrintColors(print);
    // Only the height is changed, and only in the screen fonts; the prompt checked below comes
    // from the screen paint.
    LOGFONT wide = defaultFontDescription(plotconfig::annotations);
    wide.lfHeight = -23;
    FontMap fonts = chart->fontStyle->screenFonts();
    fonts[plotconfig::annotations] = makeFont(wide);
    chart->fontStyle->setScreenFonts(fonts);

    EXPECT_EQ(count(paint(true), GdiShape::Line, printColour), 1);
    const std::vector<GdiRecord> records = paint();
    EXPECT_EQ(count(records, GdiShape::Line, screenColour), 1);
    const auto prompt = std::find_if(records.begin(), records.end(), [](const GdiRecord& r) {
        return r.shape.text == "Please click on second endpoint.";
    });
    ASSERT_NE(prompt, records.end());
    // The prompt of the annotation being placed takes the new annotations font height.
    EXPECT_EQ(prompt->state.font.Description().lfHeight, -23);

    // The line's remaining two clicks finish it under the new style.
    clickAt({200, 170});
    clickAt({300, 190});
    ASSERT_TRUE(pick("Tirone midpoint")); // cloned from a prototype
    clickAt(atBar(20));
    clickAt(atBar(40));
    // One line each for the horizontal line and the free line, plus the Tirone midpoint's three
    // lines.
    EXPECT_EQ(count(paint(), GdiShape::Line, screenColour), 1 + 1 + 3);
    EXPECT_EQ(count(paint(true), GdiShape::Line, printColour), 1 + 1 + 3);
}

} // namespace

namespace {

TEST_F(Annotations, RenderedChartShowsAnnotationsAndOverlays)
{
    ASSERT_TRUE(click(*chart, 122)); // Raff channel
    ASSERT_TRUE(click(*chart, 126)); // Tirone mean
    // Show makes the two checked overlays appear before anything is clicked.
    ASSERT_TRUE(click(*chart, 121));
    const auto [a, b] = risingSwing();
    ASSERT_TRUE(pick("Fibonacci arcs"));
    clickAt(atBar(a));
    clickAt(atBar(b));
    ASSERT_TRUE(pick("resistance trendline"));
    for (int bar : {25, 45, 50})
        clickAt(atBar(bar));
    ASSERT_TRUE(pick("text"));
    harness.answerInputDialog("Breakout?");
    // The label stands near the pane's top, at 0.15 of its height above bar 40.
    clickAt(atBar(40, 0.15));
    ASSERT_TRUE(pick("horizontal line")); // left half placed: its prompt shows
    clickAt(atBar(30, 0.9));
    const QImage image = chart->renderImage();
    saveRenderedPng(image, "annotations.png");
    // More than 500 pixels of the annotations colour must fall inside the price pane.
    EXPECT_GT(countPixels(image, chart->pricePaneRect, pixelOf(annotationColour)), 500);
}

} // namespace
