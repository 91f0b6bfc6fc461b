// What a screen reader and a keyboard user find in a dialog: every control
// named by its caption (or a slider by its own text), names that follow their
// captions, a Tab into a radio group that lands on the checked button, and the
// focus a dialog passes to its first control.

#include "platform/base/dialogregistry.h"
#include "platform/base/menuresource.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/combobox.h"
#include "platform/ui/controlcaption.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/static.h"
#include "tests/support/uidriver.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <vector>

using kestrova::test::controlWidget;
using kestrova::test::pressKey;
using platform::ControlKind;
namespace style = platform::style;

namespace {

// The id under which namesLayout is registered and by which NamesDialog and findDialogResource
// look it up.
constexpr int namesDialogId = 9111;

// Captions on every side of what they name, and controls that stand between.
const platform::DialogResourceRegistration namesLayout({
    namesDialogId,
    "Names",
    300,
    200,
    {
        {141, ControlKind::Static, "&Portfolio:", 5, 5, 60, 8, 0},
        {117, ControlKind::ComboBox, "", 5, 15, 80, 13, style::sorted},  // caption above
        {102, ControlKind::ComboBox, "Volume", 100, 15, 80, 13, style::dropDownList},
        {103, ControlKind::Static, "Indicator", 185, 17, 60, 8, 0},      // caption on the right
        {121, ControlKind::Static, "Starting Date (YYMM)", 5, 35, 90, 8, 0},
        {118, ControlKind::Edit, "", 100, 33, 30, 12, 0},                 // caption on the left
        {122, ControlKind::Edit, "14", 140, 33, 24, 12, 0},
        {123, ControlKind::Static, "Period", 168, 35, 60, 8, 0},          // right, though one is left
        {133, ControlKind::GroupBox, "Bands", 5, 50, 100, 50, 0},
        {150, ControlKind::ListBox, "", 10, 60, 60, 30, 0},               // only the group round it
        {129, ControlKind::Static, "Band Increment:", 110, 50, 80, 8, 0},
        {101, ControlKind::PushButton, "Show", 110, 60, 40, 14, 0},
        {128, ControlKind::Edit, "", 110, 76, 30, 12, 0},                 // the button parts it from 129
        {120, ControlKind::Slider, "Start Date", 5, 110, 100, 15, 0},     // its own text
        {119, ControlKind::Slider, "", 110, 110, 100, 15, 0},             // far from "Period"
        {124, ControlKind::Static, "End  : ", 110, 128, 40, 8, 0},        // under it: not its caption
        {125, ControlKind::Static, "Lag:", 5, 150, 40, 8, style::hidden}, // hidden: names nothing
        {126, ControlKind::Edit, "", 50, 148, 30, 12, 0},
        {160, ControlKind::Static, "Plot Item", 200, 50, 32, 8, 0},
        {161, ControlKind::ListBox, "", 236, 60, 60, 20, 0},   // left, just above its top
        {162, ControlKind::Static, "Line Style", 200, 84, 32, 8, 0},
        {163, ControlKind::ListBox, "", 236, 80, 60, 24, 0},   // left, level with its upper half
        {164, ControlKind::ListBox, "", 236, 108, 60, 40, 0},  // "Line Style" too far above its top
        {165, ControlKind::Static, "Size", 200, 140, 32, 8, 0}, // left of its lower half: not its caption
    },
});

// Builds the dialog from namesLayout and keeps control objects for the two combo boxes and the
// Period caption so that tests can fill or change them.
class NamesDialog : public TDialog {
public:
    NamesDialog() : TDialog(nullptr, namesDialogId)
    {
        portfolios = new TComboBox(this, 117, 39);
        indicators = new TComboBox(this, 102, 39);
        period = new TStatic(this, 123);
    }
    TComboBox* portfolios;
    TComboBox* indicators;
    TStatic* period;
};

// Ends a test with no screen reader listening, as the tests run.
struct ReaderListening {
    // Turns accessibility on only for the object's lifetime; the destructor turns it off again, so
    // later tests run with no reader listening.
    ReaderListening() { QAccessible::setActive(true); }
    ~ReaderListening() { QAccessible::setActive(false); }
};

// Returns the accessible Name. A missing or invalid interface yields a marker text that no
// expected name matches, so the check fails instead of crashing.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface && iface->isValid() ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// Linear search for the layout position of a control id; returns -1 when the id is absent.
int indexOfId(const platform::DialogResource& layout, int id)
{
    for (size_t i = 0; i < layout.controls.size(); ++i)
        if (layout.controls[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// Each pair maps a control id to the id of its expected caption, with -1 for none. For example,
// 117 takes 141 above it, 102 takes 103 to its right, 150 takes group box 133, 128 gets nothing
// because button 101 stands between it and 129, and 164 gets nothing because "Line Style" lies too
// far above it.
TEST(ControlCaptions, TheCaptionIsBesideTheControlElseAboveElseTheGroupRoundIt)
{
    const platform::DialogResource& layout = *platform::findDialogResource(namesDialogId);
    const std::pair<int, int> cases[] = {
        {117, 141}, {102, 103}, {118, 121}, {122, 123}, {150, 133}, {128, -1}, {119, -1},
        {161, 160}, {163, 162}, {164, -1},
    };
    // captionIndex works on layout positions, so both ids are turned into indices first; -1 is
    // passed through unchanged.
    for (const auto& [control, caption] : cases)
        EXPECT_EQ(platform::captionIndex(layout, indexOfId(layout, control)),
                  caption < 0 ? -1 : indexOfId(layout, caption))
            << control;
}

TEST(ControlCaptions, ANameLeavesOutMnemonicMarksAndTheClosingColon)
{
    // Traces: "&Portfolio:" loses its mnemonic mark and closing colon; "Salt && Pepper:" keeps one
    // ampersand; "Band Period: " loses its trailing space and colon; an inner colon as in "Ratio
    // 2:1" stays; a lone "&" and "" come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"&Portfolio:", "Portfolio"},  {"Width (sd's):", "Width (sd's)"}, {"Salt && Pepper:", "Salt & Pepper"},
        {"Band Period: ", "Band Period"}, {"Ticker", "Ticker"},           {"Ratio 2:1", "Ratio 2:1"},
        {"&", "&"},                     {"", ""},
    };
    for (const auto& [caption, name] : cases)
        EXPECT_EQ(platform::nameFromCaption(QString::fromUtf8(caption)), QString::fromUtf8(name)) << caption;
}

// A fresh NamesDialog is created for each test, so text and visibility changes do not carry over.
class ControlNames : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    QWidget* widget(int id) { return controlWidget(dialog, id); }
    NamesDialog dialog;
};

TEST_F(ControlNames, AReaderHearsEachControlByItsCaption)
{
    // The combo boxes are given content so that their accessible Value can be checked below.
    dialog.portfolios->AddString("sample");
    dialog.portfolios->SetText("sample");
    dialog.indicators->AddString("Volume");
    dialog.indicators->SetSelIndex(0);
    const ReaderListening reader;
    // 128, 119 and 126 have no caption and so no name: 128 is cut off by the button, 119 is too
    // far from "Period", and 126's caption 125 is hidden in the layout.
    const std::pair<int, const char*> names[] = {
        {117, "Portfolio"}, {102, "Indicator"}, {118, "Starting Date (YYMM)"}, {122, "Period"},
        {150, "Bands"},     {120, "Start Date"}, {128, ""},                    {119, ""},
        {126, ""},          {161, "Plot Item"},  {163, "Line Style"},       {164, ""},
    };
    for (const auto& [id, name] : names)
        EXPECT_EQ(spokenName(widget(id)), QString::fromUtf8(name)) << id;

    // A combo box keeps its content as its value, its list and edit field as
    // its children, as Qt's own combo box does.
    QComboBox qts;
    qts.setEditable(true);
    qts.addItem(QStringLiteral("sample"));
    for (QWidget* combo : {widget(117), widget(102)}) {
        QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(combo);
        // The reference is switched to the same editability as each of ours before its interface
        // is queried, so each comparison is made against a Qt combo in the same mode.
        qts.setEditable(qobject_cast<QComboBox*>(combo)->isEditable());
        QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(&qts);
        EXPECT_EQ(ours->role(), theirs->role());
        EXPECT_EQ(ours->childCount(), theirs->childCount());
        for (int i = 0; i < ours->childCount(); ++i) {
            ASSERT_NE(ours->child(i), nullptr) << i;
            EXPECT_EQ(ours->child(i)->role(), theirs->child(i)->role()) << i;
            EXPECT_EQ(ours->indexOfChild(ours->child(i)), i);
        }
        EXPECT_EQ(ours->actionInterface()->actionNames(), theirs->actionInterface()->actionNames());
    }
    // The Value text is the combo's current content: the text set into 117, and the item selected
    // in 102.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget(117))->text(QAccessible::Value), QStringLiteral("sample"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget(102))->text(QAccessible::Value), QStringLiteral("Volume"));
}

TEST_F(ControlNames, ANameIsWhatItsCaptionShowsNowAndNothingWhenItShowsNothing)
{
    // Each step changes caption 123 and then states the name its control, 122, must have.
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* name;
    };
    // Traces: "Smoothing:" gives "Smoothing"; blank text gives ""; hiding gives "" even when the
    // text then changes to "Span:"; showing again gives "Span", so the name is taken from the
    // current text and visibility each time.
    const std::vector<Step> steps{
        {"new text", [&] { dialog.period->SetText("Smoothing:"); }, "Smoothing"},
        {"blanked", [&] { dialog.period->SetText(""); }, ""},
        {"text again", [&] { dialog.period->SetText("Averaging"); }, "Averaging"},
        {"hidden", [&] { dialog.period->ShowWindow(SW_HIDE); }, ""},
        {"new text while hidden", [&] { dialog.period->SetText("Span:"); }, ""},
        {"shown", [&] { dialog.period->ShowWindow(SW_SHOW); }, "Span"},
    };
    const ReaderListening reader;
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(spokenName(widget(122)), QString::fromUtf8(step.name)) << step.what;
    }
    // A caption the layout hides names its control once the program shows it.
    widget(125)->show();
    EXPECT_EQ(spokenName(widget(126)), QStringLiteral("Lag"));
}

