// The annotation protocol (clicks, prompts, clones) and the kinds placed by
// free points: lines, horizontal lines and text labels.

#include "chartelements/lineannotations.h"
#include "tests/chartelements/test_annotationseries.h"

#include <gtest/gtest.h>

namespace {

using annotationtest::Segment;
using annotationtest::segments;

// A shared font lent to every annotation that draws prompts or labels. Draw records are compared
// against *promptFont, so the tests check its value, not its address.
const TFontPtr promptFont = makeFont(LOGFONT{12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"});

// Keeps only the text records, in drawing order, so that prompt tests can compare the blanking
// string and the prompt as one list.
std::vector<std::string> textsDrawn(const TRecordingDC& dc)
{
    std::vector<std::string> texts;
    for (const GdiRecord& r : dc.recordsOf(GdiShape::Text))
        texts.push_back(r.shape.text);
    return texts;
}

TEST(AnnotationLine, ThreeClicksProjectTheLineToTheThirdX)
{
    TPen pen(TColor(255, 0, 255), 2);
    // The first two clicks fix the slope: (150 - 100) / (200 - 100) = 0.5. The third click's x
    // ends the line, so x 300 gives y 100 + 0.5 * 200 = 200 and x 150 gives 125. Its y of 40 is
    // ignored.
    struct Case {
        TPoint third;
        Segment drawn;
    } cases[] = {
        {{300, 40}, {{100, 100}, {300, 200}}},
        {{150, 40}, {{100, 100}, {150, 125}}},
    };
    for (const Case& c : cases) {
        line prototype(promptFont, &pen);
        // Clicks go to a clone, and the prototype stays unplaced.
        auto placed = prototype.clone();
        placed->addPoint(100, 100);
        placed->addPoint(200, 150);
        placed->addPoint(c.third.x, c.third.y);
        EXPECT_EQ(placed->clicksDone(), placed->clicksNeeded());
        placed->compute();
        TRecordingDC dc;
        placed->draw(dc);
        ASSERT_EQ(segments(dc).size(), 1u);
        EXPECT_EQ(segments(dc)[0], c.drawn);
        // The line is drawn with the value the lent pen has at draw time.
        EXPECT_EQ(dc.records()[0].state.pen, pen);
    }
}

TEST(AnnotationLine, FirstTwoPointsOneAboveTheOtherRunToTheProjectionHeight)
{
    // No font or pen is given, and only the drawn geometry is checked.
    line placed(nullptr, nullptr);
    // The first two points share an x, so the line runs straight up to the third click's height, y
    // 40.
    for (TPoint p : {TPoint(100, 100), TPoint(100, 150), TPoint(300, 40)})
        placed.addPoint(p.x, p.y);
    placed.compute();
    TRecordingDC dc;
    placed.draw(dc);
    EXPECT_EQ(segments(dc), (std::vector<Segment>{{{100, 100}, {100, 40}}}));
}

TEST(AnnotationLine, ReadyMadeSegmentIsConvertedFromLogicalPoints)
{
    annotationtest::PricePane pane(annotationtest::swingBars());
    TPen pen(TColor::Black);
    line border(TPoint(0, 300), TPoint(250, 300), &pen);
    // With the pane's mapping y to 400 - y, logical height 300 becomes device row 100 at both
    // ends.
    border.toDevice(pane.dc);
    TRecordingDC dc;
    border.draw(dc);
    EXPECT_EQ(segments(dc), (std::vector<Segment>{{{0, 100}, {250, 100}}}));
}

TEST(AnnotationHLine, RunsAtTheFirstHeightToTheSecondX)
{
    TPen pen(TColor::Black);
    HLine placed(promptFont, &pen);
    // The first click fixes the height, 80, and the second click only the end x, 200; the second
    // click's y of 10 is dropped.
    placed.addPoint(50, 80);
    placed.addPoint(200, 10);
    placed.compute();
    TRecordingDC dc;
    placed.draw(dc);
    EXPECT_EQ(segments(dc), (std::vector<Segment>{{{50, 80}, {200, 80}}}));

    annotationtest::PricePane pane(annotationtest::swingBars());
    HLine logical(promptFont, &pen);
    logical.addPoint(50, 80);
    logical.addPoint(200, 10);
    // Converted through the pane, height 80 becomes 400 - 80 = 320.
    logical.toDevice(pane.dc);
    dc.clear();
    logical.draw(dc);
    EXPECT_EQ(segments(dc), (std::vector<Segment>{{{50, 320}, {200, 320}}}));
}

TEST(AnnotationText, OneClickThenTheTextCompletesIt)
{
    text prototype(TA_BASELINE, promptFont);
    auto label = prototype.clone();
    EXPECT_FALSE(label->needsText());
    // The single click makes the label ask for text, but the label counts as complete only once
    // the text is set.
    label->addPoint(40, 60);
    EXPECT_TRUE(label->needsText());
    EXPECT_LT(label->clicksDone(), label->clicksNeeded());
    label->setText("breakout");
    EXPECT_EQ(label->clicksDone(), label->clicksNeeded());
    label->compute();

    TPen pen(TColor(1, 2, 3));
    label->setPen(&pen); // ignored: a label has no line
    TRecordingDC dc;
    label->draw(dc);
    ASSERT_EQ(dc.records().size(), 1u);
    const GdiRecord& drawn = dc.records()[0];
    EXPECT_EQ(drawn.shape.text, "breakout");
    EXPECT_EQ(drawn.shape.device[0], TPoint(40, 60));
    EXPECT_EQ(drawn.state.textAlign, TA_BASELINE);
    EXPECT_EQ(drawn.state.font, *promptFont);
    EXPECT_EQ(dynamic_cast<text&>(*label).content(), "breakout");
    // The context is left as it was found.
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
}

TEST(AnnotationText, ReadyMadeLabelIsPlacedFromItsLogicalPoint)
{
    annotationtest::PricePane pane(annotationtest::swingBars());
    // Logical (125, 350) maps to device (125, 400 - 350 = 50). The alignment flags reach the
    // record unchanged.
    text title("ACME", TPoint(125, 350), TA_BASELINE | TA_CENTER, promptFont);
    title.toDevice(pane.dc);
    TRecordingDC dc;
    title.draw(dc);
    ASSERT_EQ(dc.records().size(), 1u);
    EXPECT_EQ(dc.records()[0].shape.device[0], TPoint(125, 50));
    EXPECT_EQ(dc.records()[0].state.textAlign, TA_BASELINE | TA_CENTER);
}

TEST(AnnotationPrompts, EachClickHasItsPromptDrawnOverBlanks)
{
    TPen pen(TColor::Black);
    line placed(promptFont, &pen);
    const char* expected[] = {"Please click on first endpoint.", "Please click on second endpoint.",
                              "Please click on projection point."};
    for (const char* prompt : expected) {
        TRecordingDC dc;
        placed.drawPrompt(dc, 10, 20);
        // Each prompt comes after 98 spaces drawn at the same point with the same alignment and
        // font, so each call makes two text records.
        EXPECT_EQ(textsDrawn(dc), (std::vector<std::string>{std::string(98, ' '), prompt}));
        for (const GdiRecord& r : dc.records()) {
            EXPECT_EQ(r.shape.device[0], TPoint(10, 20));
            EXPECT_EQ(r.state.textAlign, TA_BASELINE);
            EXPECT_EQ(r.state.font, *promptFont);
        }
        // Any click advances to the next prompt; its coordinates do not matter here.
        placed.addPoint(1, 1);
    }
    // Past the last prompt nothing is drawn.
    TRecordingDC dc;
    placed.drawPrompt(dc, 10, 20);
    EXPECT_TRUE(dc.records().empty());
}

TEST(AnnotationPrompts, TextLabelHasOnePromptThenAsksForText)
{
    text label(TA_BASELINE, promptFont);
    // Only the position gets a prompt. Once it is clicked, the label asks for text but draws no
    // further prompt.
    EXPECT_EQ(label.promptCount(), 1);
    TRecordingDC dc;
    label.drawPrompt(dc, 0, 0);
    EXPECT_EQ(textsDrawn(dc).back(), "Please click on text position.");
    label.addPoint(5, 5);
    dc.clear();
    label.drawPrompt(dc, 0, 0);
    EXPECT_TRUE(dc.records().empty());
}

TEST(AnnotationClone, CopiesTheClicksAndSharesPenAndFont)
{
    TPen pen(TColor(0, 0, 255));
    HLine prototype(promptFont, &pen);
    auto first = prototype.clone();
    first->addPoint(10, 10);
    // Cloning a partly placed annotation copies its clicks, so the counts diverge: the prototype
    // has 0, the first clone 1 and the second clone 2.
    auto second = first->clone();
    second->addPoint(90, 50);
    EXPECT_EQ(prototype.clicksDone(), 0);
    EXPECT_EQ(first->clicksDone(), 1);
    EXPECT_EQ(second->clicksDone(), 2);
    EXPECT_TRUE(second->freePoints());

    // The pen is lent, not copied: a restyle reaches every clone that has it.
    TPen restyled(TColor(255, 0, 0), 3);
    // Assigning to the pen after the clones were made still changes what they draw, because each
    // clone holds the pen by pointer.
    pen = restyled;
    second->compute();
    TRecordingDC dc;
    second->draw(dc);
    ASSERT_EQ(dc.records().size(), 1u);
    EXPECT_EQ(dc.records()[0].state.pen, restyled);
}

TEST(AnnotationFont, AReplacedStyleFontStaysValidForThePrototype)
{
    std::weak_ptr<TFont> watched;
    std::unique_ptr<annotation> placed;
    {
        TFontPtr styleFont = makeFont(LOGFONT{20, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Courier"});
        watched = styleFont;
        // The temporary prototype and styleFont both go out of scope here, which leaves the clone
        // as the font's remaining owner.
        placed = text(TA_BASELINE, styleFont).clone();
    }
    ASSERT_FALSE(watched.expired());
    TRecordingDC dc;
    placed->drawPrompt(dc, 0, 0);
    EXPECT_EQ(dc.records().back().state.font.Description().lfFaceName, "Courier");
    // Destroying the clone releases the last reference, so the watched font expires.
    placed.reset();
    EXPECT_TRUE(watched.expired());
}

} // namespace
