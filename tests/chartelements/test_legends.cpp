// Legends, readout rows and the cursor price label.

#include "chartelements/candlesticks.h"
#include "chartelements/candlevol.h"
#include "chartelements/closing.h"
#include "chartelements/equivolume.h"
#include "chartelements/indicator.h"
#include "platform/base/gdirecorddc.h"
#include "tests/chartelements/printgeometry.h"

#include <gtest/gtest.h>

namespace {

const TPen kPen(TColor(0, 100, 0));
// A single entry, used as both the x positions and every value series, gives each renderer one bar
// at index 0.
const std::vector<int> kOne{1};

// Text flattens a recorded text call to its first logical point, its string and the alignment in
// force when it was drawn.
struct Text {
    TPoint at;
    std::string text;
    UINT align;
};

std::vector<Text> textsOf(const TRecordingDC& dc)
{
    std::vector<Text> texts;
    // Records come back in drawing order, so indexes into the result follow the order of the
    // TextOut calls.
    for (const GdiRecord& r : dc.recordsOf(GdiShape::Text))
        texts.push_back({r.shape.logical[0], r.shape.text, r.state.textAlign});
    return texts;
}

TEST(Legend, FixedRowAndSampleLineWithMarkers)
{
    squareMarker marker(TPen(TColor::Black), 1);
    indicator line(nullptr, kOne, 0, 0, "MACD", nullptr, false, true, kPen, kOne, 2, false);
    line.setMarker(&marker);
    LOGFONT lf;
    lf.lfFaceName = "Legend face";
    line.setLegendFont(makeFont(lf));
    TRecordingDC pane;
    line.layoutLegend(pane);
    TRecordingDC paint;
    line.drawLegend(paint);
    const auto texts = textsOf(paint);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].at, TPoint(450, 500));
    EXPECT_EQ(texts[0].text, "MACD");
    EXPECT_EQ(texts[0].align, TA_BASELINE | TA_RIGHT);
    EXPECT_EQ(paint.recordsOf(GdiShape::Text)[0].state.font.Description().lfFaceName, "Legend face");
    const auto lines = paint.recordsOf(GdiShape::Line);
    // A square marker records four lines. Three markers follow the single sample line running from
    // 500 to 900, which gives 13 lines in all.
    ASSERT_EQ(lines.size(), 1u + 3u * 4u);
    EXPECT_EQ(lines[0].shape.logical, (std::vector<TPoint>{{500, 500}, {900, 500}}));
    EXPECT_EQ(lines[0].state.pen, kPen);
    // Markers sit at quarter points of the sample line, 500 + 400 / 4 = 600, and each square's
    // first line starts one pixel right of and below its centre.
    EXPECT_EQ(lines[1].shape.logical[0], TPoint(601, 501)); // first marker, at (600, 500)
    // drawLegend selects right-aligned text but must leave the DC's alignment at its default
    // afterwards.
    EXPECT_EQ(paint.state().textAlign, GdiState().textAlign);
}

TEST(Legend, SharedFontOutlivesItsCreatorsReference)
{
    indicator line(nullptr, kOne, 0, 0, "ADX", nullptr, false, true, kPen, kOne, 2, false);
    LOGFONT lf;
    lf.lfFaceName = "Replaced face";
    TFontPtr font = makeFont(lf);
    line.setLegendFont(font);
    font = makeFont(LOGFONT{}); // the style page puts a new font in its map
    TRecordingDC paint;
    line.drawLegend(paint);
    // The indicator keeps its own share of the font, so replacing the caller's pointer does not
    // change the face that is drawn.
    EXPECT_EQ(paint.recordsOf(GdiShape::Text)[0].state.font.Description().lfFaceName, "Replaced face");
}

