// What a screen reader's actions do to a chart during its symbol switch and
// under its "Plot Configuration" sheet, through Qt's accessibility bridge as a
// screen reader calls it, on a private X display with the screen-reader bus
// running: each action is dropped and the chart's controls, and the parts of
// them that are no widgets, read as not enabled while the chart refuses input
// or the sheet blocks it, the reader is told when the controls become enabled
// again, and then the same actions work. Also what a reader hears the sheet's
// lists called.

#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/screenreader/readerbus.h"

#include "platform/base/uiservices.h"
#include "platform/ui/controlcaption.h"
#include "platform/ui/propertysheet.h"
#include "tests/support/accessibletree.h"
#include "tests/support/boundedwait.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace charttest;

namespace {

const std::vector<std::string> portfolio{"ALPHA", "CORAL", "GLINT"};
enum : int { startDateId = 120, showId = 121, raffId = 122, selectId = 123, lagId = 127, incrementId = 128 };

// The disabled-state changes a reader was told of, by object.
std::vector<QObject*>* toldOf = nullptr;

void hear(QAccessibleEvent* event)
{
    if (toldOf && event->type() == QAccessible::StateChanged &&
        static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().disabled)
        toldOf->push_back(event->object());
}

class RefusedChartReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(readertest::bridgeStarted()) << "Qt's accessibility bridge did not start: no screen-reader bus";
        ASSERT_TRUE(reader.connected()) << "no connection to the screen-reader bus";
        chart = new testPlotWin(&owner); // the owner deletes it
        chart->setCreateHidden(true);
        chart->createWindow({});
        chart->setSymbolList(&currentSymbol, portfolio);
        plotSymbol(*chart, display, history, currentSymbol);
        chart->GetHandle()->show();
        QAccessible::installUpdateHandler(hear);
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        toldOf = nullptr;
    }

    QWidget* control(int id) { return kestrova::test::controlWidget(*chart, id); }
    bool checked(int id) { return static_cast<QAbstractButton*>(control(id))->isChecked(); }
    int startDate() { return static_cast<QAbstractSlider*>(control(startDateId))->value(); }
    QString increment() { return static_cast<QLineEdit*>(control(incrementId))->text(); }

    kestrova::test::TempDir dir;
    kestrova::test::UiHarness harness;
    readertest::ReaderConnection reader;
    TWindow owner;
    std::string currentSymbol = "ALPHA";
    candleSticks display;
    PlotData history = weekdayData(60, 5);
    testPlotWin* chart = nullptr;
};

struct ReaderAction {
    const char* name;
    int control;
    const char* action; // the bridge's name of it
};

// Press on "Show", Toggle on "Lag" and "Raff Channel", Increase on "Start Date".
const ReaderAction actions[] = {
    {"press Show", showId, "Press"},
    {"toggle Lag", lagId, "Toggle"},
    {"toggle Raff Channel", raffId, "Toggle"},
    {"increase Start Date", startDateId, "Increase"},
};

TEST_F(RefusedChartReader, ActionsDuringASwitchAreDroppedAndWorkAfterIt)
{
    // What a reader learnt of the chart before the switch.
    std::vector<int> indexes;
    for (const ReaderAction& a : actions) {
        indexes.push_back(reader.actionIndex(control(a.control), a.action));
        ASSERT_GE(indexes.back(), 0) << a.name;
        EXPECT_TRUE(reader.readsEnabled(control(a.control))) << a.name;
    }
    const bool lag = checked(lagId), raff = checked(raffId);
    const int start = startDate();

    std::vector<QObject*> heard;
    toldOf = &heard;
    bool switched = false;
    owner.onNotify(symbolSwitchNotification, 0, [&](const TNotification&) {
        switched = true;
        const QString incrementBefore = increment();
        for (size_t i = 0; i < std::size(actions); ++i) {
            SCOPED_TRACE(actions[i].name);
            EXPECT_FALSE(reader.readsEnabled(control(actions[i].control)));
            reader.call(control(actions[i].control), "Action", "DoAction", {indexes[i]});
            EXPECT_FALSE(static_cast<QAbstractButton*>(control(showId))->isDown());
        }
        reader.call(control(incrementId), "EditableText", "SetTextContents", {QStringLiteral("0.00")});
        reader.call(control(selectId), "Table", "AddRowSelection", {2});
        EXPECT_EQ(checked(lagId), lag);
        EXPECT_EQ(checked(raffId), raff);
        EXPECT_EQ(startDate(), start);
        EXPECT_EQ(increment(), incrementBefore);
        EXPECT_EQ(currentSymbol, "CORAL"); // the list's pick, not the reader's
        plotSymbol(*chart, display, history, currentSymbol);
    });
    ASSERT_TRUE(kestrova::test::pickItem(*chart, selectId, 1));
    ASSERT_TRUE(switched);
    EXPECT_EQ(chart->symbol, "CORAL");
    for (int id : {showId, lagId, raffId, startDateId, incrementId})
        EXPECT_EQ(std::count(heard.begin(), heard.end(), control(id)), 2) << id << ": told once each way";

    for (size_t i = 0; i < std::size(actions); ++i) {
        SCOPED_TRACE(actions[i].name);
        EXPECT_TRUE(reader.readsEnabled(control(actions[i].control)));
        reader.call(control(actions[i].control), "Action", "DoAction", {indexes[i]});
    }
    EXPECT_NE(checked(lagId), lag);
    EXPECT_NE(checked(raffId), raff);
    EXPECT_GT(startDate(), start);
    reader.call(control(incrementId), "EditableText", "SetTextContents", {QStringLiteral("0.50")});
    EXPECT_EQ(increment(), QStringLiteral("0.50"));
}

