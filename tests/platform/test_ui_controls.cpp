/*
 * Tests the Win32-style control wrappers on top of Qt widgets: edits with filters and length
 * limits, check and radio buttons, sorted and unsorted list and combo boxes, sliders, painting and
 * erasing, list row heights and the smallest dialog size. ControlsDialog creates a wrapper for
 * each control in a registered layout and counts the notifications of each id in notes. User
 * actions are driven through the uidriver helpers (click, typeText, pickItem, moveSlider) and must
 * notify, while program calls must not. Each fixture test creates a new dialog in SetUp.
 */
#include "platform/base/dialogregistry.h"
#include "platform/base/uiservices.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/listboxwidget.h"
#include "platform/ui/listsearch.h"
#include "platform/ui/slider.h"
#include "platform/ui/windowplacement.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QWidget>

using kestrova::test::click;
using kestrova::test::pickItem;
using kestrova::test::typeText;
using platform::ControlKind;
namespace style = platform::style;

namespace {

constexpr int controlsDialogId = 9102;

// 150 is sorted and notifies while 151 is neither; combo 102 is a simple sorted combo and 104 has
// no style bits. These differences are what the sorting and search tests below rely on.
const platform::DialogResourceRegistration controlsLayout({
    controlsDialogId,
    "Controls",
    300,
    200,
    {
        {122, ControlKind::Edit, "14", 5, 5, 30, 12, style::digitsOnly | style::rightAlign},
        {145, ControlKind::Edit, "", 40, 5, 30, 12, 0},
        {114, ControlKind::CheckBox, "Grid", 80, 5, 40, 10, 0},
        {110, ControlKind::RadioButton, "Closing Prices", 5, 20, 60, 10, 0},
        {111, ControlKind::RadioButton, "Candlesticks", 5, 32, 60, 10, 0},
        {150, ControlKind::ListBox, "", 80, 20, 60, 40, style::sorted | style::notify},
        {151, ControlKind::ListBox, "", 150, 20, 60, 40, 0},
        {102, ControlKind::ComboBox, "", 5, 70, 80, 60, style::simpleCombo | style::sorted},
        {104, ControlKind::ComboBox, "", 90, 70, 40, 60, 0},
        {120, ControlKind::Slider, "Start Date", 5, 140, 100, 15, 0},
    },
});

// Counts the notifications each control sends.
class ControlsDialog : public TDialog {
public:
    ControlsDialog() : TDialog(nullptr, controlsDialogId)
    {
        // The third argument caps what the user types: 3 here, so retyping "1a2.34" ends as "123",
        // and 5 for tickers, so typing "msft12" ends as "msft1".
        period = new TEdit(this, 122, 3);
        // The period edit accepts only digits and the width edit accepts digits and a point; "2,5"
        // in width therefore fails CanClose.
        period->SetValidator(new TFilterValidator("0-9"));
        width = new TEdit(this, 145, 4);
        width->SetValidator(new TFilterValidator("0-9."));
        grid = new TCheckBox(this, 114);
        closing = new TRadioButton(this, 110);
        candles = new TRadioButton(this, 111);
        bands = new TListBox(this, 150);
        quiet = new TListBox(this, 151);
        indicators = new TComboBox(this, 102, 39);
        tickers = new TComboBox(this, 104, 5);
        start = new THSlider(this, 120);
        // Edits count EN_CHANGE, buttons count commands, lists and combos count selection changes,
        // and the slider counts only TB_ENDTRACK, sent when the user lets go.
        for (int id : {122, 145})
            onNotify(id, EN_CHANGE, [this, id] { ++notes[id]; });
        for (int id : {114, 110, 111})
            onCommand(id, [this, id] { ++notes[id]; });
        onNotify(150, LBN_SELCHANGE, [this] { ++notes[150]; });
        onNotify(102, CBN_SELCHANGE, [this] { ++notes[102]; });
        onNotify(104, CBN_SELCHANGE, [this] { ++notes[104]; });
        onNotify(120, TB_ENDTRACK, [this] { ++notes[120]; });
    }
    TEdit* period;
    TEdit* width;
    TCheckBox* grid;
    TRadioButton* closing;
    TRadioButton* candles;
    TListBox* bands;
    TListBox* quiet;
    TComboBox* indicators;
    TComboBox* tickers;
    THSlider* start;
    // Keyed by control id. operator[] inserts zero, so an id that never notified reads as 0.
    std::map<int, int> notes;
};

class Controls : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    ControlsDialog dialog;
};