TEST(Legend, InsideARectangleAndWithAValue)
{
    squareMarker marker(TPen(TColor::Black), 1);
    indicator line(nullptr, kOne, 0, 0, "SAR", nullptr, false, false, kPen, kOne, 2, false);
    line.setMarker(&marker);
    // Layout from a rectangle needs no DC: the name ends 10 left of the rectangle, and the markers
    // lie at its quarter points, 225, 250 and 275, each first line offset by one.
    line.layoutLegendIn(TRect(200, 10, 300, 40));
    TRecordingDC paint;
    line.drawLegend(paint);
    EXPECT_EQ(textsOf(paint)[0].at, TPoint(190, 35));
    const auto lines = paint.recordsOf(GdiShape::Line);
    ASSERT_EQ(lines.size(), 3u * 4u); // no sample line without drawLine: markers only
    EXPECT_EQ(lines[0].shape.logical[0], TPoint(226, 36));
    EXPECT_EQ(lines[4].shape.logical[0], TPoint(251, 36));
    EXPECT_EQ(lines[8].shape.logical[0], TPoint(276, 36));

    paint.clear();
    // The value is drawn after the name again, formatted to three decimals in a field of 8, and
    // left-aligned at the rectangle's left edge, 200. The markers are not redrawn.
    line.drawLegendValue(paint, 12.3456);
    const auto texts = textsOf(paint);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "  12.346");
    EXPECT_EQ(texts[1].at, TPoint(200, 35));
    EXPECT_EQ(texts[1].align, TA_BASELINE);
    EXPECT_TRUE(paint.recordsOf(GdiShape::Line).empty());
}

TEST(Readout, RowsOfEachRenderer)
{
    // The values are read in this order as open, high, low, close and volume, so each renderer
    // shows its own subset. For example, closing shows only 11.0 and the indicator only the first
    // value.
    const std::vector<double> values{10.5, 12.25, 9.125, 11.0, 123456.7};
    struct Case {
        const char* name;
        std::unique_ptr<quotes> series;
        std::vector<std::string> labels;
        std::vector<std::string> texts;
    };
    Case cases[] = {
        {"candlesticks", std::make_unique<candlesticks>(nullptr, kOne, 0, 0, "p", kPen, 1, kOne, kOne, kOne, kOne),
         {"Date:  ", "Open:  ", "High:  ", "Low:  ", "Close:  "},
         {"20240105", "  10.500 ", "  12.250 ", "   9.125 ", "  11.000 "}},
        {"closing", std::make_unique<closing>(nullptr, kOne, 0, 0, "p", kPen, nullptr, false, kOne),
         {"Date:  ", "Close:  "},
         {"20240105", "  11.000 "}},
        {"equivolume", std::make_unique<equiVolume>(nullptr, kOne, 0, 0, "p", kPen, kOne, kOne, kOne),
         {"Date:  ", "High:  ", "Low:  ", "Volume:  "},
         {"20240105", "  12.250 ", "   9.125 ", "  123457 "}},
        {"candlevolume", std::make_unique<candleVol>(nullptr, kOne, 0, 0, "p", kPen, kOne, kOne, kOne, kOne, kOne),
         {"Date:  ", "Open:  ", "High:  ", "Low:  ", "Close:  ", "Volume:  "},
         {"20240105", "  10.500 ", "  12.250 ", "   9.125 ", "  11.000 ", "  123457 "}},
        {"indicator", std::make_unique<indicator>(nullptr, kOne, 0, 0, "RSI", nullptr, false, true, kPen, kOne, 2, true),
         {"Date:  ", "RSI:  "},
         {"20240105", "  10.500 "}},
    };
    for (Case& c : cases) {
        TRecordingDC readout;
        c.series->layoutReadout(readout);
        c.series->setReadout(readout, 0, values, "20240105");
        TRecordingDC paint;
        c.series->drawReadoutLabels(paint);
        c.series->drawReadoutValues(paint);
        const auto texts = textsOf(paint);
        ASSERT_EQ(texts.size(), c.labels.size() + c.texts.size()) << c.name;
        for (size_t row = 0; row < c.labels.size(); ++row) {
            EXPECT_EQ(texts[row].text, c.labels[row]) << c.name;
            // Rows are spaced 250 apart starting at 250. The label ends at x 500, right-aligned,
            // and its value starts at the same point, left-aligned, so the two meet there.
            EXPECT_EQ(texts[row].at, TPoint(500, 250 * static_cast<int>(row + 1))) << c.name;
            EXPECT_EQ(texts[row].align, TA_BASELINE | TA_RIGHT) << c.name;
            const Text& value = texts[c.labels.size() + row];
            EXPECT_EQ(value.text, c.texts[row]) << c.name;
            EXPECT_EQ(value.at, texts[row].at) << c.name;
            EXPECT_EQ(value.align, TA_BASELINE) << c.name;
        }
    }
}