// Every part a reader reaches in the chart during the switch, and an item of
// the menu of the chart's edit, opened before it, through the bridge.
TEST_F(RefusedChartReader, NoPartOfTheChartTakesAnythingDuringASwitch)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(chart->GetHandle());
    EXPECT_FALSE(kestrova::test::reachFrom(window).takingInput.empty());
    QApplication::clipboard()->setText(QStringLiteral("0.00"));
    // The window manager's activation of the chart would close a menu opened before it.
    chart->GetHandle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart->GetHandle()));
    // The keyboard may still move while the window manager finishes with the
    // chart; when it leaves the chart and reaches none of the program's
    // windows within Qt's short grace (a tenth of a second, soon over on a
    // busy machine), Qt takes the program as left and closes its menus, and
    // the bridge then knows none of the menu's items. The menu is asked of
    // once it has the keyboard; one closed before is opened again.
    QPointer<QMenu> menu;
    ASSERT_TRUE(kestrova::test::eventually([&] {
        if (!menu || !menu->isVisible()) {
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(2, 2),
                                         control(incrementId)->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(control(incrementId), &rightClick);
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        }
        QApplication::processEvents();
        return menu && menu->isVisible() && QGuiApplication::focusWindow() == menu->windowHandle();
    })) << "the edit's menu did not open with the keyboard";
    // A menu's children are its items in order.
    int pasteIndex = -1;
    for (int i = 0; i < menu->actions().size() && pasteIndex < 0; ++i)
        if (menu->actions().at(i)->text().startsWith(QLineEdit::tr("&Paste")))
            pasteIndex = i;
    ASSERT_GE(pasteIndex, 0) << "the edit's menu has no Paste";
    const QString paste = reader.childPath(menu, pasteIndex);
    ASSERT_FALSE(paste.isEmpty()) << "the bridge gives no Paste item";
    const int press = reader.actionIndex(paste, "Press");
    ASSERT_GE(press, 0);
    EXPECT_TRUE(reader.readsEnabled(paste));

    bool switched = false;
    owner.onNotify(symbolSwitchNotification, 0, [&](const TNotification&) {
        switched = true;
        const kestrova::test::ReaderReach reach = kestrova::test::reachFrom(window);
        EXPECT_EQ(reach.takingInput, std::vector<std::string>());
        EXPECT_EQ(reach.partRoles.count(QAccessible::ListItem), 1u) << "no list item reached";
        const QString incrementBefore = increment();
        EXPECT_FALSE(reader.readsEnabled(paste));
        reader.call(paste, "Action", "DoAction", {press});
        QApplication::processEvents();
        EXPECT_EQ(increment(), incrementBefore);
        plotSymbol(*chart, display, history, currentSymbol);
    });
    ASSERT_TRUE(kestrova::test::pickItem(*chart, selectId, 1));
    ASSERT_TRUE(switched);
    ASSERT_TRUE(menu && menu->isVisible()) << "the menu closed";
    const QString incrementAfter = increment();
    EXPECT_TRUE(reader.readsEnabled(paste));
    reader.call(paste, "Action", "DoAction", {press});
    EXPECT_TRUE(kestrova::test::eventually(
        [&] {
            QApplication::processEvents();
            return increment() != incrementAfter;
        },
        std::chrono::seconds(60)))
        << "Paste did nothing once the chart took input again";
    if (menu)
        menu->close();
}