std::vector<std::string> itemsOf(const TListBox& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetString(i));
    return items;
}

} // namespace

TEST_F(Controls, EditLimitsAndFiltersApplyToTypingOnly)
{
    EXPECT_EQ(dialog.period->GetText(), "14");
    // Filtering comes first and the limit second: "1a2.34" loses its letter and point to become
    // "1234", which the limit of 3 cuts to "123".
    EXPECT_TRUE(kestrova::test::retype(dialog, 122, "1a2.34"));
    EXPECT_EQ(dialog.period->GetText(), "123"); // letters and points refused, then the limit
    EXPECT_TRUE(typeText(dialog, 145, "2.55"));
    EXPECT_EQ(dialog.width->GetText(), "2.55");
    int typed = dialog.notes[122];
    EXPECT_GT(typed, 0);

    // SetText bypasses both the filter and the limit and sends no EN_CHANGE, so the count stays at
    // typed.
    dialog.period->SetText("123456"); // the program's text stays whole and says nothing
    EXPECT_EQ(dialog.period->GetText(), "123456");
    EXPECT_EQ(dialog.notes[122], typed);
    // The text already exceeds the limit of 3, so typing "7" adds nothing.
    EXPECT_TRUE(typeText(dialog, 122, "7"));
    EXPECT_EQ(dialog.period->GetText(), "123456");
}

// The program setting the text an edit already shows still drops what the
// user left there: the selection, the undo history, the cursor's place.
TEST_F(Controls, SettingTheShownTextDropsSelectionUndoAndCursorPlace)
{
    // The QLineEdit is reached directly to inspect selection, undo, modified state and cursor
    // position, none of which TEdit exposes.
    auto* line = qobject_cast<QLineEdit*>(kestrova::test::controlWidget(dialog, 145));
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* left;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a selection", [&] { line->setSelection(0, 2); }},
        {"the cursor inside", [&] { line->setCursorPosition(1); }},
        {"typing to undo", [&] { EXPECT_TRUE(typeText(dialog, 145, "5")); }},
    };
    // For each case: set "2.", leave one kind of user state, move focus away, then set the same
    // text again. Every kind of state must be gone afterwards, with the cursor at the end of the
    // text.
    for (const Case& c : cases) {
        dialog.width->SetText("2.");
        c.leave();
        dialog.period->SetFocus(); // the edit left, as the user moves on
        const std::string shown = dialog.width->GetText();
        dialog.width->SetText(shown);
        EXPECT_EQ(dialog.width->GetText(), shown) << c.left;
        EXPECT_FALSE(line->hasSelectedText()) << c.left;
        EXPECT_FALSE(line->isUndoAvailable()) << c.left;
        EXPECT_FALSE(line->isModified()) << c.left;
        EXPECT_EQ(line->cursorPosition(), line->text().size()) << c.left;
    }
}

TEST_F(Controls, AnEditBreakingItsFilterKeepsTheDialogOpen)
{
    // The harness answers the expected message box with IDOK. CanClose runs the filters: the comma
    // in "2,5" is outside "0-9.", so exactly one box with that text appears and the dialog stays
    // open.
    kestrova::test::UiHarness harness;
    harness.answerMessageBox(IDOK);
    dialog.width->SetText("2,5");
    EXPECT_FALSE(dialog.CanClose());
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Invalid character in input");
    dialog.width->SetText("2.5");
    EXPECT_TRUE(dialog.CanClose());
}

