// The window around the chart: the database handle, the symbol list, closing
// and painting while a symbol switch holds the window disabled, and resizing.

#include "tests/chartwindow/chartfixture.h"

#include "database/historicaldatabase.h"
#include "platform/base/keystate.h"
#include "platform/base/wintypes.h"
#include "platform/ui/listbox.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"

#include <QImage>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>

using namespace charttest;
using kestrova::test::readBytes;
using kestrova::test::TempDir;

namespace {

class ChartWindow : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<testPlotWin> chart = makeChart();
};

TListBox* symbolListOf(xyPlotWin& chart) { return dynamic_cast<TListBox*>(chart.ChildWithId(123)); }

} // namespace

TEST_F(ChartWindow, NeverUsesADatabaseTheMainDialogReplaced)
{
    auto database = std::make_shared<HistoricalDataBase>("sample.nxt");
    chart->createWindow(database);
    EXPECT_EQ(chart->lockDatabase(), database);
    database = std::make_shared<HistoricalDataBase>("other.nxt"); // Open or New replaced it
    EXPECT_EQ(chart->lockDatabase(), nullptr);
}

TEST_F(ChartWindow, SymbolListSelectsTheCurrentSymbolInAnyLetterCase)
{
    std::string current = "ibm";
    chart->setSymbolList(&current, {"AAPL", "IBM", "MSFT"});
    TListBox* list = symbolListOf(*chart);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetSelIndex(), 1);

    auto other = makeChart();
    std::string missing = "XYZ";
    other->setSymbolList(&missing, {"AAPL"});
    EXPECT_EQ(symbolListOf(*other)->GetSelIndex(), -1);
}

TEST_F(ChartWindow, PaintingLeavesADisabledChartDisabledAndItRefusesToClose)
{
    const PlotData data = weekdayData(60, 31);
    candleSticks display;
    plotPrices(*chart, display, data, 0, 59);
    EXPECT_TRUE(chart->CanClose());
    chart->EnableWindow(false); // a symbol switch is being plotted
    chart->renderImage();
    EXPECT_FALSE(chart->IsWindowEnabled());
    EXPECT_FALSE(chart->CanClose());
    kestrova::test::closeBox(*chart);
    EXPECT_TRUE(chart->IsWindow());
    chart->enablePlot();
    EXPECT_TRUE(chart->IsWindowEnabled());
}

TEST_F(ChartWindow, EnterHeldDownKeepsTheChartOpen)
{
    platform::setKeyDown(VK_RETURN, true);
    EXPECT_FALSE(chart->CanClose());
    platform::setKeyDown(VK_RETURN, false);
    EXPECT_TRUE(chart->CanClose());
}

TEST_F(ChartWindow, ClearPlotDropsReferenceLinesAndBarMaps)
{
    const PlotData data = weekdayData(60, 32, true);
    equivolume display;
    plotPrices(*chart, display, data, 0, 59);
    plotRsi(*chart, data);
    ASSERT_FALSE(chart->horizontalLines.empty());
    chart->clearPlot();
    EXPECT_TRUE(chart->horizontalLines.empty());
    EXPECT_TRUE(chart->seriesX.empty());
    EXPECT_TRUE(chart->xToBar.empty());
    EXPECT_TRUE(chart->barDates.empty());
    // The next symbol is plotted into the same window.
    plotPrices(*chart, display, data, 10, 59);
    EXPECT_EQ(chart->seriesX.size(), 60u);
}

