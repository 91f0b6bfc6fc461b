// The Marker Selection page driven headless: lists, what Apply writes into
// the marker styles, and the marker previews on the applied background.

#include "chartelements/markerspage.h"
#include "chartelements/plotstyledefaults.h"
#include "tests/chartelements/test_stylepages.h"

namespace {

using namespace pagetest;

// Control ids of the page's item and shape lists per half; the next line has the size lists and
// colour buttons.
enum { screenItems = 115, printItems = 116, screenStyles = 104, printStyles = 117 };
enum { screenSizes = 118, printSizes = 123, screenColor = 112, printColor = 103 };

// The page edits the fixture's markers and also gets lines, whose backgrounds the previews are
// drawn on.
class MarkersPage : public pagetest::PageTest<TMarkersDlg> {
protected:
    TMarkersDlg* makePage(TPropertySheet& sheet) override { return new TMarkersDlg(&sheet, &markers, &lines); }

    // Each test starts from the default marker styles and may change them before run.
    markerConfig markers = defaultMarkerStyle();
};

TEST_F(MarkersPage, OpensOnTheFirstItemWithItsShapesAndSizes)
{
    markers.setPrintSizes({{"indicator 1", 6}});
    run([](TPropertySheet& sheet, TMarkersDlg& page) {
        const std::vector<std::string> items = {"indicator 1", "indicator 2", "indicator 3", "quotes"};
        EXPECT_EQ(itemsOf(page, screenItems), items);
        EXPECT_EQ(itemsOf(page, printItems), items);
        // The shape list is sorted without regard to case, so "None" falls between "filled square"
        // and "square".
        EXPECT_EQ(itemsOf(page, printStyles),
                  (std::vector<std::string>{"circle", "cross", "diamond", "filled circle", "filled diamond",
                                            "filled square", "None", "square", "x"}));
        EXPECT_EQ(itemsOf(page, screenSizes), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
        EXPECT_EQ(selectionOf(page, screenItems), "indicator 1");
        // Indicator 1 opens with no screen marker and a print square; its print size 6 comes from
        // the setting above.
        EXPECT_EQ(selectionOf(page, screenStyles), "None");
        EXPECT_EQ(selectionOf(page, printStyles), "square");
        EXPECT_EQ(selectionOf(page, screenSizes), "4");
        EXPECT_EQ(selectionOf(page, printSizes), "6");

        // The print half switches to quotes on its own, and no size entry is selected for quotes'
        // print size.
        EXPECT_TRUE(pick(page, printItems, "quotes"));
        EXPECT_EQ(selectionOf(page, printStyles), "cross");
        EXPECT_EQ(selectionOf(page, printSizes), "");
        EXPECT_FALSE(pressApply(sheet));
    });
}

TEST_F(MarkersPage, ShapeSizeAndColourGoToTheirHalfOnApply)
{
    harness.answerColorDialog(TColor(200, 0, 0));
    const int result = run([](TPropertySheet& sheet, TMarkersDlg& page) {
        // All screen choices go to indicator 3, while the print colour button acts on indicator 1,
        // the print half's item since opening.
        EXPECT_TRUE(pick(page, screenItems, "indicator 3"));
        EXPECT_TRUE(pick(page, screenStyles, "filled diamond"));
        EXPECT_TRUE(pick(page, screenSizes, "5"));
        EXPECT_TRUE(click(page, printColor)); // on "indicator 1"
        EXPECT_TRUE(click(sheet, IDOK));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(markers.screenStyle("indicator 3"), "filled diamond");
    EXPECT_EQ(markers.screenSize("indicator 3"), 5);
    // Indicator 3's print half keeps circle and size 4, and indicator 1's screen colour stays
    // black: each half writes only what was chosen on it.
    EXPECT_EQ(markers.printStyle("indicator 3"), "circle");
    EXPECT_EQ(markers.printSize("indicator 3"), 4);
    EXPECT_EQ(markers.printColor("indicator 1"), TColor(200, 0, 0));
    EXPECT_EQ(markers.screenColor("indicator 1"), TColor::Black);
}

TEST_F(MarkersPage, SizeOutsideTheListShowsNoneUntilOneIsChosen)
{
    // Sizes 12 and 0 lie outside 1 to 8, so neither item shows a selected size.
    markers.setScreenSizes({{"indicator 1", 12}, {"indicator 2", 0}});
    run([this](TPropertySheet& sheet, TMarkersDlg& page) {
        EXPECT_EQ(selectionOf(page, screenSizes), "");
        EXPECT_TRUE(pick(page, screenSizes, "8"));
        EXPECT_TRUE(pick(page, screenItems, "indicator 2"));
        EXPECT_EQ(selectionOf(page, screenSizes), "");
        EXPECT_TRUE(pressApply(sheet));
        // Apply writes the size picked while indicator 1 was selected, though the selection has
        // since moved to indicator 2.
        EXPECT_EQ(markers.screenSize("indicator 1"), 8);
    });
}

TEST_F(MarkersPage, SameColourIsNoChange)
{
    // This answer equals indicator 1's screen colour and the second dialog is cancelled, so
    // neither click changes anything.
    harness.answerColorDialog(TColor::Black);
    harness.cancelColorDialog();
    run([](TPropertySheet& sheet, TMarkersDlg& page) {
        EXPECT_TRUE(click(page, screenColor));
        EXPECT_TRUE(click(page, screenColor));
        EXPECT_FALSE(pressApply(sheet));
    });
}

TEST_F(MarkersPage, PreviewDrawsTheMarkerOnTheAppliedBackground)
{
    // The screen preview's background comes from lines, not from the marker styles.
    lines.setScreenBackground(TColor(255, 255, 200));
    harness.answerColorDialog(TColor(0, 0, 200));
    run([](TPropertySheet&, TMarkersDlg& page) {
        EXPECT_TRUE(pick(page, screenStyles, "square"));
        EXPECT_TRUE(pick(page, screenSizes, "5"));
        EXPECT_TRUE(click(page, screenColor));
        const std::vector<GdiRecord> drawn = pagetest::painted(page);

        // The same marker drawn by itself at the centre of the screen preview.
        const TRect screen = pagetest::frameRect(11, 121);
        // The expected records come from drawing the same marker alone on a recording DC at the
        // centre of the screen frame, so the test need not restate the square's geometry.
        TRecordingDC expected;
        expected.SetBkColor(TColor(255, 255, 200));
        expected.MoveTo(pagetest::centreOf(screen));
        squareMarker(TPen(TColor(0, 0, 200), 1, PS_SOLID), 5).draw(expected);
        const std::vector<GdiRecord>& marker = expected.records();
        ASSERT_FALSE(marker.empty());

        // Screen background, marker, print background, print marker ("square" on white).
        ASSERT_EQ(drawn.size(), 2 + 2 * marker.size());
        EXPECT_EQ(drawn[0].shape.device, (std::vector<TPoint>{screen.TopLeft(), screen.BottomRight()}));
        EXPECT_EQ(drawn[0].state.brush, TBrush(TColor(255, 255, 200)));
        for (size_t i = 0; i < marker.size(); ++i) {
            EXPECT_EQ(drawn[1 + i].shape.device, marker[i].shape.device);
            EXPECT_EQ(drawn[1 + i].state.pen, marker[i].state.pen);
            // Every marker record carries the preview background as its background colour.
            EXPECT_EQ(drawn[1 + i].state.bkColor, TColor(255, 255, 200));
        }
        const GdiRecord& printBox = drawn[1 + marker.size()];
        EXPECT_EQ(printBox.shape.device.at(0), pagetest::frameRect(11, 126).TopLeft());
        // The print box is white, the default print background, since only the screen background
        // was changed.
        EXPECT_EQ(printBox.state.brush, TBrush(TColor::White));
    });
}

TEST_F(MarkersPage, NoneShowsOnlyTheBackground)
{
    // Indicator 1's screen style is None by default, so with print set to None too neither preview
    // draws a marker.
    markers.setPrintStyles({{"indicator 1", "None"}});
    run([](TPropertySheet&, TMarkersDlg& page) {
        const std::vector<GdiRecord> drawn = pagetest::painted(page);
        ASSERT_EQ(drawn.size(), 2u);
        for (const GdiRecord& r : drawn)
            EXPECT_EQ(r.shape.kind, GdiShape::Rectangle);
    });
}

TEST_F(MarkersPage, AnEmptyMarkerMapOpensWithNothingToEdit)
{
    markers = markerConfig();
    const int result = run([](TPropertySheet& sheet, TMarkersDlg& page) {
        EXPECT_TRUE(itemsOf(page, screenItems).empty());
        EXPECT_EQ(selectionOf(page, screenStyles), "");
        EXPECT_TRUE(click(page, screenColor)); // no colour dialog
        EXPECT_TRUE(pick(page, screenStyles, "x"));
        EXPECT_TRUE(pick(page, printSizes, "3"));
        EXPECT_FALSE(pressApply(sheet));
        // The previews still draw their two background boxes.
        EXPECT_EQ(pagetest::painted(page).size(), 2u);
        EXPECT_TRUE(click(sheet, IDOK));
    });
    EXPECT_EQ(result, 1);
    // OK writes nothing back, so the screen styles stay empty.
    EXPECT_TRUE(markers.screenStyles().empty());
}

} // namespace
