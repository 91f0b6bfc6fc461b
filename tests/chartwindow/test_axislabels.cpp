// The value axes' labels stand centred on the lines they name however tall
// the chart gets: at its set-up size, maximised on a 1280x1024 screen and in
// a tall window, the price labels on the price pane's grid lines and the
// RSI's labels (its 70 among them) on their ticks, within a pixel. The chart
// is drawn in set-up units stretched onto the window; the texts keep their
// size. Rendered to rendered_charts/axislabels_*.png.

#include "chartelements/axis.h"
#include "chartelements/plotconfignames.h"
#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/paintchecks.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace charttest;

namespace {

struct DrawnLabel {
    std::string text;
    double middle; // device y of the label's middle
    int tickY;     // device y of the tick drawn just before it
};

// The labels of an axis as the paint drew them, each with its tick: the
// axis draws its ticks and labels in turn.
std::vector<DrawnLabel> drawnLabels(const std::vector<GdiRecord>& records, const axis& drawn)
{
    std::vector<DrawnLabel> found;
    const std::vector<std::string>& labels = drawn.tickLabels();
    for (size_t i = 1; i < records.size() && found.size() < labels.size(); ++i) {
        const GdiRecord& r = records[i];
        const GdiRecord& before = records[i - 1];
        if (r.shape.kind != GdiShape::Text || r.shape.text != labels[found.size()] ||
            before.shape.kind != GdiShape::Line || before.shape.device[0].y != before.shape.device[1].y)
            continue;
        const int height = drawnTextMetrics(r).height(); // drawn bottom-aligned
        found.push_back({r.shape.text, r.shape.device[0].y - height / 2.0, before.shape.device[0].y});
    }
    return found;
}

// The device y of each horizontal line drawn in the grid's pen.
std::vector<int> gridLineRows(const std::vector<GdiRecord>& records, const TPen& grid)
{
    std::vector<int> rows;
    for (const GdiRecord& r : records)
        if (r.shape.kind == GdiShape::Line && r.state.pen == grid && r.shape.device[0].y == r.shape.device[1].y &&
            r.shape.device[0].x != r.shape.device[1].x)
            rows.push_back(r.shape.device[0].y);
    return rows;
}

struct Height {
    const char* name;
    int width, height; // the client area; 0 keeps the set-up size
};

const Height kHeights[] = {
    {"setup", 0, 0},
    {"maximised", 1280, 1000}, // a 1280x1024 screen less the title bar
    {"tall", 900, 1500},
};

class AxisLabels : public ::testing::TestWithParam<Height> {
protected:
    void SetUp() override
    {
        chart = makeChart();
        plotCandlesBandsAndRsi(*chart, display);
        if (GetParam().width)
            chart->GetHandle()->resize(GetParam().width, GetParam().height);
    }

    candleSticks display;
    std::unique_ptr<testPlotWin> chart;
};

TEST_P(AxisLabels, StandCentredOnTheLinesTheyName)
{
    ASSERT_TRUE(chart->indicatorAxis);
    saveRenderedPng(chart->renderImage(), ("axislabels_" + std::string(GetParam().name) + ".png").c_str());

    TRecordingDC dc(qtTextMeasure());
    chart->paint(dc);
    const std::vector<GdiRecord>& records = dc.records();

    const std::vector<DrawnLabel> prices = drawnLabels(records, *chart->priceAxis);
    ASSERT_EQ(prices.size(), chart->priceAxis->tickLabels().size());
    lineConfig& lines = *chart->lineStyle;
    const TPen gridPen(lines.screenColor(plotconfig::grid), lines.screenWidth(plotconfig::grid),
                       lines.screenStyle(plotconfig::grid));
    const std::vector<int> grid = gridLineRows(records, gridPen);
    // The grid runs through the interior ticks only.
    ASSERT_EQ(grid.size(), prices.size() - 2);
    for (size_t i = 1; i + 1 < prices.size(); ++i) {
        SCOPED_TRACE(prices[i].text);
        EXPECT_LE(std::abs(prices[i].tickY - grid[i - 1]), 1);
        EXPECT_LE(std::abs(prices[i].middle - grid[i - 1]), 1.0);
    }

    const std::vector<DrawnLabel> rsi = drawnLabels(records, *chart->indicatorAxis);
    ASSERT_EQ(rsi.size(), chart->indicatorAxis->tickLabels().size());
    bool seventy = false;
    for (const DrawnLabel& label : rsi) {
        SCOPED_TRACE(label.text);
        EXPECT_LE(std::abs(label.middle - label.tickY), 1.0);
        seventy = seventy || label.text == "70";
    }
    EXPECT_TRUE(seventy);
}

INSTANTIATE_TEST_SUITE_P(Heights, AxisLabels, ::testing::ValuesIn(kHeights),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
