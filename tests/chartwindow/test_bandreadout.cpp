// The band readout box drawn instead of the legends: one row per band line
// with its multiple of the increment and its value, the delta row, the close
// beside the first line at or below it; and no read outside the series for
// a band step of 0 or a lagged first bar.

#include "chartelements/quotes.h"
#include "platform/base/gdirecorddc.h"
#include "chartelements/axis.h"
#include "chartelements/lineannotations.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/paintchecks.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace charttest;

namespace {

bool overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class BandReadout : public ::testing::Test {
protected:
    std::filesystem::path pngDir = std::filesystem::current_path() / "rendered_charts";
    kestrova::test::TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
    PlotData data = weekdayData(80, 41);
    candleSticks display;
};

} // namespace

TEST_F(BandReadout, SevenRowsForThreeBandsAndTheCloseInRed)
{
    plotPrices(*chart, display, data, 0, 79, BandKind::Bollinger, 3, 3.0);
    chart->bandReadout = true;
    TRecordingDC dc;
    chart->paintPlot(dc);
    const std::vector<std::string> texts = textsOf(dc);
    for (const char* label : {" 3.00", " 2.00", " 1.00", " 0.00", "-1.00", "-2.00", "-3.00"})
        EXPECT_TRUE(contains(texts, label)) << label;
    EXPECT_TRUE(contains(texts, "delta"));
    EXPECT_FALSE(contains(texts, "KSTR")); // no legend
    const std::string close = formatValue("%8.3f", data.history.close[79]);
    const auto records = dc.recordsOf(GdiShape::Text);
    // The price label comes after the rows (a row may show the same value).
    const auto closeRecord = std::find_if(records.rbegin(), records.rend(),
                                          [&](const GdiRecord& r) { return r.shape.text == close; });
    ASSERT_NE(closeRecord, records.rend());
    EXPECT_EQ(closeRecord->state.bkColor, TColor(255, 0, 0));
    EXPECT_EQ(closeRecord->state.textColor, TColor(255, 255, 255));
}

TEST_F(BandReadout, BandStepZeroAndLagAtTheFirstBarReadNothingOutside)
{
    plotPrices(*chart, display, data, 0, 0, BandKind::Bollinger, 1, 0.0);
    chart->bandReadout = true;
    chart->lagOn = true;
    TRecordingDC dc;
    chart->paintPlot(dc);
    const std::vector<std::string> texts = textsOf(dc);
    // Band count 1: three rows, all at the middle band: the increment in use is 0.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), " 0.00"), 2);
    EXPECT_TRUE(contains(texts, "-0.00"));
    EXPECT_TRUE(contains(texts, "   0.000")); // the delta of a zero band width
}

TEST_F(BandReadout, RenderedBesideTheIconsInsteadOfTheLegends)
{
    plotPrices(*chart, display, data, 0, 79, BandKind::Bollinger, 2, 2.0);
    chart->bandReadout = true;
    const QImage image = chart->renderImage();
    std::filesystem::create_directories(pngDir);
    image.save(QString::fromStdString((pngDir / "band_readout.png").string()));
    // The close is written white on red beside the rows, right of the icons.
    int red = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 600; x < image.width() - 140; ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 50);
}

