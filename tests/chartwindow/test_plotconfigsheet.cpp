// The "Plot Configuration" sheet run from a chart, driven headless with the
// colour and font dialogs answered by the test: what the chart's next paint
// draws, and "config.ini" written byte for byte through a temporary file.

#include "chartelements/plotstyledefaults.h"
#include "chartwindow/chartsharedstate.h"
#include "tests/chartelements/test_stylepages.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/configfiletext.h"
#include "tests/chartwindow/paintchecks.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QTabBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>

using namespace charttest;
using kestrova::test::readBytes;
using kestrova::test::TempDir;
using kestrova::test::writeBytes;
using pagetest::pick;
using pagetest::pressApply;

namespace {

// Page indexes of the sheet. The control ids below belong to one page each, so fontItems and
// lineColorButton both use 102.
enum { linesPage = 0, markersPage = 1, fontsPage = 2 };
enum { lineItems = 109, lineStyles = 105, lineColorButton = 102 };
enum { markerItems = 115, markerShapes = 104, markerSizes = 118, markerColorButton = 112 };
enum { fontItems = 102, fontButton = 107 };

// Unlike the red default of quotes, so a pen or marker in these colours can only come from the
// sheet.
const TColor kQuotesColor(0, 128, 0);
const TColor kMarkerColor(200, 0, 200);

LOGFONT chosenLegendFont()
{
    LOGFONT font = defaultFontDescription("legend");
    font.lfHeight = -24;
    font.lfWeight = 700;
    font.lfFaceName = "DejaVu Sans";
    return font;
}

// Replaces the first match only. A missing match fails the test and leaves the text unchanged, so
// the later byte comparison also reports it.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Paints into a recording DC instead of a screen, so tests can count the pens, shapes and fonts
// each draw used.
std::vector<GdiRecord> paintRecords(xyPlotWin& chart)
{
    TRecordingDC dc;
    chart.paintPlot(dc);
    return dc.records();
}

int textsInFace(const std::vector<GdiRecord>& records, const std::string& face)
{
    int n = 0;
    for (const GdiRecord& r : records)
        n += r.shape.kind == GdiShape::Text && r.state.font.Description().lfFaceName == face;
    return n;
}

class PlotConfigSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        closingPrices display;
        plotPrices(*chart, display, data, 0, 59);
        // Clearing this flag lets the Cancel test see whether the sheet set it.
        sharedChartState().fullRedrawPending = false;
    }

    // The user restyles the price series on all three pages.
    static void restyleQuotes(TPropertySheet& sheet)
    {
        TWindow& lines = *sheet.GetPage(linesPage);
        EXPECT_TRUE(pick(lines, lineItems, "quotes"));
        EXPECT_TRUE(kestrova::test::click(lines, lineColorButton));
        EXPECT_TRUE(pick(lines, lineStyles, "solid - 2"));

        EXPECT_TRUE(kestrova::test::showPage(sheet, markersPage));
        TWindow& markers = *sheet.GetPage(markersPage);
        EXPECT_TRUE(pick(markers, markerItems, "quotes"));
        EXPECT_TRUE(pick(markers, markerShapes, "x"));
        EXPECT_TRUE(pick(markers, markerSizes, "3"));
        EXPECT_TRUE(kestrova::test::click(markers, markerColorButton));

        EXPECT_TRUE(kestrova::test::showPage(sheet, fontsPage));
        TWindow& fonts = *sheet.GetPage(fontsPage);
        EXPECT_TRUE(pick(fonts, fontItems, "legend"));
        EXPECT_TRUE(kestrova::test::click(fonts, fontButton));
    }

    void answerDialogs()
    {
        harness.answerColorDialog(kQuotesColor);
        harness.answerColorDialog(kMarkerColor);
        harness.answerFontDialog(chosenLegendFont());
    }

    kestrova::test::UiHarness harness;
    TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
    PlotData data = weekdayData(60, 41);
};

} // namespace