TEST(Readout, NothingBeforeLayoutOrWithoutAReadout)
{
    closing price(nullptr, kOne, 0, 0, "p", kPen, nullptr, false, kOne);
    // setReadout before layoutReadout must record nothing later.
    price.setReadout(*std::make_unique<TRecordingDC>(), 0, {1, 2, 3, 4, 5}, "d");
    TRecordingDC paint;
    price.drawReadoutLabels(paint);
    price.drawReadoutValues(paint);
    EXPECT_TRUE(paint.records().empty());

    // This differs from the readout case only in its last constructor argument, false here, and
    // with it nothing is drawn even after layout.
    indicator line(nullptr, kOne, 0, 0, "RSI", nullptr, false, true, kPen, kOne, 2, false);
    TRecordingDC readout;
    line.layoutReadout(readout);
    line.setReadout(readout, 0, {1}, "d");
    line.drawReadoutLabels(paint);
    line.drawReadoutValues(paint);
    EXPECT_TRUE(paint.records().empty());
}

TEST(CursorLabel, PriceRoundedToTheDenominator)
{
    struct Case {
        const char* name;
        double scale;
        int offset, denominator, y;
        const char* label;
    } cases[] = {
        {"rounds down", 10, 0, 8, 123, "  12.200 "},
        {"rounds up", 10, 0, 8, 127, "  12.700 "},
        {"quarters take two decimals", 100, 0, 4, 1270, "   12.75 "},
        {"offset", 1000, 44000, 8, 1000, "  45.000 "},
        {"scale below 1: floating point", 0.5, 0, 8, 1001, "2002.000 "},
        {"scale below 1, a fraction", 0.75, 0, 4, 1, "    1.25 "},
        {"no rounding step", 10, 0, 0, 123, "   12.30 "},
    };
    for (const Case& c : cases) {
        closing price(nullptr, kOne, 0, 0, "p", kPen, nullptr, false, kOne);
        TRecordingDC values;
        values.SetMapMode(MM_ANISOTROPIC);
        values.SetWindowExt({1000, 500});
        values.SetViewportExt({100, 50});
        values.SetViewportOrg({600, 300});
        price.setCursorPrice(values, 0, c.y, c.scale, c.offset, c.denominator);
        // Labels are nine characters, right-justified, with a trailing space. A denominator of 4
        // gives two decimals and 8 gives three. Zero skips rounding: 123 / 10 gives "   12.30 ".
        EXPECT_EQ(price.cursorLabel(), c.label) << c.name;
        TRecordingDC paint;
        price.drawCursorLabel(paint);
        const auto texts = textsOf(paint);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].at, TPoint(600, 340)) << c.name;
        EXPECT_EQ(texts[0].align, TA_BASELINE) << c.name;
    }
    closing price(nullptr, kOne, 0, 0, "p", kPen, nullptr, false, kOne);
    TRecordingDC values;
    price.setCursorValue(values, -3.14159);
    // A plain value takes no scale or rounding step: three decimals in a field of 8, with no
    // trailing space.
    EXPECT_EQ(price.cursorLabel(), "  -3.142");
}

} // namespace
