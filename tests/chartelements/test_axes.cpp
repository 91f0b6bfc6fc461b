// Axis scales, ticks, labels and device geometry.

#include "chartelements/axis.h"
#include "platform/base/gdicoorddc.h"
#include "platform/base/gdirecorddc.h"
#include "tests/chartelements/printgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The one pen every axis in these tests is given.
const TPen kPen(TColor::Black);

struct ScaleCase {
    const char* name;
    double max, min;
    double scale;
    int offset, span;
};

// Each degenerate input gives scale 1, offset 0 and span 1: equal or reversed bounds, NaN,
// infinity, and a width that overflows, since 1e308 - (-1e308) exceeds the largest double.
TEST(AxisScale, ChoosesScaleOffsetAndSpan)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ScaleCase cases[] = {
        {"12.5 to 11", 12.5, 11.0, 4000, 44000, 7000},
        {"1.25 to 1", 1.25, 1.0, 20000, 20000, 6000},
        {"negative range", -2.0, -5.5, 2000, -12000, 8000},
        {"crossing zero", 3.0, -1.0, 1000, -2000, 6000},
        {"max equal to min", 7.0, 7.0, 1, 0, 1},
        {"reversed", 5.0, 6.0, 1, 0, 1},
        {"NaN", nan, 1.0, 1, 0, 1},
        {"infinite", inf, 1.0, 1, 0, 1},
        {"infinite range", 1e308, -1e308, 1, 0, 1},
    };
    for (const ScaleCase& c : cases) {
        const AxisScale s = chooseScale(c.max, c.min);
        EXPECT_DOUBLE_EQ(s.scale, c.scale) << c.name;
        EXPECT_EQ(s.offset, c.offset) << c.name;
        EXPECT_EQ(s.span, c.span) << c.name;
    }
}

TEST(AxisScale, TickLabels)
{
    // The labels run from offset/scale to (offset + span)/scale, one tick per 1000 units. For
    // example, 44000/4000 = 11 up to 51000/4000 = 12.75, in steps of 1000/4000 = 0.25.
    const yAxis price(nullptr, 12.5, 11.0, 0, kPen, 10, 5);
    EXPECT_EQ(price.tickLabels(), (std::vector<std::string>{"11", "11.25", "11.5", "11.75", "12", "12.25", "12.5", "12.75"}));
    const yAxis small(nullptr, 1.25, 1.0, 0, kPen, 10, 5);
    EXPECT_EQ(small.tickLabels(), (std::vector<std::string>{"1", "1.05", "1.1", "1.15", "1.2", "1.25", "1.3"}));
    const yAxis negative(nullptr, -2.0, -5.5, 0, kPen, 10, 5);
    EXPECT_EQ(negative.tickLabels(),
              (std::vector<std::string>{"-6", "-5.5", "-5", "-4.5", "-4", "-3.5", "-3", "-2.5", "-2"}));
    // A flat range gets the degenerate scale: one tick at 0.
    const yAxis flat(nullptr, 3.0, 3.0, 0, kPen, 10, 5);
    EXPECT_EQ(flat.ticks(), std::vector<int>{0});
    EXPECT_EQ(flat.tickLabels(), std::vector<std::string>{"0"});

    // Each label reads (tick + offset)/scale. For example, (1049 + 0.5)/1000 = 1.0495 rounds to
    // 1.05, and (1000 + 500000)/0.0001 = 5.01e9, past the 32-bit integer range.
    EXPECT_EQ(makeTickLabels({-500}, 1000, 0), std::vector<std::string>{"-0.5"});
    EXPECT_EQ(makeTickLabels({1050}, 1000, 0), std::vector<std::string>{"1.05"});
    EXPECT_EQ(makeTickLabels({1049}, 1000, 0.5), std::vector<std::string>{"1.05"}); // halves round up
    // Values whose thousandths pass 32 bits still read right.
    EXPECT_EQ(makeTickLabels({0, 1000}, 0.0001, 500000), (std::vector<std::string>{"5000000000", "5010000000"}));
}

TEST(AxisScale, DateAxisScale)
{
    // Each tick is x times the scale, less the offset: for example, 5 × 1000 = 5000.
    const xAxis days(nullptr, 5.5, 0.0, 0, kPen, 10, 5, {"a", "b"}, {1, 5});
    EXPECT_DOUBLE_EQ(days.scale(), 1000);
    EXPECT_EQ(days.span(), 5500);
    EXPECT_EQ(days.ticks(), (std::vector<int>{1000, 5000}));

    // The offset is 50 × 10 = 500, so the tick for x 60 is at 600 - 500 = 100, and the span is
    // (250 - 50) × 10 = 2000.
    const xAxis bars(nullptr, 250, 50, 0, kPen, 10, 5, {}, {60});
    EXPECT_DOUBLE_EQ(bars.scale(), 10);
    EXPECT_EQ(bars.span(), 2000);
    EXPECT_EQ(bars.offset(), 500);
    EXPECT_EQ(bars.ticks(), std::vector<int>{100});

    // A range below 1 (the decimal steps would never end) takes the value-axis scale.
    const xAxis narrow(nullptr, 0.5, 0.25, 0, kPen, 10, 5, {}, {});
    EXPECT_DOUBLE_EQ(narrow.scale(), chooseScale(0.5, 0.25).scale);
    const xAxis empty(nullptr, 3, 3, 0, kPen, 10, 5, {}, {});
    // Even a range of zero width gets a span of at least one unit.
    EXPECT_GE(empty.span(), 1);
}