TEST_F(Controls, ClicksNotifyAndToggleWhileSetCheckIsSilent)
{
    // A click toggles the box and notifies once; the Uncheck that follows is silent, so the count
    // stays at 1.
    EXPECT_TRUE(click(dialog, 114));
    EXPECT_EQ(dialog.grid->GetCheck(), BF_CHECKED);
    dialog.grid->Uncheck();
    EXPECT_EQ(dialog.grid->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(dialog.notes[114], 1);

    dialog.closing->Check();
    // Clicking 111 while 110 is checked moves the check across the group and sends one command in
    // total over both ids.
    EXPECT_TRUE(click(dialog, 111));
    EXPECT_EQ(dialog.candles->GetCheck(), BF_CHECKED);
    EXPECT_EQ(dialog.closing->GetCheck(), BF_UNCHECKED); // one of a group
    dialog.candles->Uncheck(); // the program may leave a group without a choice
    EXPECT_EQ(dialog.candles->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(dialog.notes[110] + dialog.notes[111], 1);

    // click returns false for a disabled control.
    dialog.grid->EnableWindow(false);
    EXPECT_FALSE(click(dialog, 114));
}

TEST_F(Controls, SortedListsOrderWithoutRegardToLetterCase)
{
    // Trace: "IRMA Bands" goes to 0; "bollinger Bands" sorts before it, to 0; "ATR Bands" to 0.
    // "Bollinger Bands" equals "bollinger Bands" ignoring case and goes after it, to 2.
    EXPECT_EQ(dialog.bands->AddString("IRMA Bands"), 0);
    EXPECT_EQ(dialog.bands->AddString("bollinger Bands"), 0);
    EXPECT_EQ(dialog.bands->AddString("ATR Bands"), 0);
    EXPECT_EQ(dialog.bands->AddString("Bollinger Bands"), 2); // after its equal
    EXPECT_EQ(itemsOf(*dialog.bands),
              (std::vector<std::string>{"ATR Bands", "bollinger Bands", "Bollinger Bands", "IRMA Bands"}));
    // The unsorted list keeps the order of adding.
    dialog.quiet->AddString("b");
    dialog.quiet->AddString("A");
    EXPECT_EQ(itemsOf(*dialog.quiet), (std::vector<std::string>{"b", "A"}));
}

// Strings added at once go where adding them in turn puts them, in list and
// combo boxes, sorted or not, among items already there, selecting nothing new.
TEST_F(Controls, StringsAddedAtOnceGoWhereAddingThemInTurnPutsThem)
{
    struct Case {
        std::vector<std::string> before;
        std::vector<std::string> added;
    };
    const Case cases[] = {
        {{}, {"IRMA Bands", "bollinger Bands", "ATR Bands", "Bollinger Bands"}},
        {{"b", "D"}, {"a", "C", "e", "B", "d", "b"}}, // before, between and after equals
        {{"M"}, {}},
    };
    // The combo boxes are used through TListBox pointers, so one loop can run bulk and one-by-one
    // adding across both kinds.
    TListBox* indicators = dialog.indicators;
    TListBox* tickers = dialog.tickers;
    // Each pair puts AddStrings on one control and an AddString loop on the other, pairing the
    // sorted list with the sorted combo and the unsorted list with the unsorted combo, each way
    // round.
    const std::pair<TListBox*, TListBox*> atOnceAndInTurn[] = {
        {dialog.bands, indicators}, {indicators, dialog.bands}, {dialog.quiet, tickers}, {tickers, dialog.quiet}};
    for (const Case& c : cases) {
        for (auto [atOnce, inTurn] : atOnceAndInTurn) {
            for (TListBox* list : {atOnce, inTurn}) {
                list->ClearList();
                for (const std::string& text : c.before)
                    list->AddString(text);
                // The last existing item is selected so that the check below can see the selection
                // survive the insertions.
                list->SetSelIndex(list->GetCount() - 1);
            }
            const std::string selected = atOnce->GetSelString();
            atOnce->AddStrings(c.added);
            for (const std::string& text : c.added)
                inTurn->AddString(text);
            EXPECT_EQ(itemsOf(*atOnce), itemsOf(*inTurn)) << c.added.size() << " added";
            EXPECT_EQ(atOnce->GetSelString(), selected);
        }
    }
    // No bulk or single add, clear or program selection sent a selection notification.
    EXPECT_EQ(dialog.notes[150] + dialog.notes[102] + dialog.notes[104], 0);
}

TEST_F(Controls, OnlyTheUsersPickNotifiesASelectionChange)
{
    for (const char* name : {"ATR Bands", "Bollinger Bands", "IRMA Bands"})
        dialog.bands->AddString(name);
    // LB_ERR means nothing is selected; SetSelIndex returns the index it selected.
    EXPECT_EQ(dialog.bands->GetSelIndex(), LB_ERR);
    EXPECT_EQ(dialog.bands->SetSelIndex(1), 1);
    EXPECT_EQ(dialog.bands->GetSelString(), "Bollinger Bands");
    EXPECT_EQ(dialog.notes[150], 0);
    EXPECT_TRUE(pickItem(dialog, 150, 2));
    EXPECT_EQ(dialog.notes[150], 1);
    EXPECT_EQ(dialog.bands->GetSelString(), "IRMA Bands");

    // Deleting returns the number of items left, 3 - 1 = 2. Indices past the end give LB_ERR for
    // both delete and select, and none of this notifies.
    EXPECT_EQ(dialog.bands->DeleteString(2), 2);
    EXPECT_EQ(dialog.bands->GetSelIndex(), LB_ERR); // the selected item went
    EXPECT_EQ(dialog.bands->DeleteString(5), LB_ERR);
    EXPECT_EQ(dialog.bands->SetSelIndex(7), LB_ERR);
    EXPECT_EQ(dialog.notes[150], 1);
}

TEST_F(Controls, ComboSearchesFollowThePlatformsRules)
{
    // Unsorted, so the indices are 0 macd, 1 MACD, 2 Momentum, 3 None.
    for (const char* name : {"macd", "MACD", "Momentum", "None"})
        dialog.tickers->AddString(name); // unsorted: as added
    struct Case {
        const char* text;
        int start;
        int exact;
        int prefix;
    };
    // The search starts after start and continues from the top.
    for (Case c : {Case{"MACD", -1, 1, 0}, Case{"macd", -1, 0, 0}, Case{"macd", 0, 0, 1}, Case{"Mac", -1, -1, 0},
                   Case{"none", 3, -1, 3}, Case{"None", 3, 3, 3}, Case{"x", -1, -1, -1}}) {
        // Exact search here is case-sensitive and prefix search is not. "macd" starting after 0
        // checks 1, 2, 3 and wraps to 0: the exact match is 0, while the prefix match, 1, is found
        // first. "none" after 3 has no exact match, but wraps to prefix match 3.
        EXPECT_EQ(dialog.tickers->FindExactString(c.text, c.start), c.exact) << c.text << " after " << c.start;
        EXPECT_EQ(dialog.tickers->FindString(c.text, c.start), c.prefix) << c.text << " after " << c.start;
    }
    // Prefix "mo" after item 0 selects Momentum at 2 and sets the edit text, with no notification.
    EXPECT_EQ(dialog.tickers->SetSelString("mo", 0), 2);
    EXPECT_EQ(dialog.tickers->GetText(), "Momentum");
    EXPECT_EQ(dialog.notes[104], 0);
}

TEST_F(Controls, ComboEditTextAndListKeepTheirWin32Behaviour)
{
    // SetText ignores the limit of 5, while the user's typing is cut at it.
    dialog.tickers->SetText("IBMXYZ"); // the program's text is not cut
    EXPECT_EQ(dialog.tickers->GetText(), "IBMXYZ");
    dialog.tickers->Clear();
    EXPECT_TRUE(typeText(dialog, 104, "msft12"));
    EXPECT_EQ(dialog.tickers->GetText(), "msft1"); // the user's typing is

    dialog.tickers->AddString("AAPL"); // adding selects nothing
    EXPECT_EQ(dialog.tickers->GetSelIndex(), CB_ERR);
    EXPECT_EQ(dialog.tickers->GetText(), "msft1");
    dialog.tickers->AddString("IBM");
    // Unsorted items: AAPL is 0 and IBM is 1. Picking 1 notifies once and puts "IBM" in the edit
    // field.
    EXPECT_TRUE(pickItem(dialog, 104, 1));
    EXPECT_EQ(dialog.notes[104], 1);
    EXPECT_EQ(dialog.tickers->GetText(), "IBM");
    // Deleting the selected item clears the selection but leaves the edit text as it was.
    dialog.tickers->DeleteString(1); // the selection goes, the text stays
    EXPECT_EQ(dialog.tickers->GetSelIndex(), CB_ERR);
    EXPECT_EQ(dialog.tickers->GetText(), "IBM");

    for (const char* name : {"None", "MACD", "Accumulation/Distribution"})
        dialog.indicators->AddString(name);
    EXPECT_EQ(itemsOf(*dialog.indicators), (std::vector<std::string>{"Accumulation/Distribution", "MACD", "None"}));
    dialog.indicators->ClearList();
    EXPECT_EQ(dialog.indicators->GetCount(), 0);
}

TEST_F(Controls, ComboDropDownListShowsItsLongestItemWhole)
{
    dialog.indicators->AddString("Percent Standard Deviation of the Close");
    auto* combo = qobject_cast<QComboBox*>(kestrova::test::controlWidget(dialog, 102));
    ASSERT_NE(combo, nullptr);
    dialog.GetHandle()->show();
    // With the popup open, the list's viewport must be at least as wide as its widest item and the
    // list wider than the closed combo.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    EXPECT_TRUE(list->isVisible());
    EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0));
    EXPECT_GT(list->width(), combo->width());
    combo->hidePopup();
}

