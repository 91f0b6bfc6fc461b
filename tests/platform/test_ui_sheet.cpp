/*
 * Drives property sheets and the colour and font dialogs without a person: the UI harness runs a
 * script while a sheet executes, and it queues answers for the common dialogs. Sheet::run builds
 * two CountingPages on the fixture's sheet and lets the script click through them. It then copies
 * each page's apply count and deletes the pages before returning Execute's result. The tests read
 * which pages were made and which were applied, and what Execute returns after OK, Cancel, Apply
 * or a refused Apply.
 */
#include "platform/base/dialogregistry.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/propertysheet.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QWidget>

using kestrova::test::click;
using kestrova::test::showPage;
using platform::ControlKind;

namespace {

constexpr int firstPageId = 9103;
constexpr int secondPageId = 9104;
// Both layouts give their button this id; clicks are sent through a given page.
constexpr int changeButton = 301;

const platform::DialogResourceRegistration firstPageLayout(
    {firstPageId, "Lines", 120, 80, {{changeButton, ControlKind::PushButton, "Change", 10, 10, 40, 14, 0}}});
const platform::DialogResourceRegistration secondPageLayout(
    {secondPageId, "Markers", 120, 90, {{changeButton, ControlKind::PushButton, "Change", 10, 10, 40, 14, 0}}});

// A page that reports a change when its button is clicked and counts the applies it gets.
class CountingPage : public TPropertyPage {
public:
    CountingPage(TPropertySheet* sheet, int resourceId, const char* title, int applyResult = PSNRET_NOERROR)
        : TPropertyPage(sheet, resourceId, title), applyResult_(applyResult)
    {
        // Reporting the change to the sheet is what turns Apply on; before it, clicking Apply does
        // nothing.
        onCommand(changeButton, [this] { GetSheet()->PageChanged(*this); });
    }
    // Returns the result given at construction: PSNRET_NOERROR accepts the apply, and the 1 used
    // below keeps the sheet open.
    int Apply() override
    {
        ++applies;
        return applyResult_;
    }
    int applies = 0;

private:
    int applyResult_;
};

class Sheet : public ::testing::Test {
protected:
    // Runs the sheet with two new pages under script, as the chart window does.
    int run(std::function<void(TPropertySheet&, CountingPage&, CountingPage&)> script, int firstApply = PSNRET_NOERROR)
    {
        auto* first = new CountingPage(&sheet, firstPageId, "Lines and Backgrounds", firstApply);
        auto* second = new CountingPage(&sheet, secondPageId, "Marker Selection");
        harness.scriptPropertySheet([&](TPropertySheet& s) { script(s, *first, *second); });
        int result = sheet.Execute();
        firstApplies = first->applies;
        secondApplies = second->applies;
        delete first;
        delete second;
        return result;
    }
    kestrova::test::UiHarness harness;
    TPropertySheet sheet{nullptr, "Plot Configuration"};
    int firstApplies = 0;
    int secondApplies = 0;
};

} // namespace

TEST_F(Sheet, PagesAreMadeWhenFirstShownAndOnlyShownPagesAreApplied)
{
    // Only the first page exists at the start; the second is made when showPage opens it. A page
    // that is shown but unchanged is not applied.
    int result = run([](TPropertySheet& s, CountingPage& first, CountingPage& second) {
        EXPECT_EQ(s.GetHandle()->windowTitle().toStdString(), "Plot Configuration");
        EXPECT_TRUE(first.IsWindow());
        EXPECT_FALSE(second.IsWindow());
        EXPECT_FALSE(click(s, ID_APPLY_NOW)); // nothing changed yet
        EXPECT_TRUE(click(first, changeButton));
        EXPECT_TRUE(click(s, ID_APPLY_NOW));
        EXPECT_EQ(first.applies, 1);
        EXPECT_EQ(second.applies, 0);
        EXPECT_FALSE(click(s, ID_APPLY_NOW)); // applied: off again
        EXPECT_TRUE(showPage(s, 1));
        EXPECT_TRUE(second.IsWindow());
        EXPECT_EQ(s.GetCurrentPageIndex(), 1);
        EXPECT_TRUE(click(s, IDCANCEL));
    });
    EXPECT_EQ(result, 1); // Cancel after an Apply
    EXPECT_EQ(firstApplies, 1);
    EXPECT_EQ(secondApplies, 0);
}