TEST(AxisScale, IndicatorAxisTicks)
{
    // With an increment of 10, ticks run 0, 10, ..., 100. That is 11 ticks, the last past the
    // maximum of 95, and the span ends on that last tick.
    const y2Axis steps(nullptr, 95, 0, 10, kPen, 10, true, 0, 5);
    ASSERT_EQ(steps.ticks().size(), 11u);
    EXPECT_EQ(steps.tickLabels().front(), "0");
    EXPECT_EQ(steps.tickLabels().back(), "100");
    EXPECT_EQ(steps.span(), steps.ticks().back());

    // Increments that would never reach the maximum fall back to a tick every 1000 units.
    struct Case {
        const char* name;
        double max, min, increment;
    } cases[] = {
        {"zero", 95, 0, 0}, {"negative", 95, 0, -10}, {"tiny", 95, 0, 1e-9}, {"max below min", 0, 95, 10},
    };
    for (const Case& c : cases) {
        const y2Axis a(nullptr, c.max, c.min, c.increment, kPen, 10, true, 0, 5);
        EXPECT_EQ(a.ticks(), defaultTicks(a.span())) << c.name;
    }
}

// The chart maps logical 10000 × 8000 onto device 500 × 400 with y flipped, so device y = 30 +
// (8000 - y)/20: y 0 lands at 430. The strip maps logical 100 × 1000 onto device 40 × 400 without
// a flip, so device y = 30 + 0.4y.
void mapPane(TDC& chart, TDC& strip)
{
    chart.SetMapMode(MM_ANISOTROPIC);
    chart.SetWindowExt({10000, -8000});
    chart.SetWindowOrg({0, 8000});
    chart.SetViewportExt({500, 400});
    chart.SetViewportOrg({50, 30});
    strip.SetMapMode(MM_ANISOTROPIC);
    strip.SetWindowExt({100, 1000});
    strip.SetViewportExt({40, 400});
    strip.SetViewportOrg({10, 30});
}

TEST(AxisLayout, PriceAxisTicksOnOneSideLabelsOnTheOther)
{
    TCoordinateDC chart, strip;
    mapPane(chart, strip);
    yAxis price(nullptr, 12.5, 11.0, 0, kPen, 20, 10); // span 7000
    price.layout(chart, strip);
    // The span of 7000 is 350 device units, so the axis rises from y 430 to 80.
    EXPECT_EQ(price.axisEnds(), (std::vector<TPoint>{{50, 430}, {50, 80}}));
    ASSERT_EQ(price.tickStarts().size(), 8u);
    // Tick 1000 lies at device y 380; in the strip that is logical (100, 875).
    // Its label point stands on the tick's line, the label offset to the left.
    EXPECT_EQ(price.tickStarts()[1], TPoint(50, 380));
    EXPECT_EQ(price.tickEnds()[1], TPoint(54, 380));
    // The strip's logical x 100 is device x 50, the axis line; (380 - 30)/0.4 gives the strip's
    // logical y of 875.
    TPoint label(100 - 20, 875);
    strip.LPtoDP(&label);
    EXPECT_EQ(price.labelPoints()[1], label);

    const auto before = price.labelPoints();
    strip.SetViewportExt({80, 800}); // a second layout without rescale keeps the geometry
    price.layout(chart, strip);
    EXPECT_EQ(price.labelPoints(), before);
    // rescale drops the laid-out geometry, which stays empty until the next layout.
    price.rescale(13.0, 11.0);
    EXPECT_TRUE(price.axisEnds().empty());
}