TEST_F(Controls, SliderNotifiesWhenTheUserLetsGo)
{
    dialog.start->SetRange(0, 12);
    dialog.start->SetRuler(1, true);
    // Position 20 is clamped to the range maximum of 12 without a notification; a user move to 4
    // notifies once, on release.
    dialog.start->SetPosition(20);
    EXPECT_EQ(dialog.start->GetPosition(), 12);
    EXPECT_EQ(dialog.notes[120], 0);
    EXPECT_TRUE(kestrova::test::moveSlider(dialog, 120, 4));
    EXPECT_EQ(dialog.start->GetPosition(), 4);
    EXPECT_EQ(dialog.notes[120], 1);
}

TEST(ControlsWithoutWindow, AnswerEmptyAndRefuseChanges)
{
    // A dialog that was never created has no widgets, so list calls answer LB_ERR or empty, the
    // check answers unchecked and the text answers "".
    ControlsDialog dialog; // never created
    EXPECT_EQ(dialog.bands->AddString("x"), LB_ERR);
    EXPECT_EQ(dialog.bands->GetCount(), 0);
    EXPECT_EQ(dialog.bands->GetSelIndex(), LB_ERR);
    EXPECT_EQ(dialog.grid->GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(dialog.tickers->GetText(), "");
}

TEST(ListSearch, SortedPositionIsAfterEqualItemsIgnoringCase)
{
    std::vector<std::string> items{"alpha", "Beta", "beta", "Gamma"};
    auto text = [&](int i) { return items[static_cast<std::size_t>(i)]; };
    int n = static_cast<int>(items.size());
    // Trace: "BETA" goes after both "Beta" and "beta", to 3; "a" goes before "alpha", to 0; "zeta"
    // goes past the end, to 4.
    EXPECT_EQ(platform::sortedPosition(n, text, "BETA"), 3);
    EXPECT_EQ(platform::sortedPosition(n, text, "a"), 0);
    EXPECT_EQ(platform::sortedPosition(n, text, "zeta"), 4);
    // The two strings agree up to "x-axis ", then 'l' sorts before 'v', so the result is negative.
    EXPECT_LT(platform::compareIgnoringCase("x-axis labels", "x-axis vert labels"), 0);
    EXPECT_EQ(platform::compareIgnoringCase("MACD", "macd"), 0);
}

TEST_F(Controls, ASliderPaintsItsWholeRectangle)
{
    // A chart repaints without touching what lies under its sliders, so a
    // moved thumb must not leave its old pixels there.
    const QColor chartInk(255, 0, 255);
    // The dialog paints each dirty area in a colour the slider never uses. Any such pixel inside
    // the slider's geometry means the slider left part of its rectangle unpainted.
    dialog.onPaint([&](QPainter& painter, bool, const TRect& dirty) {
        painter.fillRect(dirty.left, dirty.top, dirty.Width(), dirty.Height(), chartInk);
    });
    dialog.start->SetRange(0, 12);
    dialog.start->SetPosition(0);
    QWidget* slider = kestrova::test::controlWidget(dialog, 120);
    const QImage pixels = dialog.GetHandle()->grab().toImage();
    const QRect place = slider->geometry();
    int inked = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            inked += pixels.pixelColor(x, y) == chartInk;
    EXPECT_EQ(inked, 0);
}

// WCAG's contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b)
{
    // Converts each sRGB channel from 0..1 to linear light and weights the channels into relative
    // luminance. The ratio adds 0.05 to each side: white (1) on black (0) gives 1.05 / 0.05 = 21.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette darkPalette()
{
    QPalette dark;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(53, 53, 53)},
                                       std::pair{QPalette::WindowText, QColor(Qt::white)},
                                       std::pair{QPalette::Base, QColor(35, 35, 35)},
                                       std::pair{QPalette::Text, QColor(Qt::white)},
                                       std::pair{QPalette::Button, QColor(53, 53, 53)},
                                       std::pair{QPalette::ButtonText, QColor(Qt::white)},
                                       std::pair{QPalette::Highlight, QColor(42, 130, 218)}})
        dark.setColor(role, colour);
    return dark;
}