TEST_F(PlotConfigSheet, RightClickRestylesTheNextPaintAndOkSavesConfigIni)
{
    // Answers are queued before the sheet opens, because the dialogs run while the script runs.
    answerDialogs();
    bool ran = false;
    harness.scriptPropertySheet([&](TPropertySheet& sheet) {
        ran = true;
        EXPECT_EQ(sheet.GetPageCount(), 3);
        restyleQuotes(sheet);
        EXPECT_TRUE(kestrova::test::click(sheet, IDOK));
    });
    const std::vector<GdiRecord> before = paintRecords(*chart);
    // Before the sheet runs, no pen of width 2 is in the new colour and no text uses the new face.
    EXPECT_EQ(linesWith(before, kQuotesColor, 2), 0);
    EXPECT_EQ(textsInFace(before, "DejaVu Sans"), 0);

    // A right button press on the price pane opens the sheet, and the script runs before mouse
    // returns, so ran can be checked at once.
    kestrova::test::mouse(*chart, MouseEvent::RButtonDown, chart->pricePaneRect.TopLeft());
    ASSERT_TRUE(ran);

    // The next paint: the price line in the new pen, "x" markers in their
    // colour at each bar, the legend in the new font.
    const std::vector<GdiRecord> after = paintRecords(*chart);
    // 60 bars joined by a line make 59 segments, more than 50.
    EXPECT_GT(linesWith(after, kQuotesColor, 2), 50);
    EXPECT_GE(linesWith(after, kMarkerColor, 1), 2 * 60); // an "x" is two strokes
    EXPECT_GT(textsInFace(after, "DejaVu Sans"), 0);
    const QImage image = chart->renderImage();
    saveRenderedPng(image, "configured.png");
    EXPECT_GT(countPixels(image, chart->pricePaneRect, pixelOf(kQuotesColor)), 100);
    EXPECT_GT(countPixels(image, chart->pricePaneRect, pixelOf(kMarkerColor)), 100);

    // "config.ini": the defaults with the changed fields, the legend's screen
    // record holding the new font.
    std::string expected = defaultConfigText();
    // The first "quotes" colour is the screen's; 0x008000 as a number.
    expected = replaced(expected, "quotes,255\n", "quotes,32768\n");
    // The screen widths are the list before the print widths (annotations 2).
    expected = replaced(expected, "quotes,1\n9\nannotations,2\n", "quotes,2\n9\nannotations,2\n");
    // The screen marker colours are the list followed by the print colours; 200, 0, 200 as a number.
    expected = replaced(expected, "quotes,0\n4\nindicator 1,0\n", "quotes,13107400\n4\nindicator 1,0\n");
    // Next the marker shape, then the screen marker size, which changes from its default 4 to the
    // picked 3.
    expected = replaced(expected, "quotes,None\n", "quotes,x\n");
    expected = replaced(expected, "quotes,4\n4\nindicator 1,4\n", "quotes,3\n4\nindicator 1,4\n");
    // One-byte fields are written as the raw byte followed by a blank, so a zero field becomes a
    // zero byte and a space.
    const std::string byte = std::string(1, '\0') + ' ';
    const std::string legendRecord = "-24 0 0 0 700 " + byte + byte + byte + "\x01 " + byte + byte + byte + byte +
                                     "DejaVu Sans\n";
    // The font section is rebuilt rather than patched. Everything after its heading is dropped,
    // then each item in file order gets a screen record and a print record, and only legend's
    // screen record differs.
    const size_t fonts = expected.find("Font Options\n") + std::string("Font Options\n").size();
    expected.erase(fonts);
    for (const char* item : plotconfig::fontItemOrder) {
        const bool rotated = plotconfig::isVerticalTextItem(item);
        expected += std::string(item) == "legend" ? legendRecord : defaultFontRecord(rotated);
        expected += defaultFontRecord(rotated);
    }
    EXPECT_EQ(readBytes(dir.file("config.ini")), crlf(expected));
    // The write goes through config.ini.tmp, which must not remain once config.ini is in place.
    EXPECT_FALSE(std::filesystem::exists(dir.file("config.ini.tmp")));
}