// Labels are kept on every kth tick counted back from the last, and only labelled ticks get tick
// marks. Twelve ticks are all kept; with 13 the last, 12, keeps every third; with 73 the last, 72,
// keeps every twelfth.
TEST(AxisLayout, DateAxisLabelsEveryKthTickFromTheLast)
{
    struct Case {
        int ticks;
        std::vector<int> labelled;
    } cases[] = {
        {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {13, {0, 3, 6, 9, 12}},
        {73, {0, 12, 24, 36, 48, 60, 72}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> labels;
        std::vector<int> xs;
        for (int i = 0; i < c.ticks; ++i) {
            labels.push_back(std::to_string(i));
            xs.push_back(i * 10);
        }
        TCoordinateDC chart, strip;
        mapPane(chart, strip);
        xAxis dates(nullptr, 1000, 0, 0, kPen, 30, 15, labels, xs);
        dates.layoutTicks(chart, strip);
        std::vector<std::string> expected;
        for (int i : c.labelled)
            expected.push_back(std::to_string(i));
        EXPECT_EQ(dates.tickLabels(), expected) << c.ticks << " ticks";
        EXPECT_EQ(dates.tickStarts().size(), expected.size());
    }
    // A tick at a negative position is skipped but still counts.
    TCoordinateDC chart, strip;
    mapPane(chart, strip);
    // The min of 100 puts x 50 before the axis start.
    xAxis shifted(nullptr, 1000, 100, 0, kPen, 30, 15, {"early", "a", "b"}, {50, 200, 300});
    shifted.layoutTicks(chart, strip);
    EXPECT_EQ(shifted.tickLabels(), (std::vector<std::string>{"a", "b"}));
}

// A chart paints its set-up geometry stretched onto the window as it is now:
// the label texts keep their size (a font given no height) or grow with the
// mapping (one given a height), and either way each label's middle stands on
// the line of its tick, to the pixel, on both value axes.
TEST(AxisDraw, ValueAxisLabelsStandCentredOnTheirTicksAtEveryStretch)
{
    // Drawing maps the window extent, the set-up size, onto the viewport extent, the size now.
    struct Stretch {
        const char* name;
        TSize window; // the set-up size the geometry was worked out in
        TSize viewport; // the window's size now
    } stretches[] = {
        {"set-up size", {600, 480}, {600, 480}},
        {"maximised", {600, 480}, {1280, 990}},
        {"tall", {600, 480}, {640, 1500}},
        {"shrunk", {600, 480}, {420, 300}},
    };
    LOGFONT fixedSize;
    fixedSize.lfFaceName = "Courier";
    LOGFONT sized = fixedSize;
    // A negative height asks for that character height, so this font's labels scale with the
    // mapping.
    sized.lfHeight = -14;
    for (const LOGFONT& font : {fixedSize, sized}) {
        TCoordinateDC chart, strip;
        mapPane(chart, strip);
        yAxis price(nullptr, 12.5, 11.0, 0, kPen, 20, 10);
        y2Axis indicator(nullptr, 95, 0, 10, kPen, 10, true, 10000, 5);
        axis* axes[] = {&price, &indicator};
        for (axis* a : axes) {
            a->setFont(makeFont(font));
            a->layout(chart, strip);
        }
        for (const Stretch& s : stretches) {
            SCOPED_TRACE(std::string(s.name) + (font.lfHeight ? ", sized font" : ", font of no height"));
            TRecordingDC dc;
            dc.SetMapMode(MM_ANISOTROPIC);
            dc.SetWindowExt(s.window);
            dc.SetViewportExt(s.viewport);
            // The same font is selected here so that measureDevice measures the labels as drawn.
            dc.SelectObject(*makeFont(font)); // what the labels are measured in below
            for (axis* a : axes) {
                dc.clear();
                dc.SetTextAlign(TA_BOTTOM);
                a->draw(dc);
                const auto texts = dc.recordsOf(GdiShape::Text);
                ASSERT_EQ(texts.size(), a->ticks().size());
                for (size_t i = 0; i < texts.size(); ++i) {
                    TPoint tick = a->tickStarts()[i];
                    dc.LPtoDP(&tick);
                    const GdiTextMetrics m = dc.measureDevice(texts[i].shape.text);
                    // The middle is the recorded point less half the measured height, reading that
                    // point as the text's bottom edge; the tolerance of half a pixel allows for
                    // rounding.
                    const double middle = texts[i].shape.device[0].y - m.height() / 2.0;
                    EXPECT_NEAR(middle, tick.y, 0.5) << texts[i].shape.text;
                }
            }
        }
    }
}

TEST(AxisDraw, ReplaysGeometryWithItsPenAndFont)
{
    TCoordinateDC chart, strip;
    mapPane(chart, strip);
    // With labels off, only the axis line is drawn.
    y2Axis bare(nullptr, 100, 0, 0, TPen(TColor(255, 0, 0)), 10, false, 10000, 5);
    bare.layout(chart, strip);
    y2Axis labelled(nullptr, 100, 0, 0, kPen, 10, true, 10000, 5);
    LOGFONT lf;
    lf.lfFaceName = "Courier";
    labelled.setFont(makeFont(lf));
    labelled.layout(chart, strip);

    TRecordingDC dc;
    bare.draw(dc);
    ASSERT_EQ(dc.records().size(), 1u); // the line alone
    EXPECT_EQ(dc.records()[0].state.pen.GetColor(), TColor(255, 0, 0));
    // The axis stands at the chart's logical x 10000, device 550. Its span of 11000, ten default
    // ticks plus one, ends at 430 - 550 = -120.
    EXPECT_EQ(dc.records()[0].shape.device, (std::vector<TPoint>{{550, 430}, {550, -120}})); // span 11000

    dc.clear();
    labelled.draw(dc);
    const auto texts = dc.recordsOf(GdiShape::Text);
    ASSERT_EQ(texts.size(), labelled.ticks().size());
    EXPECT_EQ(texts[0].shape.text, "0");
    EXPECT_EQ(texts[0].state.font.Description().lfFaceName, "Courier");
    // Drawing must leave the context's font as it was before.
    EXPECT_EQ(dc.state().font, GdiState().font); // restored
}

} // namespace