TEST_F(Controls, SliderTicksStandOutFromTheBackgroundInADarkPaletteAsInALightOne)
{
    constexpr int months = 12;
    // Twelve months with a tick at every step; the thumb sits at the right end, so the ticks to
    // its left are not covered.
    dialog.start->SetRange(0, months);
    dialog.start->SetRuler(1, true);
    dialog.start->SetPosition(months);
    QWidget* slider = kestrova::test::controlWidget(dialog, 120);
    const std::pair<const char*, QPalette> palettes[] = {{"light", QPalette()}, {"dark", darkPalette()}};
    for (const auto& [name, palette] : palettes) {
        SCOPED_TRACE(name);
        dialog.GetHandle()->setPalette(palette);
        const QImage pixels = slider->grab().toImage();
        // When the variable names a folder, each grab is saved there for inspection; the test does
        // not depend on it.
        if (const char* folder = std::getenv("KESTROVA_SLIDER_PICTURES"))
            pixels.save(QString::fromLocal8Bit(folder) + "/slider-" + name + ".png");
        // The ticks stand below the groove: count the runs of pixels along a
        // row through them that a reader of the screen can tell from the
        // slider's background, left of the thumb at the end.
        const QColor background = palette.color(QPalette::Window);
        // A row 4 pixels above the bottom runs through the ticks below the groove.
        const int row = pixels.height() - 4;
        int ticks = 0;
        bool inTick = false;
        // Only the left three quarters are scanned, away from the thumb. Each run of pixels with
        // contrast of at least 3 against the window colour counts as one tick, and at least 12 * 3
        // / 4 - 1 = 8 runs are required.
        for (int x = 0; x < pixels.width() * 3 / 4; ++x) {
            const bool stands = contrast(pixels.pixelColor(x, row), background) >= 3.0;
            ticks += stands && !inTick;
            inTick = stands;
        }
        EXPECT_GE(ticks, months * 3 / 4 - 1);
    }
}