// A reader that asks during a pump (as the main window's controls are asked
// during Plot) hears the control is not enabled, and is told when no pump
// holds input any more.
TEST_F(RefusedChartReader, AControlReadDuringAPumpIsToldEnabledOnceThePumpsEnd)
{
    std::vector<QObject*> heard;
    toldOf = &heard;
    {
        const platform::InputHold pump(platform::InputHold::Takers::answeringWindows);
        EXPECT_FALSE(reader.readsEnabled(control(lagId)));
    }
    EXPECT_TRUE(kestrova::test::eventually(
        [&] {
            QApplication::processEvents();
            return !heard.empty();
        },
        std::chrono::seconds(60)));
    EXPECT_EQ(heard, std::vector<QObject*>{control(lagId)});
    EXPECT_TRUE(reader.readsEnabled(control(lagId)));
}

// The sheet shows over the chart as its run shows it: application modal.
void showOver(TPropertySheet& sheet)
{
    sheet.GetHandle()->show();
    ASSERT_EQ(QApplication::activeModalWidget(), sheet.GetHandle());
}

TEST_F(RefusedChartReader, UnderItsPlotConfigurationSheetActionsAreDroppedAndWorkAfterIt)
{
    const int toggleLag = reader.actionIndex(control(lagId), "Toggle");
    ASSERT_GE(toggleLag, 0);
    const QString glint = reader.childPath(control(selectId), 2);
    ASSERT_FALSE(glint.isEmpty()) << "the bridge gives no item of the Select list";
    const int toggleGlint = reader.actionIndex(glint, "Toggle");
    ASSERT_GE(toggleGlint, 0);
    EXPECT_TRUE(reader.readsEnabled(control(lagId)));
    EXPECT_TRUE(reader.readsEnabled(glint));
    const bool lag = checked(lagId);

    std::vector<QObject*> heard;
    toldOf = &heard;
    bool ran = false;
    harness.scriptPropertySheet([&](TPropertySheet& sheet) {
        ran = true;
        showOver(sheet);
        EXPECT_FALSE(reader.readsEnabled(control(lagId)));
        EXPECT_FALSE(reader.readsEnabled(glint));
        EXPECT_EQ(reader.actionIndex(control(lagId), "Toggle"), -1);
        reader.call(control(lagId), "Action", "DoAction", {toggleLag});
        reader.call(glint, "Action", "DoAction", {toggleGlint});
        reader.call(control(selectId), "Table", "AddRowSelection", {2});
        QApplication::processEvents();
        EXPECT_EQ(checked(lagId), lag);
        EXPECT_EQ(chart->symbol, "ALPHA");
        EXPECT_EQ(currentSymbol, "ALPHA");
        EXPECT_TRUE(kestrova::test::click(sheet, IDCANCEL));
    });
    chart->configurePlot();
    ASSERT_TRUE(ran);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), control(lagId)), 2) << "told once each way";
    EXPECT_TRUE(reader.readsEnabled(control(lagId)));
    EXPECT_TRUE(reader.readsEnabled(glint));
    reader.call(control(lagId), "Action", "DoAction", {toggleLag});
    EXPECT_NE(checked(lagId), lag);
}

// Each list of the sheet's pages and the caption shown beside it.
struct ListCaption {
    int page;
    int list;
    int caption;
};
const ListCaption listCaptions[] = {
    {0, 109, 101}, {0, 105, 104}, {0, 103, 106}, {0, 113, 110},                // Lines and Backgrounds
    {1, 115, 111}, {1, 118, 114}, {1, 104, 106}, {1, 116, 102}, {1, 123, 122}, {1, 117, 101}, // Markers
    {2, 102, 108}, {2, 101, 109},                                              // Fonts
};

TEST_F(RefusedChartReader, EachListOfThePlotConfigurationSheetIsHeardByTheCaptionShownBesideIt)
{
    bool ran = false;
    harness.scriptPropertySheet([&](TPropertySheet& sheet) {
        ran = true;
        showOver(sheet);
        for (const ListCaption& c : listCaptions) {
            SCOPED_TRACE(c.list);
            sheet.SelectPage(c.page);
            TWindow& page = *sheet.GetPage(c.page);
            auto* caption = qobject_cast<QLabel*>(kestrova::test::controlWidget(page, c.caption));
            ASSERT_NE(caption, nullptr);
            ASSERT_TRUE(caption->isVisible());
            EXPECT_EQ(reader.spokenName(kestrova::test::controlWidget(page, c.list)),
                      platform::nameFromCaption(caption->text()));
        }
        EXPECT_TRUE(kestrova::test::click(sheet, IDCANCEL));
    });
    chart->configurePlot();
    EXPECT_TRUE(ran);
}

} // namespace
