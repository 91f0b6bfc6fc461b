// The window around the chart: the database handle, the symbol list, closing
// and painting while a symbol switch holds the window disabled, and resizing.

#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/paintchecks.h"

#include "database/historicaldatabase.h"
#include "platform/base/keystate.h"
#include "platform/base/wintypes.h"
#include "platform/base/dialogregistry.h"
#include "platform/ui/listbox.h"
#include "platform/ui/propertysheet.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>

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

// Where every control and label of the chart's layout lies, by id.
std::map<int, QRect> layoutGeometries(xyPlotWin& chart)
{
    std::map<int, QRect> geometries;
    for (const platform::ControlResource& c : platform::findDialogResource(chartDialogId)->controls)
        geometries[c.id] = chart.layoutControl(c.id)->geometry();
    return geometries;
}

// Every control and label stands at twice its set-up place and size.
void expectScaledTwice(xyPlotWin& chart, const std::map<int, QRect>& setUp)
{
    for (const auto& [id, now] : layoutGeometries(chart)) {
        const QRect& was = setUp.at(id);
        EXPECT_NEAR(now.x(), 2 * was.x(), 1) << id;
        EXPECT_NEAR(now.y(), 2 * was.y(), 1) << id;
        EXPECT_NEAR(now.width(), 2 * was.width(), 1) << id;
        EXPECT_NEAR(now.height(), 2 * was.height(), 1) << id;
    }
}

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
    EXPECT_TRUE(chart->seriesX->empty());
    EXPECT_TRUE(chart->xToBar.empty());
    EXPECT_TRUE(chart->barDates.empty());
    // The next symbol is plotted into the same window.
    plotPrices(*chart, display, data, 10, 59);
    EXPECT_EQ(chart->seriesX->size(), 60u);
}

TEST_F(ChartWindow, ResizingScalesEveryControlAndLabelAndWritesSizeFile)
{
    chart->ShowWindow(SW_SHOW);
    QWidget* widget = chart->GetHandle();
    const std::map<int, QRect> before = layoutGeometries(*chart);
    widget->resize(widget->width() * 2, widget->height() * 2);
    expectScaledTwice(*chart, before);
    const QImage image = chart->renderImage();
    saveRenderedPng(image, "resized_twice.png");

    std::ifstream size(dir.file("size.txt"));
    std::string line;
    int lines = 0;
    while (std::getline(size, line))
        ++lines;
    EXPECT_EQ(lines, 1 + static_cast<int>(before.size()));
    EXPECT_NE(readBytes(dir.file("size.txt")).find("\r\n"), std::string::npos);
}

TEST_F(ChartWindow, SizeFileHoldsTheWindowThenEachControlEdgeByEdge)
{
    chart->ShowWindow(SW_SHOW);
    QWidget* widget = chart->GetHandle();
    // Above and left of the screen's origin, so the window's edges have signs.
    widget->move(-37, -1205);
    widget->resize(widget->width() + 9, widget->height() + 5);
    const auto line = [](const TRect& r) {
        return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.right) + ' ' +
               std::to_string(r.bottom) + "\r\n";
    };
    const TRect window = chart->GetWindowRect();
    ASSERT_LT(window.top, 0);
    std::string expected = line(window);
    const std::map<int, QRect> controls = layoutGeometries(*chart);
    const std::string text = readBytes(dir.file("size.txt"));
    ASSERT_EQ(text.substr(0, expected.size()), expected);
    // Each control's line is its place in the window now.
    size_t lines = 0;
    for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 1 + controls.size());
    for (const auto& [id, place] : controls) {
        const TRect r(place.left(), place.top(), place.left() + place.width(), place.top() + place.height());
        EXPECT_NE(text.find("\r\n" + line(r)), std::string::npos) << id;
    }
}

TEST_F(ChartWindow, EveryShownChartLeavesItsSizeFileWhateverBecameOfTheFileSince)
{
    chart->ShowWindow(SW_SHOW);
    const std::string written = readBytes(dir.file("size.txt"));
    ASSERT_FALSE(written.empty());
    const std::map<std::string, std::function<void()>> changes{
        {"removed", [&] { std::remove(dir.file("size.txt").c_str()); }},
        {"rewritten", [&] { std::ofstream(dir.file("size.txt"), std::ios::binary) << "0 0 1 1\r\n"; }},
    };
    for (const auto& [change, apply] : changes) {
        apply();
        auto next = makeChart();
        next->ShowWindow(SW_SHOW);
        EXPECT_EQ(readBytes(dir.file("size.txt")), written) << change;
    }
}