TEST_F(Controls, AHiddenControlsPlaceIsErasedEvenInARepaintWithoutErasing)
{
    std::vector<bool> erased;
    // Records the erase flag of every paint.
    dialog.onPaint([&](QPainter&, bool erase, const TRect&) { erased.push_back(erase); });
    dialog.GetHandle()->show();
    // Pending paints from showing the dialog are flushed and their records dropped, so only the
    // paints that follow are counted.
    platform::pumpWaitingMessages();
    erased.clear();

    // Hiding the slider makes the next repaint erase even though Invalidate(false) asked for none.
    // Hiding it again changes nothing, so the second repaint does not erase.
    dialog.start->ShowWindow(SW_HIDE);
    dialog.Invalidate(false);
    dialog.UpdateWindow();
    ASSERT_EQ(erased.size(), 1u);
    EXPECT_TRUE(erased[0]);

    dialog.start->ShowWindow(SW_HIDE); // already hidden: nothing to erase
    dialog.Invalidate(false);
    dialog.UpdateWindow();
    ASSERT_EQ(erased.size(), 2u);
    EXPECT_FALSE(erased[1]);
}

TEST_F(Controls, AListKeepsItsHeightForRowsWhateverItsItemsWidth)
{
    dialog.quiet->AddString("an item far wider than the list that holds it");
    dialog.GetHandle()->show();
    platform::pumpWaitingMessages();
    // 151 is built as a ListBoxWidget. A wide item must add no scroll bar, and the view keeps the
    // whole contents rectangle.
    auto* list = static_cast<platform::ListBoxWidget*>(kestrova::test::controlWidget(dialog, 151));
    EXPECT_EQ(list->scrollBar(), nullptr);
    EXPECT_EQ(list->viewRect(), list->contentsRect());
}

