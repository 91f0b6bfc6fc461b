/*
 * Draws the benchmarked candle chart through the chart fixture, and builds the same picture by
 * hand for a plain QPainter program. floorPicture does all of the arithmetic (bands, RSI, pixel
 * mapping) ahead of time, so paintFloor only draws and its timing holds no calculation.
 */
#include "bench/chartwindow/candlechart.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPen>

namespace benchchart {

namespace {

constexpr int kBandCount = 2;
constexpr double kBandWidth = 2.0;
constexpr int kBandPeriod = 20;
constexpr int kRsiPeriod = 14;

} // namespace

void plotCandleChart(xyPlotWin& chart, const charttest::PlotData& data)
{
    const int bars = static_cast<int>(data.history.close.size());
    {
        // The display's own copy of the prices goes once the chart has them, as the indicator's does.
        candleSticks display;
        charttest::plotPrices(chart, display, data, 0, bars - 1, charttest::BandKind::Bollinger, kBandCount,
                              kBandWidth, true);
    }
    charttest::plotRsi(chart, data);
}

// Candles are a wick line from low to high and a body, hollow when rising.
FloorPicture floorPicture(const charttest::PlotData& data, QSize size, QRect pane)
{
    const Ticker& t = data.history;
    const int n = static_cast<int>(t.close.size());
    // Bollinger bands: the moving average and kBandCount lines each side up to kBandWidth deviations.
    std::vector<std::vector<double>> bands(2 * kBandCount + 1, std::vector<double>(n, 0.0));
    // The price range starts from the extreme lows and highs and is then widened by every band
    // value, so the bands fit in the pane.
    double low = *std::min_element(t.low.begin(), t.low.end()), high = *std::max_element(t.high.begin(), t.high.end());
    // The first band value is at bar 19; earlier entries stay 0, and the band lines start at the
    // same bar.
    for (int i = kBandPeriod - 1; i < n; ++i) {
        double sum = 0, squares = 0;
        for (int j = i - kBandPeriod + 1; j <= i; ++j) {
            sum += t.close[j];
            squares += t.close[j] * t.close[j];
        }
        const double mean = sum / kBandPeriod;
        // Variance is taken as the mean of the squares less the squared mean, clamped at 0 because
        // rounding can push it just below zero on flat closes, and sqrt of that would be NaN.
        const double deviation = std::sqrt(std::max(squares / kBandPeriod - mean * mean, 0.0));
        for (int k = -kBandCount; k <= kBandCount; ++k) {
            // With 2 bands and width 2.0, k from -2 to 2 gives offsets of -2, -1, 0, 1 and 2
            // deviations; k of 0 is the mean itself.
            const double v = mean + k * kBandWidth / kBandCount * deviation;
            bands[k + kBandCount][i] = v;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    FloorPicture picture{size, pane, {}, {}, {}, {}, {}};
    // The product is widened to 64 bits before dividing: 100,000 bars times a wide pane can pass
    // the int range.
    const auto x = [&](int bar) { return pane.left() + static_cast<int>(static_cast<long long>(bar) * pane.width() / n); };
    const auto y = [&](double price) {
        return pane.bottom() - static_cast<int>((price - low) / (high - low) * (pane.height() - 1));
    };
    // A 1000-pixel pane gives half 2, so each body is 4 pixels wide; narrow panes still get 2.
    const int half = std::max(pane.width() / 400, 1);
    picture.wicks.reserve(n);
    for (int i = 0; i < n; ++i) {
        picture.wicks.emplace_back(x(i), y(t.high[i]), x(i), y(t.low[i]));
        const int top = y(std::max(t.open[i], t.close[i])), bottom = y(std::min(t.open[i], t.close[i]));
        // The height is at least 1, so a bar whose open equals its close still shows a body.
        const QRect body(x(i) - half, top, 2 * half, std::max(bottom - top, 1));
        (t.close[i] > t.open[i] ? picture.risingBodies : picture.fallingBodies).push_back(body);
    }
    for (const std::vector<double>& band : bands) {
        QPolygon line;
        line.reserve(n - kBandPeriod + 1);
        for (int i = kBandPeriod - 1; i < n; ++i)
            line << QPoint(x(i), y(band[i]));
        picture.bandLines.push_back(line);
    }
    // Wilder's RSI on a 0..100 scale over the pane.
    double gain = 0, loss = 0;
    picture.rsiLine.reserve(n);
    for (int i = 1; i < n; ++i) {
        const double change = t.close[i] - t.close[i - 1];
        // For the first 14 changes the weight 1/i keeps a plain running mean, and after that it is
        // Wilder's fixed 1/14.
        const double weight = i <= kRsiPeriod ? 1.0 / i : 1.0 / kRsiPeriod;
        gain += (std::max(change, 0.0) - gain) * weight;
        loss += (std::max(-change, 0.0) - loss) * weight;
        // With no losses yet, the RSI is 100.
        const double rsi = loss == 0 ? 100.0 : 100.0 - 100.0 / (1.0 + gain / loss);
        picture.rsiLine << QPoint(x(i), pane.bottom() - static_cast<int>(rsi / 100.0 * (pane.height() - 1)));
    }
    return picture;
}

QImage paintFloor(const FloorPicture& picture)
{
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(picture.pane);
    // Pen width 0 is Qt's cosmetic one-pixel pen.
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLines(picture.wicks.data(), static_cast<int>(picture.wicks.size()));
    for (const QRect& body : picture.fallingBodies)
        painter.fillRect(body, Qt::black);
    // The wicks are drawn before the bodies so the bodies cover them. Rising bodies get a white
    // fill with a black outline, while falling ones are filled solid black.
    painter.setBrush(Qt::white);
    painter.drawRects(picture.risingBodies.data(), static_cast<int>(picture.risingBodies.size()));
    painter.setPen(QPen(Qt::red, 0));
    for (const QPolygon& line : picture.bandLines)
        painter.drawPolyline(line);
    painter.setPen(QPen(Qt::blue, 0));
    painter.drawPolyline(picture.rsiLine);
    return image;
}

} // namespace benchchart