TEST_F(ChartWindow, ResizingWithTheConfigurationSheetOpenGivesEachControlItsOwnPlace)
{
    kestrova::test::UiHarness harness;
    chart->ShowWindow(SW_SHOW);
    const std::map<int, QRect> setUp = layoutGeometries(*chart);
    QWidget* widget = chart->GetHandle();
    bool resizedWhileOpen = false;
    harness.scriptPropertySheet([&](TPropertySheet& sheet) {
        resizedWhileOpen = true;
        widget->resize(widget->width() * 2, widget->height() * 2);
        expectScaledTwice(*chart, setUp);
        EXPECT_TRUE(kestrova::test::click(sheet, IDCANCEL));
    });
    ASSERT_TRUE(kestrova::test::click(*chart, chartConfigureButtonId));
    ASSERT_TRUE(resizedWhileOpen);
    widget->resize(widget->width() / 2, widget->height() / 2);
    EXPECT_EQ(layoutGeometries(*chart), setUp);
    // Another chart resized later is not thrown off either.
    auto other = makeChart();
    other->ShowWindow(SW_SHOW);
    QWidget* otherWidget = other->GetHandle();
    otherWidget->resize(otherWidget->width() * 2, otherWidget->height() * 2);
    expectScaledTwice(*other, layoutGeometries(*chart));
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

TEST_F(ChartWindow, OpensBesideItsOwnerAndASecondOneNotOnTheFirst)
{
    TWindow owner(nullptr, "owner");
    owner.Attr.W = 300;
    owner.Attr.H = 200;
    ASSERT_TRUE(owner.Create());
    owner.GetHandle()->move(20, 20);
    const QRect ownerFrame = owner.GetHandle()->frameGeometry();
    const QRect screen = owner.GetHandle()->screen()->availableGeometry();
    std::vector<QRect> frames;
    for (int n = 0; n < 2; ++n) {
        auto* chartOfOwner = new testPlotWin(&owner); // the owner deletes it
        chartOfOwner->createWindow({});
        frames.push_back(chartOfOwner->GetHandle()->frameGeometry());
        EXPECT_NE(frames.back().topLeft(), ownerFrame.topLeft()) << n;
        EXPECT_TRUE(screen.contains(frames.back().topLeft())) << n;
    }
    EXPECT_NE(frames[1].topLeft(), frames[0].topLeft());
    // Neither covers the owner's bottom edge, where its buttons lie.
    for (const QRect& frame : frames)
        EXPECT_LE(frame.intersected(ownerFrame).bottom(), ownerFrame.bottom() - ownerFrame.height() / 4 + 1);
}

// The controls stretch with the chart but their captions do not: the chart
// shrinks as far as the caption of every control it shows still fits, well
// below the size it opens at, so that on a small screen the main window
// stays in sight.
TEST_F(ChartWindow, ShrinksAsFarAsItsCaptionsFit)
{
    const PlotData data = weekdayData(60, 13);
    closingPrices display;
    plotPrices(*chart, display, data, 0, 59); // the overlay and annotation controls show
    chart->ShowWindow(SW_SHOW);
    QWidget* widget = chart->GetHandle();
    const QSize setUp = widget->size();
    widget->resize(100, 100);
    const QSize smallest = widget->size();
    // As far as the captions, the quote edits' digits and the readout rows
    // below the band readout box allow.
    EXPECT_LT(smallest.width(), setUp.width() * 92 / 100);
    EXPECT_LT(smallest.height(), setUp.height() * 95 / 100);
    int captions = 0;
    for (const QWidget* control : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString text;
        int mark = 0;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            text = button->text();
            if (qobject_cast<const QCheckBox*>(control))
                mark = control->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        }
        if (text.isEmpty() || control->isHidden())
            continue;
        ++captions;
        const QFontMetrics metrics = control->fontMetrics();
        EXPECT_GE(control->width(), metrics.horizontalAdvance(text) + mark) << text.toStdString();
        EXPECT_GE(control->height(), metrics.height()) << text.toStdString();
    }
    EXPECT_GE(captions, 13);
    // Below the smallest size it goes no further.
    widget->resize(smallest.width() - 1, smallest.height() - 1);
    EXPECT_EQ(widget->size(), smallest);
}