TEST_F(PlotConfigSheet, ApplyRestylesTheOpenChartAtOnceAndSavesEvenAfterCancel)
{
    answerDialogs();
    harness.scriptPropertySheet([&](TPropertySheet& sheet) {
        restyleQuotes(sheet);
        // Apply must restyle the open chart while the sheet is still open, as the paint inside the
        // script shows.
        EXPECT_TRUE(pressApply(sheet));
        EXPECT_GT(linesWith(paintRecords(*chart), kQuotesColor, 2), 50);
        EXPECT_TRUE(kestrova::test::click(sheet, IDCANCEL));
    });
    // The chart's configure button opens the same sheet. After Cancel, the styles already applied
    // are still in the file.
    EXPECT_TRUE(kestrova::test::click(*chart, chartConfigureButtonId));
    EXPECT_NE(readBytes(dir.file("config.ini")).find("quotes,x\r\n"), std::string::npos);
}

TEST_F(PlotConfigSheet, CancelWithoutApplyLeavesStylesAndFileAlone)
{
    writeBytes(dir.file("config.ini"), "stale");
    harness.answerColorDialog(kQuotesColor);
    harness.scriptPropertySheet([&](TPropertySheet& sheet) {
        TWindow& lines = *sheet.GetPage(linesPage);
        EXPECT_TRUE(pick(lines, lineItems, "quotes"));
        EXPECT_TRUE(kestrova::test::click(lines, lineColorButton));
        EXPECT_TRUE(kestrova::test::click(sheet, IDCANCEL));
    });
    // Sending the command directly opens the sheet without a click.
    chart->dispatchCommand(TNotification{chartConfigureCommand, 0, nullptr});
    EXPECT_EQ(readBytes(dir.file("config.ini")), "stale");
    EXPECT_EQ(chart->lineStyle->screenColor("quotes"), TColor(255, 0, 0));
    // Cancel also asks for no full redraw through the shared chart state.
    EXPECT_FALSE(sharedChartState().fullRedrawPending);
}

TEST_F(PlotConfigSheet, ConfigIniIsReplacedWholeOrNotAtAll)
{
    writeBytes(dir.file("config.ini"), "an older, longer file that must not survive in part");
    // A shorter new file replaces a longer old one whole, with none of the old tail kept.
    EXPECT_TRUE(chart->writeConfig());
    EXPECT_EQ(readBytes(dir.file("config.ini")), crlf(defaultConfigText()));

    // The disk is full: the old file stays as it was.
    writeBytes(dir.file("config.ini"), "old");
    {
        // Writes fail while this object lives. writeConfig reports false, the old file is
        // untouched and no temporary file is left.
        kestrova::test::FullDisk full;
        EXPECT_FALSE(chart->writeConfig());
    }
    EXPECT_EQ(readBytes(dir.file("config.ini")), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.file("config.ini.tmp")));
}

TEST_F(PlotConfigSheet, OpensWideEnoughForEveryTabCaption)
{
    bool ran = false;
    harness.scriptPropertySheet([&](TPropertySheet& sheet) {
        ran = true;
        QWidget* window = sheet.GetHandle();
        // Shown so the tab bar lays out at the size the sheet opens at, before any resize.
        window->show(); // at the size it opens at
        auto* tabs = window->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(2), "Font Selection");
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = tabs->tabRect(i);
            EXPECT_TRUE(tabs->rect().contains(tab)) << i; // nothing scrolled out of sight
            // Each tab must be at least as wide as its caption measured in the tab bar's own font.
            EXPECT_GE(tab.width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i))) << i;
        }
        // The pages show whole too.
        for (int i = 0; i < tabs->count(); ++i) {
            EXPECT_TRUE(kestrova::test::showPage(sheet, i));
            const QWidget* page = sheet.GetPage(i)->GetHandle();
            // Each page must lie within its parent widget, so no part of it is clipped.
            EXPECT_TRUE(page->parentWidget()->rect().contains(page->geometry())) << i;
        }
        saveRenderedPng(window->grab().toImage(), "plot_configuration.png");
        window->hide();
        EXPECT_TRUE(kestrova::test::click(sheet, IDCANCEL));
    });
    // configurePlot runs the sheet, and ran proves the script ran inside it.
    chart->configurePlot();
    EXPECT_TRUE(ran);
}