TEST_F(Controls, ListRowsAreAsTallAsQtMeasuresTheirItemsAlsoInAnotherFont)
{
    const char* texts[] = {"AAA", "", "W", "an item far wider than the list that holds it", "Caf\xc3\xa9, Ltd"};
    for (const char* text : texts)
        dialog.quiet->AddString(text);
    auto* list = static_cast<platform::ListBoxWidget*>(kestrova::test::controlWidget(dialog, 151));
    QListWidget qtList;
    QStyledItemDelegate qtDelegate;
    // Each row's height must equal what QStyledItemDelegate gives the same text in a QListWidget
    // with the list's font; the texts include an empty one and one outside ASCII.
    const auto expectQtHeights = [&](const char* when) {
        qtList.setFont(list->font());
        for (int row = 0; row < dialog.quiet->GetCount(); ++row) {
            qtList.addItem(QString::fromUtf8(texts[row]));
            QStyleOptionViewItem option;
            option.initFrom(&qtList);
            option.font = qtList.font();
            option.widget = &qtList;
            const QModelIndex index = qtList.model()->index(row, 0);
            EXPECT_EQ(list->rowRect(row).height(), qtDelegate.sizeHint(option, index).height()) << when << ", row " << row;
        }
        // Cleared so that the second pass starts again at row 0 and matches the list's rows index
        // for index.
        qtList.clear();
    };
    expectQtHeights("own font");
    QFont larger = list->font();
    larger.setPixelSize(larger.pixelSize() * 2);
    list->setFont(larger);
    expectQtHeights("twice the size");
}

// The captions' widths are measured once for their text and font: a window
// whose font shrinks needs less room, and gets back to its first size with
// the font it had.
TEST_F(Controls, TheSmallestSizeFollowsTheFontTheCaptionsHaveNow)
{
    QWidget* widget = dialog.GetHandle();
    const QFont own = widget->font();
    // Measuring twice gives the same size. Half the pixel size needs less room in both directions,
    // and restoring the font gives back the first size.
    const TSize smallest = platform::smallestProportionalClientSize(dialog);
    EXPECT_EQ(platform::smallestProportionalClientSize(dialog), smallest);
    QFont smaller = own;
    smaller.setPixelSize(own.pixelSize() / 2);
    widget->setFont(smaller);
    const TSize inSmaller = platform::smallestProportionalClientSize(dialog);
    EXPECT_LT(inSmaller.cx, smallest.cx);
    EXPECT_LT(inSmaller.cy, smallest.cy);
    widget->setFont(own);
    EXPECT_EQ(platform::smallestProportionalClientSize(dialog), smallest);
}
