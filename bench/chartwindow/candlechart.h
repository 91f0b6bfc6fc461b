#pragma once
// The benchmarked chart and its floor: a candlestick chart of a weekday
// history with Bollinger bands and a grid over the prices and the relative
// strength index over them, and what a plain QPainter program draws for the
// same chart (candles, band lines, indicator line), laid out once before it
// draws.

#include "tests/chartwindow/chartfixture.h"

#include <vector>

#include <QImage>
#include <QLine>
#include <QPolygon>
#include <QRect>
#include <QSize>

namespace benchchart {

// The history's seed, the same for the chart and its floor.
inline constexpr unsigned kSeed = 5;

// Plots the candle chart of every bar of `data` on a created window.
void plotCandleChart(xyPlotWin& chart, const charttest::PlotData& data);

// What the plain program draws, in device pixels of the chart's price pane.
struct FloorPicture {
    QSize size;
    QRect pane;
    std::vector<QLine> wicks;
    std::vector<QRect> risingBodies, fallingBodies;
    std::vector<QPolygon> bandLines;
    QPolygon rsiLine;
};

// Works out the bands and the RSI of `data` and lays the picture out in
// `pane` of an image of `size`.
FloorPicture floorPicture(const charttest::PlotData& data, QSize size, QRect pane);
QImage paintFloor(const FloorPicture& picture);

} // namespace benchchart