TEST_F(BandReadout, RowsStandALineOfTheirFontApartClearOfTheAxisLabels)
{
    plotPrices(*chart, display, data, 0, 79, BandKind::Bollinger, 3, 3.0);
    plotRsi(*chart, data); // an indicator on a scale of its own, labelled right of the pane
    ASSERT_TRUE(kestrova::test::click(*chart, 130)); // Band Readout
    saveRenderedPng(chart->renderImage(), "band_readout_rows.png");

    TRecordingDC dc;
    chart->paintPlot(dc);
    const std::vector<GdiRecord> texts = dc.recordsOf(GdiShape::Text);
    // The box is drawn last, after the title.
    const auto title = std::find_if(texts.begin(), texts.end(),
                                    [&](const GdiRecord& r) { return r.shape.text == chart->plotTitle->content(); });
    ASSERT_NE(title, texts.end());
    std::vector<TRect> box;
    for (auto it = title + 1; it != texts.end(); ++it)
        box.push_back(textRect(*it));
    ASSERT_EQ(box.size(), 7u * 2 + 2 + 1); // seven rows of two, delta, the close
    const std::vector<std::string>& axisLabels = chart->indicatorAxis->tickLabels();
    ASSERT_FALSE(axisLabels.empty());
    std::vector<TRect> labels;
    for (auto it = texts.begin(); it != title; ++it)
        if (std::find(axisLabels.begin(), axisLabels.end(), it->shape.text) != axisLabels.end())
            labels.push_back(textRect(*it));
    ASSERT_GE(labels.size(), axisLabels.size()); // a price label may read the same
    for (size_t a = 0; a < box.size(); ++a) {
        for (size_t b = a + 1; b < box.size(); ++b)
            EXPECT_FALSE(overlap(box[a], box[b])) << texts[title - texts.begin() + 1 + a].shape.text << " and "
                                                 << texts[title - texts.begin() + 1 + b].shape.text;
        for (const TRect& label : labels)
            EXPECT_FALSE(overlap(box[a], label)) << texts[title - texts.begin() + 1 + a].shape.text;
        EXPECT_GE(box[a].top, 0);
    }
    // The icons follow the window with the rows drawn beside them: each row's
    // multiple ends left of its icon and its value starts right of it, on
    // the icon's bottom line (the paint draws in the set-up's units, the
    // window's size before the resize, and scales them to the window).
    const std::array<int, 7> iconIds{142, 143, 141, 140, 139, 144, 138}; // top to bottom
    std::vector<QRect> before;
    for (const int id : iconIds)
        before.push_back(kestrova::test::controlWidget(*chart, id)->geometry());
    chart->ShowWindow(SW_SHOW);
    chart->GetHandle()->resize(chart->GetHandle()->size() * 3 / 2);
    saveRenderedPng(chart->renderImage(), "band_readout_resized.png");
    TRecordingDC enlarged;
    chart->paintPlot(enlarged);
    const std::vector<GdiRecord> drawn = enlarged.recordsOf(GdiShape::Text);
    const auto enlargedTitle = std::find_if(drawn.begin(), drawn.end(), [&](const GdiRecord& r) {
        return r.shape.text == chart->plotTitle->content();
    });
    ASSERT_EQ(drawn.end() - enlargedTitle, 1 + 7 * 2 + 2 + 1);
    constexpr int besideIcon = 12; // the gap between an icon and its texts, and rounding
    for (std::size_t k = 0; k < iconIds.size(); ++k) {
        const QRect icon = kestrova::test::controlWidget(*chart, iconIds[k])->geometry();
        EXPECT_NEAR(icon.left(), before[k].left() * 3 / 2, 2) << "icon " << k;
        EXPECT_NEAR(icon.top(), before[k].top() * 3 / 2, 2) << "icon " << k;
        const GdiRecord& multiple = *(enlargedTitle + 1 + 2 * static_cast<std::ptrdiff_t>(k));
        const GdiRecord& value = *(enlargedTitle + 2 + 2 * static_cast<std::ptrdiff_t>(k));
        const int iconRight = before[k].left() + before[k].width();
        const int iconBottom = before[k].top() + before[k].height();
        SCOPED_TRACE("row " + std::to_string(k) + ": " + multiple.shape.text + " " + value.shape.text);
        EXPECT_LE(multiple.shape.device[0].x, before[k].left());
        EXPECT_GT(multiple.shape.device[0].x, before[k].left() - besideIcon);
        EXPECT_GE(value.shape.device[0].x, iconRight);
        EXPECT_LT(value.shape.device[0].x, iconRight + besideIcon);
        for (const GdiRecord* text : {&multiple, &value})
            EXPECT_NEAR(text->shape.device[0].y, iconBottom, 2);
    }
}

namespace {

// The bounding box of the pixels of image inside area that differ from the
// colour at the area's top-left corner (the cell's background).
QRect inkedBox(const QImage& image, const QRect& area)
{
    const QRgb background = image.pixel(area.topLeft());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// However far the window is stretched one way, the band-line icons keep their
// own shape, as large as their cells allow, centred across their cells and
// on the cells' bottom line, where their rows' texts stand.
TEST_F(BandReadout, IconsKeepTheirShapeOnTheirRowsInATallOrWideChart)
{
    plotPrices(*chart, display, data, 0, 79, BandKind::Bollinger, 3, 3.0);
    ASSERT_TRUE(kestrova::test::click(*chart, 130)); // Band Readout
    chart->ShowWindow(SW_SHOW);
    QWidget* window = chart->GetHandle();
    const std::array<int, 7> iconIds{142, 143, 141, 140, 139, 144, 138};
    window->resize(window->minimumSize());
    const QSize smallest = window->size();
    struct Case {
        const char* name;
        QSize size;
    };
    const Case cases[] = {
        {"tall", QSize(smallest.width(), 1900)},
        {"wide", QSize(1900, smallest.height())},
        {"both", smallest * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->resize(c.size);
        ASSERT_EQ(window->size(), c.size);
        const QImage image = chart->renderImage();
        saveRenderedPng(image, (std::string("band_icons_") + c.name + ".png").c_str());
        for (const int id : iconIds) {
            const QWidget* icon = kestrova::test::controlWidget(*chart, id);
            ASSERT_TRUE(icon->isVisible()) << id;
            const QRect cell = icon->geometry();
            const QRect drawn = inkedBox(image, cell);
            ASSERT_FALSE(drawn.isEmpty()) << id;
            // Square icons: as wide as high, filling the cell's shorter side.
            EXPECT_NEAR(drawn.width(), drawn.height(), 2) << id << " in " << cell.width() << "x" << cell.height();
            EXPECT_GE(std::max(drawn.width(), drawn.height()), std::min(cell.width(), cell.height()) - 3) << id;
            EXPECT_NEAR(drawn.center().x(), cell.center().x(), 2) << id;
            EXPECT_NEAR(drawn.bottom(), cell.bottom(), 2) << id;
        }
    }
}