constexpr int groupDialogId = 9112;

// 118 and 120 are tab stops but hidden and disabled, so 110 is the first control that can take
// focus. 111 and 112 carry no tab stop, so the group is entered through whichever button is
// checked.
const platform::DialogResourceRegistration groupLayout({
    groupDialogId,
    "Group",
    200,
    100,
    {
        {118, ControlKind::Edit, "", 5, 5, 30, 12, style::tabStop | style::hidden},
        {120, ControlKind::Edit, "", 5, 20, 30, 12, style::tabStop | style::disabled},
        {109, ControlKind::GroupBox, "Price Display", 40, 2, 80, 60, 0},
        {110, ControlKind::RadioButton, "Closing Prices", 45, 12, 70, 10, style::tabStop},
        {111, ControlKind::RadioButton, "Candlesticks", 45, 24, 70, 10, 0},
        {112, ControlKind::RadioButton, "Bars", 45, 36, 70, 10, 0},
        {114, ControlKind::CheckBox, "Grid", 130, 12, 40, 10, style::tabStop},
        {145, ControlKind::Edit, "", 130, 30, 30, 12, style::tabStop},
    },
});

class GroupDialog : public TDialog {
public:
    GroupDialog() : TDialog(nullptr, groupDialogId)
    {
        // radios[k] is the button with id 110 + k, which the tests rely on when they pair
        // radios[checked] with widget(110 + checked).
        for (int id : {110, 111, 112})
            radios.push_back(new TRadioButton(this, id));
    }
    std::vector<TRadioButton*> radios;
};

