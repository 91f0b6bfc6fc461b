// What a screen reader's actions do to the controls of a window whose input
// is dropped: a window that refuses input (as a chart does during its symbol
// switch), a window that takes none while a pump holds input (as the main
// window during Plot), and a window a modal dialog or a message box blocks
// (as a chart under its Plot Configuration sheet). Each action of each control kind, through the
// interfaces Qt's screen-reader bridge calls: nothing changes and no handler
// runs, the control reads as disabled and offers no action; once the window
// takes input again the same action works. (What a reader is told of the
// changes needs the bridge: tests/chartwindow/screenreader.)

#include "platform/base/dialogregistry.h"
#include "platform/base/uiservices.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/menu.h"
#include "platform/ui/propertysheet.h"
#include "platform/ui/slider.h"
#include "tests/support/accessibletree.h"
#include "tests/support/boundedwait.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::ControlKind;
namespace style = platform::style;
using namespace std::chrono_literals;

namespace {

// Id the chart-like layout is registered under; the dialog below is built from it.
constexpr int refusalDialogId = 9113;
// Control ids of that layout, from 201 upward. The ids from 301 name parts the layout does not
// make, and the fixture's control() maps them to the dialog's own members.
enum : int { showId = 201, lagId, closingId, candlesId, incrementId, startId, selectId, styleId, tickerId };
// Parts of the window that no layout makes: a property sheet's tab row, a frame's menu bar.
enum : int { tabsId = 301, menuBarId, lookCommandId };

// One row per control, with its id, kind and text. The list box has style::notify, the style box
// is a drop-down list and the ticker box a simple combo.
const platform::DialogResourceRegistration refusalLayout({
    refusalDialogId,
    "Chart",
    300,
    200,
    {
        {showId, ControlKind::PushButton, "Show", 5, 5, 40, 14, 0},
        {lagId, ControlKind::CheckBox, "Lag", 50, 5, 40, 10, 0},
        {closingId, ControlKind::RadioButton, "Closing Prices", 5, 22, 60, 10, 0},
        {candlesId, ControlKind::RadioButton, "Candlesticks", 5, 34, 60, 10, 0},
        {incrementId, ControlKind::Edit, "2.00", 100, 5, 30, 12, 0},
        {startId, ControlKind::Slider, "Start Date", 5, 50, 100, 15, 0},
        {selectId, ControlKind::ListBox, "", 140, 5, 60, 40, style::notify},
        {styleId, ControlKind::ComboBox, "", 140, 50, 60, 60, style::dropDownList},
        {tickerId, ControlKind::ComboBox, "", 210, 5, 60, 60, style::simpleCombo},
    },
});

// Counts what the user's actions make it hear of its controls.
class ChartLikeDialog : public TDialog {
public:
    // Binds each control object to its layout id before the window exists. Every command or
    // notification that the table's actions can cause adds one to heard.
    ChartLikeDialog() : TDialog(nullptr, refusalDialogId)
    {
        lag = new TCheckBox(this, lagId);
        closing = new TRadioButton(this, closingId);
        candles = new TRadioButton(this, candlesId);
        increment = new TEdit(this, incrementId, 8);
        start = new THSlider(this, startId);
        select = new TListBox(this, selectId);
        chartStyle = new TComboBox(this, styleId, 20);
        ticker = new TComboBox(this, tickerId, 8);
        for (int id : {showId, lagId, closingId, candlesId})
            onCommand(id, [this] { ++heard; });
        onNotify(incrementId, EN_CHANGE, [this] { ++heard; });
        onNotify(startId, TB_ENDTRACK, [this] { ++heard; });
        onNotify(selectId, LBN_SELCHANGE, [this] { ++heard; });
        for (int id : {styleId, tickerId})
            onNotify(id, CBN_SELCHANGE, [this] { ++heard; });
        onNotify(tickerId, CBN_EDITCHANGE, [this] { ++heard; });
    }
    // Runs the base setup first so that GetHandle() is a live widget. It then adds what the layout
    // lacks and fills the controls, so each action has something to change.
    void SetupWindow() override
    {
        TDialog::SetupWindow();
        tabs = new QTabBar(GetHandle());
        tabs->addTab(QStringLiteral("Lines"));
        tabs->addTab(QStringLiteral("Fonts"));
        tabs->setGeometry(10, 150, 200, 30);
        // Any change of the current tab counts as heard, which is how "press a tab" shows that it
        // ran.
        QObject::connect(tabs, &QTabBar::currentChanged, tabs, [this] { ++heard; });
        menuBar = new QMenuBar(GetHandle());
        menuBar->setGeometry(220, 150, 200, 30);
        const platform::MenuResource menu{
            0, {platform::menuPopup("&View", {platform::menuItem("&Look", lookCommandId)})}};
        // The command callback adds one only for the Look item, since the comparison is 0 or 1.
        // The widget callback does nothing.
        platform::buildMenuBar(
            *menuBar, menu, [this](int id) { heard += id == lookCommandId; }, [](QWidget&) {});
        start->SetRange(0, 100);
        // Mid-range, so that both a step up and a set to 10 move the value.
        start->SetPosition(50);
        for (const char* symbol : {"ALPHA", "CORAL", "GLINT"})
            select->AddString(symbol);
        // Row 0 is selected, so that selecting row 2 is a real change.
        select->SetSelIndex(0);
        for (const char* name : {"Bars", "Candles"})
            chartStyle->AddString(name);
        chartStyle->SetSelIndex(0);
        ticker->AddString("ALPHA");
        ticker->SetText("ALPHA");
    }
    TCheckBox* lag;
    TRadioButton* closing;
    TRadioButton* candles;
    TEdit* increment;
    THSlider* start;
    TListBox* select;
    TComboBox* chartStyle;
    TComboBox* ticker;
    QTabBar* tabs = nullptr;
    QMenuBar* menuBar = nullptr;
    // Counts every handler run; the main test compares it before and after each action.
    int heard = 0;
};

// What the bridge does for a reader's "increase": the control's own action
// where it has one, else a step up of its value.
void increase(QAccessibleInterface& control)
{
    // While input is dropped the control offers no action names, so this takes the value route
    // then. Once input returns, the control's own increase action is used if it offers one.
    const QString name = QAccessibleActionInterface::increaseAction();
    if (QAccessibleActionInterface* actions = control.actionInterface(); actions && actions->actionNames().contains(name)) {
        actions->doAction(name);
        return;
    }
    QAccessibleValueInterface* value = control.valueInterface();
    ASSERT_NE(value, nullptr);
    // A reported step below 1, such as 0, still moves by 1: the slider at 50 is set to 51.
    const double step = std::max(1.0, value->minimumStepSize().toDouble());
    value->setCurrentValue(value->currentValue().toDouble() + step);
}

// A failed ASSERT here ends only this helper; the failure is recorded and the calling test goes
// on.
void doAction(QAccessibleInterface& control, const QString& name)
{
    QAccessibleActionInterface* actions = control.actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(name);
}

QString checkedOf(QWidget& w) { return static_cast<QAbstractButton&>(w).isChecked() ? "checked" : "unchecked"; }
QString textOf(QWidget& w) { return static_cast<QLineEdit&>(w).text(); }

// The part of a control a reader reaches by its children, as it finds it on screen.
QAccessibleInterface* childOf(QAccessibleInterface* parent, int index)
{
    // Uses EXPECT rather than ASSERT because it returns a value. It gives null for a missing or
    // invalid child, so nested calls such as childOf(childOf(&c, 0), 1) pass a null through.
    QAccessibleInterface* child = parent ? parent->child(index) : nullptr;
    EXPECT_TRUE(child && child->isValid()) << "no child " << index;
    return child && child->isValid() ? child : nullptr;
}

// The menu an edit shows on a right click, as the user opened it.
QMenu* openEditMenu(QWidget& edit)
{
    // A mouse-caused context-menu event at (2, 2) in the edit opens its menu. The open menu is
    // then the active popup, or null if none opened.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&edit, &click);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The item of the menu whose text (its "&" left out) is name.
QAccessibleInterface* menuItemNamed(QMenu* menu, const QString& name)
{
    // A null menu skips the loop, so it too ends in the failure and a null result.
    QAccessibleInterface* view = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    for (int i = 0; view && i < view->childCount(); ++i)
        if (QAccessibleInterface* item = view->child(i); item && item->text(QAccessible::Name) == name)
            return item;
    ADD_FAILURE() << "no menu item " << name.toStdString();
    return nullptr;
}

// One row of the main test: which control, what the reader does to it, and how the effect shows.
struct ReaderAction {
    const char* name;
    // One of the ids above, turned into a widget by the fixture's control().
    int control;
    std::function<void(QAccessibleInterface&)> act;
    // What the user would see change at once.
    std::function<QString(QWidget&)> seen;
    // Whether the action, taken, reaches the window's handlers (a pressed
    // button's after its release), else changes what is seen.
    bool runsHandler = false;
    // The part of the control that is acted on, where it is not the control
    // itself (an item, a tab, a menu's item).
    std::function<QAccessibleInterface*(QAccessibleInterface& control)> part = nullptr;
    // What the user did before input was dropped.
    std::function<void(QWidget& control)> before = nullptr;
};

// Built once on first call and shared by all four parameter values; none of its lambdas captures
// anything.
const std::vector<ReaderAction>& readerActions()
{
    // Button press, list selection, tab press and menu command set runsHandler: a released button
    // looks as it did, and the list rows read nothing. The other rows are judged by seen alone.
    static const std::vector<ReaderAction> actions{
        {"press a button", showId, [](QAccessibleInterface& c) { doAction(c, QAccessibleActionInterface::pressAction()); },
         [](QWidget& w) { return static_cast<QAbstractButton&>(w).isDown() ? "down" : "up"; }, true},
        {"toggle a check box", lagId, [](QAccessibleInterface& c) { doAction(c, QAccessibleActionInterface::toggleAction()); },
         checkedOf},
        {"toggle a radio button", candlesId,
         [](QAccessibleInterface& c) { doAction(c, QAccessibleActionInterface::toggleAction()); }, checkedOf},
        {"set an edit's text", incrementId,
         [](QAccessibleInterface& c) {
             ASSERT_NE(c.editableTextInterface(), nullptr);
             // Replaces the whole text, from 0 to the character count, with 0.00.
             c.editableTextInterface()->replaceText(0, c.textInterface()->characterCount(), QStringLiteral("0.00"));
         },
         textOf},
        {"set an edit's value", incrementId, [](QAccessibleInterface& c) { c.setText(QAccessible::Value, "1.50"); },
         textOf},
        {"move an edit's caret", incrementId,
         [](QAccessibleInterface& c) {
             ASSERT_NE(c.textInterface(), nullptr);
             c.textInterface()->setCursorPosition(1);
         },
         [](QWidget& w) { return QString::number(static_cast<QLineEdit&>(w).cursorPosition()); }},
        {"increase a slider", startId, increase,
         [](QWidget& w) { return QString::number(static_cast<QAbstractSlider&>(w).value()); }},
        {"set a slider's value", startId,
         [](QAccessibleInterface& c) {
             ASSERT_NE(c.valueInterface(), nullptr);
             // 10 lies below the 50 the slider starts at, and below any value the increase row
             // leaves, so the set always shows.
             c.valueInterface()->setCurrentValue(10);
         },
         [](QWidget& w) { return QString::number(static_cast<QAbstractSlider&>(w).value()); }},
        {"select in a list box", selectId,
         [](QAccessibleInterface& c) {
             ASSERT_NE(c.tableInterface(), nullptr);
             // Row 2 of the three symbols, away from the row 0 that SetupWindow selects.
             c.tableInterface()->selectRow(2);
         },
         [](QWidget&) { return QString(); }, true},
        {"toggle a list box's item", selectId,
         [](QAccessibleInterface& c) {
             ASSERT_NE(c.child(1), nullptr);
             doAction(*c.child(1), QAccessibleActionInterface::toggleAction());
         },
         [](QWidget&) { return QString(); }, true},
        {"open a combo box", styleId, [](QAccessibleInterface& c) { doAction(c, QAccessibleActionInterface::pressAction()); },
         [](QWidget& w) { return static_cast<QComboBox&>(w).view()->isVisible() ? "open" : "closed"; }},
        {"set a combo box's edit text", tickerId,
         [](QAccessibleInterface& c) {
             // Putting X at 0 turns the ALPHA text into XALPHA once input returns, which
             // currentText shows.
             QAccessibleInterface* field = c.child(1);
             ASSERT_NE(field, nullptr);
             ASSERT_NE(field->editableTextInterface(), nullptr);
             field->editableTextInterface()->insertText(0, QStringLiteral("X"));
         },
         [](QWidget& w) { return static_cast<QComboBox&>(w).currentText(); }},
        {"select an item of a combo box's list", styleId,
         [](QAccessibleInterface& item) { doAction(item, QAccessibleActionInterface::toggleAction()); },
         [](QWidget& w) {
             // A toggle changes which list item is selected, so that item's text is read; with
             // nothing selected the result is empty.
             const QModelIndexList picked = static_cast<QComboBox&>(w).view()->selectionModel()->selectedIndexes();
             return picked.isEmpty() ? QString() : picked.front().data().toString();
         },
         false, [](QAccessibleInterface& c) { return childOf(childOf(&c, 0), 1); }},
        {"press a tab", tabsId, [](QAccessibleInterface& tab) { doAction(tab, QAccessibleActionInterface::pressAction()); },
         [](QWidget& w) { return QString::number(static_cast<QTabBar&>(w).currentIndex()); }, true,
         [](QAccessibleInterface& c) { return childOf(&c, 1); }},
        {"open a menu of a menu bar", menuBarId,
         [](QAccessibleInterface& item) { doAction(item, QAccessibleActionInterface::showMenuAction()); },
         [](QWidget& w) { return static_cast<QMenuBar&>(w).actions().front()->menu()->isVisible() ? "open" : "closed"; },
         false, [](QAccessibleInterface& c) { return childOf(&c, 0); }},
        {"choose a menu's item", menuBarId,
         [](QAccessibleInterface& item) { doAction(item, QAccessibleActionInterface::pressAction()); },
         [](QWidget&) { return QString(); }, true,
         [](QAccessibleInterface& c) { return childOf(childOf(childOf(&c, 0), 0), 0); }},
        {"choose an item of an edit's menu", incrementId,
         [](QAccessibleInterface& item) { doAction(item, QAccessibleActionInterface::pressAction()); }, textOf, false,
         [](QAccessibleInterface&) {
             // Looked up when the row is acted on, in whatever popup is active, which is the menu
             // that before opened.
             return menuItemNamed(qobject_cast<QMenu*>(QApplication::activePopupWidget()), QLineEdit::tr("Delete"));
         },
         [](QWidget& edit) {
             // All text is selected first, so that choosing Delete empties the edit once input
             // returns.
             static_cast<QLineEdit&>(edit).selectAll();
             ASSERT_NE(openEditMenu(edit), nullptr);
         }},
    };
    return actions;
}

// Ends a test with no screen reader listening, as the tests run.
struct ReaderListening {
    ReaderListening() { QAccessible::setActive(true); }
    ~ReaderListening() { QAccessible::setActive(false); }
};

// How the window's input is dropped.
enum class Dropping { windowRefuses, pumpHolds, modalDialogShows, messageBoxShows };

// These two show a window of their own, and that window closes any menu opened before it.
bool showsModalWindow(Dropping how) { return how == Dropping::modalDialogShows || how == Dropping::messageBoxShows; }

// Input to window is dropped while the returned object lives: window refuses
// it, a pump holds it, an application-modal dialog shows (as a dialog's
// Execute shows one), or a message box the window owns shows (as the
// program's boxes show).
std::shared_ptr<void> dropInputTo(TWindow& window, Dropping how)
{
    switch (how) {
    case Dropping::windowRefuses:
        window.EnableWindow(false);
        // A null pointer with a deleter: the deleter still runs when the last copy goes, and it
        // enables the window again. It holds window by reference, so it must be released before
        // window is destroyed.
        return std::shared_ptr<void>(nullptr, [&window](void*) { window.EnableWindow(true); });
    case Dropping::pumpHolds:
        return std::make_shared<platform::InputHold>(platform::InputHold::Takers::answeringWindows);
    case Dropping::modalDialogShows: {
        auto dialog = std::make_shared<QDialog>();
        // Application-modal and without a parent, so it blocks every other window, the chart
        // dialog included.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        return dialog;
    }
    case Dropping::messageBoxShows: {
        auto box = std::make_shared<QMessageBox>(QMessageBox::Warning, QStringLiteral("Ticker Error"),
                                                 QStringLiteral("No data."), QMessageBox::Ok, window.GetHandle());
        // Window-modal, with the window as its parent, so the box blocks that window.
        box->setWindowModality(Qt::WindowModal);
        box->show();
        return box;
    }
    }
    return nullptr;
}

class RefusedReaderActions : public ::testing::TestWithParam<Dropping> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create());
        dialog.GetHandle()->show();
    }

    std::shared_ptr<void> dropInput() { return dropInputTo(dialog, GetParam()); }

    // The tab bar and menu bar come from the dialog's members, as the layout has no such ids. All
    // other ids go to the test support's widget lookup.
    QWidget* control(int id)
    {
        if (id == tabsId)
            return dialog.tabs;
        if (id == menuBarId)
            return dialog.menuBar;
        return kestrova::test::controlWidget(dialog, id);
    }
    QAccessibleInterface* readerView(int id) { return QAccessible::queryAccessibleInterface(control(id)); }
    // Acts on action.part of the control's interface where the row names one, else on the
    // interface itself. A null view gives null, which the test's ASSERT then catches.
    QAccessibleInterface* readerPart(const ReaderAction& action)
    {
        QAccessibleInterface* view = readerView(action.control);
        return action.part && view ? action.part(*view) : view;
    }

    // Declared before dialog, so accessibility is active before the dialog is built and goes off
    // only after the dialog is destroyed.
    const ReaderListening reader;
    ChartLikeDialog dialog;
};