TEST_F(Sheet, RunReturnsOneAfterOkOrAnyApply)
{
    struct Case {
        const char* name;
        std::function<void(TPropertySheet&, CountingPage&)> act;
        int result;
        int applies;
    };
    // OK applies the shown page even when nothing changed. Cancel, the close box and leaving the
    // sheet open apply nothing and return 0, while Apply then OK applies twice and returns 1.
    std::vector<Case> cases{
        {"OK", [](TPropertySheet& s, CountingPage&) { EXPECT_TRUE(click(s, IDOK)); }, 1, 1},
        {"Cancel", [](TPropertySheet& s, CountingPage&) { EXPECT_TRUE(click(s, IDCANCEL)); }, 0, 0},
        {"close box", [](TPropertySheet& s, CountingPage&) { kestrova::test::closeBox(s); }, 0, 0},
        {"left open", [](TPropertySheet&, CountingPage&) {}, 0, 0},
        {"Apply then OK",
         [](TPropertySheet& s, CountingPage& first) {
             click(first, changeButton);
             click(s, ID_APPLY_NOW);
             click(s, IDOK);
         },
         1, 2},
    };
    for (const Case& c : cases) {
        // The fixture's one sheet is run again for each case, with two fresh pages each time.
        int result = run([&](TPropertySheet& s, CountingPage& first, CountingPage&) { c.act(s, first); });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(firstApplies, c.applies) << c.name;
        EXPECT_EQ(secondApplies, 0) << c.name;
    }
}

TEST_F(Sheet, APageRefusingApplyKeepsTheSheetOpen)
{
    // The first page returns 1 from Apply, so OK leaves the sheet open. The Cancel after it
    // returns 0, unlike the Cancel after a successful Apply in the first test, which returns 1.
    int result = run(
        [](TPropertySheet& s, CountingPage&, CountingPage&) {
            EXPECT_TRUE(click(s, IDOK));
            EXPECT_TRUE(s.IsWindow());
            EXPECT_TRUE(click(s, IDCANCEL));
        },
        1);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(firstApplies, 1);
}

TEST(CommonDialogs, ColourDialogTakesTheQueuedAnswers)
{
    kestrova::test::UiHarness harness;
    // Answers are used in the order queued: the first Execute gets the colour, and the second is
    // cancelled, leaving data.Color as the first one set it.
    harness.answerColorDialog(TColor(0, 128, 255));
    harness.cancelColorDialog();
    TChooseColorDialog::TData data;
    data.Color = TColor::White;
    EXPECT_EQ(TChooseColorDialog(nullptr, data).Execute(), IDOK);
    EXPECT_EQ(data.Color, TColor(0, 128, 255));
    EXPECT_EQ(TChooseColorDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(data.Color, TColor(0, 128, 255));
    // Each shown dialog is recorded with the colour it started from: White, then the colour the
    // first answer set.
    EXPECT_EQ(harness.colorDialogsShown(), (std::vector<TColor>{TColor::White, TColor(0, 128, 255)}));
}

TEST(CommonDialogs, FontDialogTakesTheQueuedAnswers)
{
    kestrova::test::UiHarness harness;
    LOGFONT chosen;
    // The chosen face differs from the starting Arial, so the check after OK shows that the answer
    // was copied into data.LogFont.
    chosen.lfFaceName = "Liberation Sans";
    chosen.lfHeight = -13;
    harness.answerFontDialog(chosen);
    harness.cancelFontDialog();
    TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    data.FontType = SCREEN_FONTTYPE;
    data.LogFont.lfFaceName = "Arial";
    EXPECT_EQ(TChooseFontDialog(nullptr, data).Execute(), IDOK);
    EXPECT_EQ(data.LogFont, chosen);
    EXPECT_EQ(TChooseFontDialog(nullptr, data).Execute(), IDCANCEL);
    EXPECT_EQ(data.LogFont, chosen);
    ASSERT_EQ(harness.fontDialogsShown().size(), 2u);
    EXPECT_EQ(harness.fontDialogsShown()[0].lfFaceName, "Arial");
}

TEST(CommonDialogs, UnansweredDialogsAreReportedAndCancelled)
{
    // With nothing queued, each dialog and the sheet is cancelled, and the unexpected-dialog hook
    // is given a description of each in the order they ran.
    platform::TestHarness harness;
    platform::UiTestHooks hooks;
    std::vector<std::string> reported;
    hooks.onUnexpectedDialog([&](const std::string& what) { reported.push_back(what); });
    TChooseColorDialog::TData colour;
    TChooseFontDialog::TData font;
    TPropertySheet sheet(nullptr, "Plot Configuration");
    EXPECT_EQ(TChooseColorDialog(nullptr, colour).Execute(), IDCANCEL);
    EXPECT_EQ(TChooseFontDialog(nullptr, font).Execute(), IDCANCEL);
    EXPECT_EQ(sheet.Execute(), IDCANCEL);
    EXPECT_EQ(reported, (std::vector<std::string>{"colour dialog", "font dialog", "property sheet \"Plot Configuration\""}));
}
