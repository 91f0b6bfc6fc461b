// The Font Selection page driven headless: the font dialog's answers, the
// rotation of the vertical items, shared fonts that stay valid, and the
// sample text previews.

#include "chartelements/fontspage.h"
#include "chartelements/plotstyledefaults.h"
#include "tests/chartelements/test_stylepages.h"

namespace {

using namespace pagetest;

// Control ids of the page's two item lists and two font buttons, which the test helpers use to
// find them.
enum { screenItems = 102, printItems = 101, screenFontButton = 107, printFontButton = 106 };

// A bold Courier New description that the font dialog answers with; the height tells the answers
// apart.
LOGFONT courier(int height)
{
    LOGFONT description;
    description.lfHeight = height;
    description.lfWeight = 700;
    description.lfFaceName = "Courier New";
    return description;
}

class FontsPage : public pagetest::PageTest<TFontsDlg> {
protected:
    // The page works on the fixture's fonts and lines, so the tests can read the results after the
    // sheet closes.
    TFontsDlg* makePage(TPropertySheet& sheet) override { return new TFontsDlg(&sheet, &fonts, &lines); }

    // Screen and print fonts both start from the defaults.
    fontConfig fonts = fontConfig(defaultFonts(), defaultFonts());
};

TEST_F(FontsPage, OpensOnAnnotationsInBothHalves)
{
    run([](TPropertySheet& sheet, TFontsDlg& page) {
        const std::vector<std::string> items = {"annotations",   "legend",             "plot title",
                                                "readout",       "x-axis labels",      "x-axis vert labels",
                                                "y-axis labels", "y-axis title"};
        EXPECT_EQ(itemsOf(page, screenItems), items);
        EXPECT_EQ(itemsOf(page, printItems), items);
        EXPECT_EQ(selectionOf(page, screenItems), "annotations");
        EXPECT_EQ(selectionOf(page, printItems), "annotations");
        // Choosing another item on its own does not enable Apply.
        EXPECT_TRUE(pick(page, printItems, "legend"));
        EXPECT_FALSE(pressApply(sheet));
    });
}

TEST_F(FontsPage, VerticalItemsAreAlwaysRotated)
{
    // Queued answers are handed out in order: the first dialog, for the print y-axis title, gets
    // height -14, and the second, for the screen legend, gets -20.
    harness.answerFontDialog(courier(-14));
    harness.answerFontDialog(courier(-20));
    const TFontPtr oldTitle = fonts.printFont("y-axis title");
    run([](TPropertySheet& sheet, TFontsDlg& page) {
        EXPECT_TRUE(pick(page, printItems, "y-axis title"));
        EXPECT_TRUE(click(page, printFontButton));
        EXPECT_TRUE(pick(page, screenItems, "legend"));
        EXPECT_TRUE(click(page, screenFontButton));
        EXPECT_TRUE(click(sheet, IDOK));
    });
    // The dialog started from the item's own font.
    ASSERT_EQ(harness.fontDialogsShown().size(), 2u);
    EXPECT_EQ(harness.fontDialogsShown()[0], oldTitle->Description());

    // The page adds the quarter turn to the vertical item but leaves the legend unrotated, and the
    // screen y-axis title, which is never touched, keeps its default face.
    LOGFONT rotated = courier(-14);
    rotated.lfEscapement = rotated.lfOrientation = 900;
    EXPECT_EQ(fonts.printFont("y-axis title")->Description(), rotated);
    EXPECT_EQ(fonts.screenFont("legend")->Description(), courier(-20));
    EXPECT_EQ(fonts.screenFont("y-axis title")->Description().lfFaceName, "Times New Roman");
}

TEST_F(FontsPage, CancelledFontDialogStillOffersApply)
{
    // A cancelled dialog still makes Apply available, yet the font object stays the same one.
    harness.cancelFontDialog();
    const TFontPtr before = fonts.screenFont("annotations");
    run([this, before](TPropertySheet& sheet, TFontsDlg& page) {
        EXPECT_TRUE(click(page, screenFontButton));
        EXPECT_TRUE(pressApply(sheet));
        EXPECT_EQ(fonts.screenFont("annotations"), before);
    });
}

TEST_F(FontsPage, ReplacedFontsStayValidForTheChartWindow)
{
    // The chart window's own copies of the font maps.
    const FontMap chartScreenFonts = fonts.screenFonts();
    const std::weak_ptr<TFont> oldReadout = fonts.screenFont("readout");
    harness.answerFontDialog(courier(-10));
    harness.answerFontDialog(courier(-12));
    run([](TPropertySheet& sheet, TFontsDlg& page) {
        EXPECT_TRUE(pick(page, screenItems, "readout"));
        EXPECT_TRUE(click(page, screenFontButton));
        EXPECT_TRUE(pressApply(sheet));
        // The second choice replaces the applied font; Cancel then discards it, so the font
        // applied first, with height -10, stays.
        EXPECT_TRUE(click(page, screenFontButton)); // replaces the font just applied
        EXPECT_TRUE(click(sheet, IDCANCEL));
    });
    EXPECT_EQ(fonts.screenFont("readout")->Description(), courier(-10));
    // The chart's copy still holds the old readout font, so that font stays alive and keeps its
    // old face.
    ASSERT_FALSE(oldReadout.expired());
    EXPECT_EQ(chartScreenFonts.at("readout")->Description().lfFaceName, "Times New Roman");
}

TEST_F(FontsPage, CancelAfterChoosingLeavesTheFontsAsTheyWere)
{
    harness.answerFontDialog(courier(-10));
    const FontMap before = fonts.screenFonts();
    const int result = run([](TPropertySheet& sheet, TFontsDlg& page) {
        EXPECT_TRUE(click(page, screenFontButton));
        EXPECT_TRUE(click(sheet, IDCANCEL));
    });
    // Cancel makes run return 0, and the maps compare equal to the ones from before.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(fonts.screenFonts(), before);
}

TEST_F(FontsPage, AnItemWithoutAFontGetsOneFromTheDialog)
{
    FontMap print = fonts.printFonts();
    print.erase("annotations");
    fonts.setPrintFonts(print);
    harness.answerFontDialog(courier(-9));
    run([](TPropertySheet& sheet, TFontsDlg& page) {
        // On opening there are four records: a background fill and a sample text for each half.
        EXPECT_EQ(pagetest::painted(page).size(), 4u);
        EXPECT_TRUE(click(page, printFontButton));
        EXPECT_TRUE(click(sheet, IDOK));
    });
    // With no font for the item, the dialog is seeded with an empty description, and the answer
    // becomes the item's font.
    EXPECT_EQ(harness.fontDialogsShown().at(0), LOGFONT{});
    EXPECT_EQ(fonts.printFont("annotations")->Description(), courier(-9));
}

TEST_F(FontsPage, PreviewShowsSampleTextInTheAxesColourOnTheBackground)
{
    lines.setScreenColors({{"axes", TColor(0, 100, 0)}});
    lines.setPrintBackground(TColor(240, 240, 240));
    run([this](TPropertySheet&, TFontsDlg& page) {
        EXPECT_TRUE(pick(page, printItems, "x-axis vert labels"));
        const std::vector<GdiRecord> drawn = pagetest::painted(page);
        ASSERT_EQ(drawn.size(), 4u);
        struct Half {
            int frame;
            TColor background, text;
            TFontPtr font;
        } halves[] = {{105, TColor::White, TColor(0, 100, 0), fonts.screenFont("annotations")},
                      {104, TColor(240, 240, 240), TColor::Black, fonts.printFont("x-axis vert labels")}};
        for (int h = 0; h < 2; ++h) {
            const TRect r = pagetest::frameRect(12, halves[h].frame);
            // The records alternate, with half h's background fill at 2h and its sample text at 2h
            // + 1.
            EXPECT_EQ(drawn[2 * h].state.brush, TBrush(halves[h].background));
            const GdiRecord& sample = drawn[2 * h + 1];
            EXPECT_EQ(sample.shape.text, "Sample Text");
            // The sample text is anchored at the centre of its frame with baseline-centre
            // alignment.
            EXPECT_EQ(sample.shape.device.at(0), pagetest::centreOf(r));
            EXPECT_EQ(sample.state.textAlign, TA_BASELINE | TA_CENTER);
            EXPECT_EQ(sample.state.textColor, halves[h].text);
            EXPECT_EQ(sample.state.bkColor, halves[h].background);
            EXPECT_EQ(sample.state.font, *halves[h].font);
        }
        // The print sample of the vertical item is drawn rotated.
        EXPECT_EQ(drawn[3].state.font.Description().lfEscapement, 900);
    });
}

} // namespace