class RadioGroup : public ::testing::Test {
protected:
    // Focus and Tab handling need an active window. SetUp shows and activates the dialog and waits
    // for it; if the wait fails, the assertion ends the test before it can run.
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create());
        dialog.GetHandle()->show();
        dialog.GetHandle()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.GetHandle()));
    }
    QWidget* widget(int id) { return controlWidget(dialog, id); }
    QWidget* focus() { return QApplication::focusWidget(); }
    GroupDialog dialog;
};

TEST_F(RadioGroup, TheFirstShownAndEnabledControlTakesTheDialogsFocus)
{
    dialog.FocusFirstControl();
    EXPECT_EQ(focus(), widget(110));
}

TEST_F(RadioGroup, TabIntoTheGroupLandsOnTheCheckedButtonEitherWay)
{
    // The order 1, 2, 0, 1 checks each button once and returns to a button checked before.
    for (int checked : {1, 2, 0, 1}) {
        SCOPED_TRACE(checked);
        dialog.radios[checked]->Check();
        // 145 is the last tab stop, so Tab wraps round to the group and must land on the checked
        // button. A second Tab reaches 114, and Shift+Tab from there comes back to the checked
        // button.
        widget(145)->setFocus();
        pressKey(dialog, VK_TAB); // round to the first control
        EXPECT_EQ(focus(), widget(110 + checked));
        pressKey(dialog, VK_TAB);
        EXPECT_EQ(focus(), widget(114));
        pressKey(dialog, VK_TAB, platform::FSHIFT);
        EXPECT_EQ(focus(), widget(110 + checked));
    }
}

TEST_F(RadioGroup, AnArrowKeyChecksTheNextButtonWhichTabThenReaches)
{
    dialog.radios[0]->Check();
    widget(110)->setFocus();
    // Down moves the check from 110 to 111. Shift+Tab from 114 then reaches 111, the newly checked
    // button, not 110, the one that had focus.
    pressKey(dialog, VK_DOWN);
    EXPECT_EQ(dialog.radios[1]->GetCheck(), BF_CHECKED);
    widget(114)->setFocus();
    pressKey(dialog, VK_TAB, platform::FSHIFT);
    EXPECT_EQ(focus(), widget(111));
}

} // namespace
