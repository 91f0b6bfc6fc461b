// The ready-made arc: complete as built, converted from logical points as
// often as the chart lays out, cloned with its pen shared, and drawn as one
// styled arc.

#include "chartelements/arcannotation.h"
#include "platform/ui/gdipainterdc.h"
#include "tests/chartelements/guiapplication.h"
#include "tests/chartelements/pixelimage.h"
#include "tests/chartelements/test_annotationseries.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<TPoint>;

// The device points of the one arc drawn on a recording context.
Points drawnArc(annotation& placed)
{
    TRecordingDC dc;
    placed.draw(dc);
    const std::vector<GdiRecord> arcs = dc.recordsOf(GdiShape::Arc);
    EXPECT_EQ(dc.records().size(), 1u);
    return arcs.empty() ? Points{} : arcs[0].shape.device;
}

TEST(AnnotationArc, CompleteAsBuiltAndDrawnWithItsPen)
{
    TPen pen(TColor(0, 128, 0), 1, PS_DASH);
    arc placed(TRect(10, 20, 110, 80), TPoint(10, 50), TPoint(110, 50), &pen);
    EXPECT_EQ(placed.clicksDone(), placed.clicksNeeded());
    EXPECT_EQ(placed.promptCount(), 0);
    EXPECT_FALSE(placed.needsText());

    TRecordingDC dc;
    placed.drawPrompt(dc, 0, 0); // no prompt to show
    placed.draw(dc);
    ASSERT_EQ(dc.records().size(), 1u);
    const GdiRecord& drawn = dc.records()[0];
    EXPECT_EQ(drawn.shape.kind, GdiShape::Arc);
    EXPECT_EQ(drawn.shape.device, (Points{{10, 20}, {110, 80}, {10, 50}, {110, 50}}));
    EXPECT_EQ(drawn.state.pen, pen);
    EXPECT_EQ(dc.GetPen(), GdiState{}.pen); // the context is left as it was found

    placed.computeExtent();
    EXPECT_EQ(placed.extentTop(), 0);
}

TEST(AnnotationArc, ConvertsTheGivenLogicalPointsAtEveryLayout)
{
    // The pane maps logical (x, y) to device (x, 400 - y).
    annotationtest::PricePane pane(annotationtest::swingBars());
    TPen pen(TColor::Black);
    arc placed(TRect(100, 300, 200, 200), TPoint(100, 250), TPoint(200, 250), &pen);
    const Points device{{100, 100}, {200, 200}, {100, 150}, {200, 150}};
    placed.toDevice(pane.dc);
    EXPECT_EQ(drawnArc(placed), device);
    placed.toDevice(pane.dc); // a second layout starts again from the given points
    EXPECT_EQ(drawnArc(placed), device);
    placed.compute(); // the given points taken as device points
    EXPECT_EQ(drawnArc(placed), (Points{{100, 300}, {200, 200}, {100, 250}, {200, 250}}));
}

TEST(AnnotationArc, CloneCopiesThePointsAndSharesThePen)
{
    annotationtest::PricePane pane(annotationtest::swingBars());
    TPen pen(TColor(0, 0, 255));
    arc prototype(TRect(0, 0, 40, 40), TPoint(0, 20), TPoint(40, 20), &pen);
    std::unique_ptr<annotation> copy = prototype.clone();
    ASSERT_NE(dynamic_cast<arc*>(copy.get()), nullptr);
    copy->toDevice(pane.dc);
    EXPECT_EQ(drawnArc(prototype), (Points{{0, 0}, {40, 40}, {0, 20}, {40, 20}}));
    EXPECT_EQ(drawnArc(*copy), (Points{{0, 400}, {40, 360}, {0, 380}, {40, 380}}));

    // The pen is lent: a restyle reaches both; setPen only the one it is given.
    const TPen restyled(TColor(255, 0, 0), 2);
    pen = restyled;
    TPen other(TColor(0, 255, 0));
    copy->setPen(&other);
    TRecordingDC original, copied;
    prototype.draw(original);
    copy->draw(copied);
    EXPECT_EQ(original.records().at(0).state.pen, restyled);
    EXPECT_EQ(copied.records().at(0).state.pen, other);
}

TEST(AnnotationArc, DashedLowerHalfInPixels)
{
    ensureGuiApplication();
    using namespace pixeltest;
    QImage image = blankImage(140, 100);
    TPen pen(TColor(0, 0, 255), 1, PS_DASH);
    arc placed(TRect(10, 10, 131, 91), TPoint(10, 50), TPoint(130, 50), &pen);
    {
        TPainterDC dc(image);
        dc.SetBkColor(TColor(0, 255, 0));
        placed.draw(dc);
    }
    // Counter-clockwise from the left end to the right end: nothing above the centre row.
    EXPECT_EQ(countPixels(image, kWhite, QRect(0, 0, 140, 50)), 140 * 50);
    const int dashes = countPixels(image, kBlue, image.rect()), gaps = countPixels(image, kGreen, image.rect());
    EXPECT_GT(gaps, 0);
    EXPECT_GT(dashes, 2 * gaps);
    EXPECT_EQ(image.pixel(10, 50), kBlue);   // the pattern starts with a dash at the start ray
    EXPECT_NE(image.pixel(70, 90), kWhite); // the bottom of the box
    saveRendering(image, "arc_annotation");
}

} // namespace
