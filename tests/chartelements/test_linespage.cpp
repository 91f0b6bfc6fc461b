// The Lines and Backgrounds page driven headless: what its lists show, what
// Apply and OK write into the line styles, and the previews.

#include "chartelements/linespage.h"
#include "chartelements/plotstyledefaults.h"
#include "tests/chartelements/test_stylepages.h"

namespace {

using namespace pagetest;

// Control ids of the page's item and style lists, one of each per half (screen and print);
// itemsOf, selectionOf and pick find a list by these ids.
enum { screenItems = 109, printItems = 103, screenStyles = 105, printStyles = 113 };
// Ids of the four colour buttons: each opens a colour dialog for one half, either on the selected
// item's line colour or on that half's background.
enum { screenLineColor = 102, printLineColor = 108, screenBackground = 107, printBackground = 117 };

// The page edits the fixture's lines, which comes with run and harness from PageTest; makePage
// passes its address, so after run returns a test reads straight from lines what Apply or OK
// wrote.
class LinesPage : public pagetest::PageTest<TLinesDlg> {
protected:
    TLinesDlg* makePage(TPropertySheet& sheet) override { return new TLinesDlg(&sheet, &lines); }
};

// Solid pens are named with their width, every other pen style by its name alone whatever the
// width, and a style number the function does not know gives an empty name.
TEST(LineStyleNames, NameOfAPenStyleAndWidth)
{
    EXPECT_EQ(lineStyleName(PS_SOLID, 2), "solid - 2");
    // "solid - 7" is a valid name, yet the page's style list stops at "solid - 5", so such a width
    // has no entry to select.
    EXPECT_EQ(lineStyleName(PS_SOLID, 7), "solid - 7");
    EXPECT_EQ(lineStyleName(PS_DASH, 1), "dash");
    EXPECT_EQ(lineStyleName(PS_DASHDOTDOT, 3), "dashdotdot");
    EXPECT_EQ(lineStyleName(9, 1), "");
}

TEST_F(LinesPage, OpensOnIndicatorOneWithItsStyles)
{
    // Only indicator 1's print style is set, so on opening the two halves of the same item show
    // different styles.
    lines.setPrintStyles({{"indicator 1", PS_DASH}});
    run([](TPropertySheet& sheet, TLinesDlg& page) {
        const std::vector<std::string> items = {"annotations", "axes",        "band highlight",
                                                "bands",       "grid",        "indicator 1",
                                                "indicator 2", "indicator 3", "quotes"};
        EXPECT_EQ(itemsOf(page, screenItems), items);
        EXPECT_EQ(itemsOf(page, printItems), items);
        // The style list is alphabetical like the item lists, so the dashed styles come before the
        // five solid widths.
        const std::vector<std::string> styles = {"dash",      "dashdot",   "dashdotdot", "dot",      "solid - 1",
                                                 "solid - 2", "solid - 3", "solid - 4",  "solid - 5"};
        EXPECT_EQ(itemsOf(page, screenStyles), styles);
        EXPECT_EQ(selectionOf(page, screenItems), "indicator 1");
        EXPECT_EQ(selectionOf(page, printItems), "indicator 1");
        EXPECT_EQ(selectionOf(page, screenStyles), "solid - 1");
        EXPECT_EQ(selectionOf(page, printStyles), "dash");

        // Another item shows its own style and is no change.
        EXPECT_TRUE(pick(page, screenItems, "grid"));
        // The screen half now follows grid (dot) while the print half stays on indicator 1 and
        // keeps dash: each half selects its item on its own.
        EXPECT_EQ(selectionOf(page, screenStyles), "dot");
        EXPECT_EQ(selectionOf(page, printStyles), "dash");
        // Choosing items only shows stored styles, so Apply has nothing to write and pressApply
        // reports false.
        EXPECT_FALSE(pressApply(sheet));
    });
}

TEST_F(LinesPage, StyleChoicesSetPenStyleAndWidthOfTheirHalf)
{
    const int result = run([this](TPropertySheet& sheet, TLinesDlg& page) {
        EXPECT_TRUE(pick(page, screenItems, "band highlight"));
        // One entry sets two values: "solid - 3" writes pen style PS_SOLID and width 3.
        EXPECT_TRUE(pick(page, screenStyles, "solid - 3"));
        EXPECT_TRUE(pressApply(sheet));
        EXPECT_EQ(lines.screenStyle("band highlight"), PS_SOLID);
        EXPECT_EQ(lines.screenWidth("band highlight"), 3);

        // Choosing "dot" afterwards also sets the width back to 1, as the checks after OK show.
        EXPECT_TRUE(pick(page, screenStyles, "dot"));
        // Only the screen item was changed, so this print choice goes to indicator 1, the item the
        // page opened on.
        EXPECT_TRUE(pick(page, printStyles, "dashdot")); // on "indicator 1"
        EXPECT_TRUE(click(sheet, IDOK));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(lines.screenStyle("band highlight"), PS_DOT);
    EXPECT_EQ(lines.screenWidth("band highlight"), 1);
    // band highlight's print half was never touched and keeps solid, width 1; likewise indicator 1
    // keeps its screen style.
    EXPECT_EQ(lines.printStyle("band highlight"), PS_SOLID);
    EXPECT_EQ(lines.printWidth("band highlight"), 1);
    EXPECT_EQ(lines.printStyle("indicator 1"), PS_DASHDOT);
    EXPECT_EQ(lines.screenStyle("indicator 1"), PS_SOLID);
}

TEST_F(LinesPage, ColourDialogsChangeTheColoursOfTheirHalf)
{
    // Answers are used in order: the first colour dialog gets (1, 2, 3), the second (9, 9, 9).
    harness.answerColorDialog(TColor(1, 2, 3));
    harness.answerColorDialog(TColor(9, 9, 9));
    const int result = run([](TPropertySheet& sheet, TLinesDlg& page) {
        EXPECT_TRUE(click(page, screenLineColor));
        EXPECT_TRUE(click(page, printBackground));
        EXPECT_TRUE(click(sheet, IDOK));
    });
    EXPECT_EQ(result, 1);
    // Each dialog opens on the colour it edits: indicator 1's screen line colour, then the print
    // background.
    EXPECT_EQ(harness.colorDialogsShown(), (std::vector<TColor>{TColor(0, 0, 255), TColor::White}));
    EXPECT_EQ(lines.screenColor("indicator 1"), TColor(1, 2, 3));
    EXPECT_EQ(lines.printColor("indicator 1"), TColor(0, 0, 255));
    EXPECT_EQ(lines.printBackground(), TColor(9, 9, 9));
    EXPECT_EQ(lines.screenBackground(), TColor::White);
}

TEST_F(LinesPage, CancelledOrSameColourIsNoChange)
{
    // The first dialog is cancelled and the next two answers equal the colours they would replace,
    // so none of the three clicks is a change.
    harness.cancelColorDialog();
    harness.answerColorDialog(TColor(0, 0, 255));
    harness.answerColorDialog(TColor::White);
    const int result = run([](TPropertySheet& sheet, TLinesDlg& page) {
        EXPECT_TRUE(click(page, printLineColor));
        EXPECT_TRUE(click(page, printLineColor));
        EXPECT_TRUE(click(page, screenBackground));
        EXPECT_FALSE(pressApply(sheet));
        EXPECT_TRUE(click(sheet, IDCANCEL));
    });
    // With nothing applied and the sheet cancelled, run returns 0; an earlier Apply makes it 1, as
    // in CancelKeepsWhatApplyWroteAndNothingElse.
    EXPECT_EQ(result, 0);
}

TEST_F(LinesPage, WidthWithoutAStyleNameShowsNoStyle)
{
    // Indicator 1's screen width becomes 7 while its style stays solid, giving "solid - 7", which
    // the list lacks.
    lines.setScreenWidths({{"indicator 1", 7}});
    run([](TPropertySheet&, TLinesDlg& page) {
        EXPECT_EQ(selectionOf(page, screenStyles), "");
        EXPECT_EQ(selectionOf(page, printStyles), "solid - 1");
        EXPECT_TRUE(pick(page, screenItems, "grid"));
        EXPECT_TRUE(pick(page, screenItems, "indicator 1"));
        // Returning to indicator 1 finds no entry to select, so the list keeps showing grid's
        // "dot".
        EXPECT_EQ(selectionOf(page, screenStyles), "dot");
    });
}

TEST_F(LinesPage, CancelKeepsWhatApplyWroteAndNothingElse)
{
    harness.answerColorDialog(TColor(5, 5, 5));
    harness.answerColorDialog(TColor(6, 6, 6));
    const int result = run([](TPropertySheet& sheet, TLinesDlg& page) {
        EXPECT_TRUE(click(page, screenBackground));
        EXPECT_TRUE(pressApply(sheet));
        EXPECT_TRUE(click(page, printBackground));
        EXPECT_TRUE(click(sheet, IDCANCEL));
    });
    // Cancel drops only the unapplied print background (6, 6, 6); the result is 1 because Apply
    // had already written the screen background.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(lines.screenBackground(), TColor(5, 5, 5));
    EXPECT_EQ(lines.printBackground(), TColor::White);
}

TEST_F(LinesPage, PreviewsDrawTheSelectedLineOnItsBackground)
{
    lines.setPrintBackground(TColor(0, 0, 128));
    run([](TPropertySheet&, TLinesDlg& page) {
        EXPECT_TRUE(pick(page, screenItems, "grid"));
        const std::vector<GdiRecord> drawn = pagetest::painted(page);
        ASSERT_EQ(drawn.size(), 4u);
        // The screen half (frame 114) shows grid, a grey dotted pen on white; the print half
        // (frame 112) is still on indicator 1, a blue solid pen on the navy background set above.
        struct Half {
            int frame;
            TColor background;
            TPen pen;
        } halves[] = {{114, TColor::White, TPen(TColor(128, 128, 128), 1, PS_DOT)},
                      {112, TColor(0, 0, 128), TPen(TColor(0, 0, 255), 1, PS_SOLID)}};
        for (int h = 0; h < 2; ++h) {
            const TRect r = pagetest::frameRect(10, halves[h].frame);
            const GdiRecord& box = drawn[2 * h];
            const GdiRecord& line = drawn[2 * h + 1];
            EXPECT_EQ(box.shape.kind, GdiShape::Rectangle);
            EXPECT_EQ(box.shape.device, (std::vector<TPoint>{r.TopLeft(), r.BottomRight()}));
            EXPECT_EQ(box.state.brush, TBrush(halves[h].background));
            EXPECT_EQ(line.shape.kind, GdiShape::Line);
            // The line crosses the middle of the frame from 10% to 90% of its width with the
            // offsets truncated: a frame at left 0 and 105 wide gives x = 10 to x = 94, at y = top
            // + height / 2 in integer division.
            const int y = r.top + r.Height() / 2;
            EXPECT_EQ(line.shape.device, (std::vector<TPoint>{{r.left + static_cast<int>(0.1 * r.Width()), y},
                                                              {r.left + static_cast<int>(0.9 * r.Width()), y}}));
            EXPECT_EQ(line.state.pen, halves[h].pen);
            // The DC's background colour is the preview's background, so the gaps of a dotted pen
            // show that colour.
            EXPECT_EQ(line.state.bkColor, halves[h].background);
        }
    });
}

TEST_F(LinesPage, WithoutASelectedItemButtonsDoNothingAndPreviewsShowTheBackground)
{
    // Without "indicator 1" nothing is selected when the page opens.
    lines.setScreenColors({{"axes", TColor::Black}});
    run([](TPropertySheet& sheet, TLinesDlg& page) {
        EXPECT_EQ(selectionOf(page, screenItems), "");
        EXPECT_TRUE(click(page, screenLineColor)); // no colour dialog
        EXPECT_TRUE(click(page, printLineColor));
        // A style picked without an item is written nowhere, so Apply still reports false.
        EXPECT_TRUE(pick(page, screenStyles, "dot"));
        EXPECT_FALSE(pressApply(sheet));
        // Each preview draws only its background box and no line.
        for (const GdiRecord& r : pagetest::painted(page))
            EXPECT_EQ(r.shape.kind, GdiShape::Rectangle);
    });
}

} // namespace