// For each row, the test does what the user did before and records the look and the handler count.
// It then drops input, checks that the part reads disabled and offers no actions, acts, and checks
// that nothing changed. With input back, it acts again and waits up to 10 s for the effect.
TEST_P(RefusedReaderActions, NothingRunsAndTheControlReadsAsDisabledUntilTheWindowTakesInputAgain)
{
    for (const ReaderAction& action : readerActions()) {
        SCOPED_TRACE(action.name);
        QWidget* widget = control(action.control);
        if (action.before)
            action.before(*widget);
        // Read after before has run, so a change that before made is not taken for the action's.
        const QString before = action.seen(*widget);
        const int heardBefore = dialog.heard;
        {
            // Input is dropped only inside this block. Leaving it, by the continue below as well,
            // destroys dropped and gives input back.
            const auto dropped = dropInput();
            if (action.before && showsModalWindow(GetParam())) {
                // A modal window closes the menu the user opened before it.
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                // The edit-menu row stops here under a modal window: the menu that before opened
                // is closed, so there is no item to act on.
                continue;
            }
            QAccessibleInterface* iface = readerPart(action);
            ASSERT_TRUE(iface && iface->isValid());
            EXPECT_TRUE(iface->state().disabled);
            if (iface->actionInterface()) {
                EXPECT_EQ(iface->actionInterface()->actionNames(), QStringList());
            }
            action.act(*iface);
            QApplication::processEvents();
            EXPECT_EQ(action.seen(*widget), before);
            EXPECT_EQ(dialog.heard, heardBefore);
        }
        QAccessibleInterface* iface = readerPart(action);
        ASSERT_TRUE(iface && iface->isValid());
        EXPECT_FALSE(iface->state().disabled);
        action.act(*iface);
        // Polled with events processed on each try, since a released press or a selection notice
        // can arrive later. The row counts as done by its handler count or by its look, as
        // runsHandler says.
        EXPECT_TRUE(kestrova::test::eventually(
            [&] {
                QApplication::processEvents();
                return action.runsHandler ? dialog.heard > heardBefore : action.seen(*widget) != before;
            },
            10s))
            << "the action did nothing once the window took input again";
        // Any list or menu the row opened is closed, so that the next row starts with no popup.
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->hidePopup();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
}

// Every part a reader can reach, not only those the table acts on.
TEST_P(RefusedReaderActions, EveryPartAReaderReachesReadsAsDisabledAndOffersNoAction)
{
    // Checked first with input taken, so an empty list later means input was dropped, not that the
    // walk found nothing.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog.GetHandle());
    EXPECT_FALSE(kestrova::test::reachFrom(window).takingInput.empty());
    const auto dropped = dropInput();
    const kestrova::test::ReaderReach reach = kestrova::test::reachFrom(window);
    EXPECT_EQ(reach.takingInput, std::vector<std::string>());
    // The walk must have reached a list item, a tab and a menu item, so the empty list also covers
    // these parts.
    for (QAccessible::Role part : {QAccessible::ListItem, QAccessible::PageTab, QAccessible::MenuItem})
        EXPECT_EQ(reach.partRoles.count(part), 1u) << "no part of role " << part << " reached";
}

// A property sheet's tabs, while the sheet takes no input.
TEST_P(RefusedReaderActions, ASheetsTabsTakeNothing)
{
    // A page layout with no controls, used by both pages; only the sheet's tabs matter here.
    constexpr int pageId = 9114;
    const platform::DialogResourceRegistration pageLayout({pageId, "Page", 120, 80, {}});
    TPropertySheet sheet(nullptr, "Plot Configuration");
    TPropertyPage first(&sheet, pageId, "Lines and Backgrounds");
    TPropertyPage second(&sheet, pageId, "Fonts");
    kestrova::test::UiHarness harness;
    bool ran = false;
    // The script runs while Execute below runs the sheet. ran shows afterwards that it did run;
    // otherwise its checks would have passed unseen.
    harness.scriptPropertySheet([&](TPropertySheet& running) {
        ran = true;
        auto* tabs = running.GetHandle()->findChild<QTabBar*>();
        ASSERT_NE(tabs, nullptr);
        running.GetHandle()->show(); // as the program shows it
        // For the pump case the hold is made with Takers::none rather than through dropInputTo.
        // The other cases drop input to the running sheet itself.
        std::shared_ptr<void> dropped = GetParam() == Dropping::pumpHolds
                                            ? std::make_shared<platform::InputHold>(platform::InputHold::Takers::none)
                                            : dropInputTo(running, GetParam());
        const kestrova::test::ReaderReach reach =
            kestrova::test::reachFrom(QAccessible::queryAccessibleInterface(running.GetHandle()));
        EXPECT_EQ(reach.takingInput, std::vector<std::string>());
        EXPECT_EQ(reach.partRoles.count(QAccessible::PageTab), 1u);
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(tabs)->child(1);
        ASSERT_NE(tab, nullptr);
        doAction(*tab, QAccessibleActionInterface::pressAction());
        EXPECT_EQ(tabs->currentIndex(), 0);
        // Releasing the hold inside the script gives input back, so the same press now moves the
        // sheet to tab 1.
        dropped.reset();
        doAction(*tab, QAccessibleActionInterface::pressAction());
        EXPECT_EQ(tabs->currentIndex(), 1);
    });
    sheet.Execute();
    EXPECT_TRUE(ran);
}

// Runs each test above once per way of dropping input. The names give readable suffixes, and the
// empty name is reached only for a value outside the enum.
INSTANTIATE_TEST_SUITE_P(Dropping, RefusedReaderActions,
                         ::testing::Values(Dropping::windowRefuses, Dropping::pumpHolds, Dropping::modalDialogShows,
                                           Dropping::messageBoxShows),
                         [](const ::testing::TestParamInfo<Dropping>& info) {
                             switch (info.param) {
                             case Dropping::windowRefuses: return "WindowRefuses";
                             case Dropping::pumpHolds: return "PumpHolds";
                             case Dropping::modalDialogShows: return "ModalDialogShows";
                             case Dropping::messageBoxShows: return "MessageBoxShows";
                             }
                             return "";
                         });

} // namespace
