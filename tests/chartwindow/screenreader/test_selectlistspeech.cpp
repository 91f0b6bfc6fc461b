// What a screen reader is told as the user arrows through a chart's "Select:"
// list, each arrow switching the chart's symbol, and tabs into it; beside
// Qt's own list given the same keys in the same run. It runs on a private X
// display (tests/support/underwindowmanager.sh) with the screen-reader bus a
// desktop starts (tests/support/withscreenreaderbus.sh), so Qt's
// accessibility bridge is on, as it is for a user of a screen reader.

#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/screenreader/readerbus.h"

#include "platform/ui/listbox.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

using namespace charttest;

namespace {

const std::vector<std::string> portfolio{"KSTR", "LONGSYMBOL", "ZED", "ALPHA"};

// The focus events a screen reader was told of, as "list" (the list itself)
// or "item N"; events of other objects count as "elsewhere".
std::vector<std::string>* told = nullptr;
QObject* watchedList = nullptr;

void hear(QAccessibleEvent* event)
{
    if (!told || event->type() != QAccessible::Focus)
        return;
    if (event->object() != watchedList)
        told->push_back("elsewhere");
    else
        told->push_back(event->child() < 0 ? "list" : "item " + std::to_string(event->child()));
}

class SelectListSpeech : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(readertest::bridgeStarted()) << "Qt's accessibility bridge did not start: no screen-reader bus";
        QAccessible::installUpdateHandler(hear);

        owner.onNotify(symbolSwitchNotification, 0,
                       [this](const TNotification& n) {
                           plotSymbol(*dynamic_cast<testPlotWin*>(n.sender), display, history, currentSymbol);
                       });
        chart = new testPlotWin(&owner); // the owner deletes it
        chart->setCreateHidden(true);
        chart->createWindow({});
        chart->setSymbolList(&currentSymbol, portfolio);
        plotSymbol(*chart, display, history, currentSymbol);
        ours = kestrova::test::controlWidget(*chart, 123);

        for (const std::string& symbol : portfolio)
            qts.addItem(QString::fromStdString(symbol));
        qts.setCurrentRow(0);
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        told = nullptr;
    }

    // What the list in its window is told of for the keys, after the focus
    // has come to it by Tab.
    std::vector<std::string> heardFrom(QWidget* list, QWidget* window, const std::vector<Qt::Key>& keys)
    {
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        list->clearFocus(); // for the Tab
        std::vector<std::string> heard;
        watchedList = list;
        told = &heard;
        list->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : keys)
            QTest::keyClick(list, key);
        QApplication::processEvents();
        told = nullptr;
        return heard;
    }

    kestrova::test::TempDir dir;
    kestrova::test::UiHarness harness;
    TWindow owner;
    std::string currentSymbol = "KSTR";
    candleSticks display;
    PlotData history = weekdayData(60, 5);
    testPlotWin* chart = nullptr;
    QWidget* ours = nullptr;
    QListWidget qts;
};

TEST_F(SelectListSpeech, TabAndEachArrowAreToldAsQtsListTellsThem)
{
    const std::vector<Qt::Key> keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up};
    const std::vector<std::string> fromQt = heardFrom(&qts, &qts, keys);
    ASSERT_EQ(fromQt, (std::vector<std::string>{"list", "item 1", "item 2", "item 1"})); // what the comparison rests on
    EXPECT_EQ(heardFrom(ours, chart->GetHandle(), keys), fromQt);
    EXPECT_EQ(chart->symbol, "LONGSYMBOL"); // each arrow switched the chart
}

} // namespace