TEST_F(ChartWindow, ResizingScalesTheControlsAndWritesSizeFile)
{
    chart->ShowWindow(SW_SHOW);
    QWidget* widget = chart->GetHandle();
    TWindow* commit = chart->ChildWithId(114);
    TWindow* select = chart->ChildWithId(123);
    const QRect commitBefore = commit->GetHandle()->geometry();
    const QRect selectBefore = select->GetHandle()->geometry();
    const QRect drawAreaBefore = chart->layoutControl(101)->geometry();
    widget->resize(widget->width() * 2, widget->height() * 2);
    const QRect selectAfter = select->GetHandle()->geometry();
    EXPECT_NEAR(selectAfter.x(), 2 * selectBefore.x(), 1);
    EXPECT_NEAR(selectAfter.y(), 2 * selectBefore.y(), 1);
    EXPECT_NEAR(selectAfter.width(), 2 * selectBefore.width(), 1);
    EXPECT_NEAR(commit->GetHandle()->geometry().height(), 2 * commitBefore.height(), 1);
    // A static without a control object keeps its place and size.
    EXPECT_EQ(chart->layoutControl(101)->geometry(), drawAreaBefore);

    std::ifstream size(dir.file("size.txt"));
    std::string line;
    int lines = 0;
    while (std::getline(size, line))
        ++lines;
    EXPECT_EQ(lines, 1 + static_cast<int>(chart->children().size()));
    EXPECT_NE(readBytes(dir.file("size.txt")).find("\r\n"), std::string::npos);
}

TEST_F(ChartWindow, DrawingScalesWithTheWindow)
{
    const PlotData data = weekdayData(60, 33);
    closingPrices display;
    plotPrices(*chart, display, data, 0, 59);
    const QImage small = chart->renderImage();
    chart->ShowWindow(SW_SHOW);
    QWidget* widget = chart->GetHandle();
    widget->resize(widget->width() * 2, widget->height() * 2);
    const QImage large = chart->renderImage();
    ASSERT_EQ(large.width(), 2 * small.width());
    // The price axis line moves with the window: black at twice its set-up x.
    const int axisX = chart->pricePaneRect.left;
    const int y = chart->pricePaneRect.top + chart->pricePaneRect.Height() / 2;
    EXPECT_EQ(small.pixel(axisX, y), qRgb(0, 0, 0));
    EXPECT_EQ(large.pixel(2 * axisX, 2 * y), qRgb(0, 0, 0));
    // Hit testing maps the price pane as it is painted now: the axis minimum
    // at the pane's bottom left, twice as far from the origin.
    TPoint bottomLeft(0, 0);
    chart->priceHitDC.LPtoDP(&bottomLeft);
    EXPECT_NEAR(bottomLeft.x, 2 * chart->pricePaneRect.left, 2);
    EXPECT_NEAR(bottomLeft.y, 2 * chart->pricePaneRect.bottom, 2);
}

TEST_F(ChartWindow, OpensBesideItsOwnerOnTheSameScreen)
{
    TWindow owner(nullptr, "owner");
    owner.Attr.W = 300;
    owner.Attr.H = 200;
    ASSERT_TRUE(owner.Create());
    owner.GetHandle()->move(20, 20);
    auto* beside = new testPlotWin(&owner); // the owner deletes it
    beside->createWindow({});
    const QRect ownerFrame = owner.GetHandle()->frameGeometry();
    const QRect chartFrame = beside->GetHandle()->frameGeometry();
    EXPECT_NE(chartFrame.topLeft(), ownerFrame.topLeft());
    const QRect screen = owner.GetHandle()->screen()->availableGeometry();
    // Beside the owner where the screen has room, else cascaded from it.
    if (ownerFrame.right() + chartFrame.width() < screen.right())
        EXPECT_EQ(chartFrame.left(), ownerFrame.right() + 1);
    else
        EXPECT_GT(chartFrame.top(), ownerFrame.top());
    EXPECT_TRUE(screen.contains(chartFrame.topLeft()));
}

TEST_F(ChartWindow, CannotShrinkBelowItsSetUpSize)
{
    chart->ShowWindow(SW_SHOW);
    QWidget* widget = chart->GetHandle();
    const QSize setUp = widget->size();
    widget->resize(200, 150);
    EXPECT_EQ(widget->size(), setUp);
}
