// Renders a synthetic 250-bar chart in each of the five price displays, with
// Bollinger bands, an RSI line in its own pane, the three axes, legends, a
// readout and a cursor label, to PNG files in rendered_charts/ under the
// working directory (the build folder under ctest), and checks that every
// element lands in its pane.

#include "chartelements/axis.h"
#include "chartelements/bands.h"
#include "chartelements/candlesticks.h"
#include "chartelements/candlevol.h"
#include "chartelements/closing.h"
#include "chartelements/equivolume.h"
#include "chartelements/financebars.h"
#include "chartelements/indicator.h"
#include "platform/base/gdicoorddc.h"
#include "platform/ui/gdipainterdc.h"
#include "platform/ui/gdiqtfont.h"
#include "tests/chartelements/guiapplication.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <random>

namespace {

// Number of bars in the synthetic history; the pixel-count checks in the test derive their
// thresholds from it, so changing it moves those limits too.
constexpr int kBars = 250;
// Each element gets its own exact colour so countColour can tell the price display, band lines,
// middle-line highlight and RSI line apart by pixel value alone; two elements sharing one colour
// would break the pane checks.
const TColor kPriceColour(0, 0, 160);
const TColor kBandColour(0, 150, 0);
const TColor kHighlightColour(230, 120, 0);
const TColor kIndicatorColour(200, 0, 0);
// Device rectangles of the two panes, 800 by 400 and 800 by 140 pixels; the axis strips, legends
// and readout are placed around them, and the test counts colours inside and outside them.
const TRect kPricePane(80, 40, 880, 440);
const TRect kIndicatorPane(80, 500, 880, 640);

// A seeded random walk of daily bars with dates on weekdays from January 2023.
struct History {
    std::vector<double> open, high, low, close, volume;
    std::vector<std::string> monthLabels;
    std::vector<int> monthFirstBar;
    // The fixed seed makes every run produce the same bars, so the saved images and the pixel
    // counts repeat from run to run.
    History()
    {
        std::mt19937 random(20230102);
        std::normal_distribution<double> step(0.0, 0.8);
        std::uniform_real_distribution<double> wick(0.05, 0.9), shares(1e5, 1e6);
        double last = 50;
        static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // day counts calendar days from zero and i counts bars; days 5 and 6 of each week are
        // jumped over, so bar 5 lands on day 7.
        int day = 0, previousMonth = -1;
        for (int i = 0; i < kBars; ++i, ++day) {
            if (day % 7 == 5)
                day += 2; // skip the weekend
            // The twelve months share 365 days evenly, and the result is capped at 11; day 31
            // gives 372 / 365 = 1, which is February, and 250 bars reach only about day 349, which
            // gives 11.
            const int month = std::min(day * 12 / 365, 11);
            // Each new month stores its label and its first bar index, and these become the x-axis
            // labels.
            if (month != previousMonth) {
                monthLabels.push_back(months[month]);
                monthFirstBar.push_back(i);
                previousMonth = month;
            }
            // Each bar opens at the previous close, and the close is floored at 5 so the walk
            // stays positive; the wicks then reach at least 0.05 past the body on both sides,
            // which keeps high above and low below both open and close.
            const double o = last, c = std::max(5.0, last + step(random));
            open.push_back(o);
            close.push_back(c);
            high.push_back(std::max(o, c) + wick(random));
            low.push_back(std::min(o, c) - wick(random));
            volume.push_back(shares(random));
            last = c;
        }
    }
};

// Bollinger bands (20 bars, two deviations) and a 14-bar RSI.
struct Studies {
    std::vector<double> upper, middle, lower, rsi;
    explicit Studies(const History& h)
    {
        // The window covers the last 20 closes but shrinks at the start, so bar 0 has n = 1, a
        // zero deviation, and all three bands sit on its close.
        for (int i = 0; i < kBars; ++i) {
            const int from = std::max(0, i - 19);
            const int n = i - from + 1;
            const double mean = std::accumulate(h.close.begin() + from, h.close.begin() + i + 1, 0.0) / n;
            double sq = 0;
            for (int k = from; k <= i; ++k)
                sq += (h.close[k] - mean) * (h.close[k] - mean);
            // This is the population deviation, which divides by n rather than n - 1.
            const double sd = std::sqrt(sq / n);
            middle.push_back(mean);
            upper.push_back(mean + 2 * sd);
            lower.push_back(mean - 2 * sd);
            double gain = 0, loss = 0;
            // Sums the absolute up and down moves over the last 14 changes; k starts at 1 because
            // each change needs the previous close, so bar 0 has no changes and gets the neutral
            // 50.
            for (int k = std::max(1, i - 13); k <= i; ++k) {
                const double change = h.close[k] - h.close[k - 1];
                (change > 0 ? gain : loss) += std::fabs(change);
            }
            rsi.push_back(gain + loss > 0 ? 100 * gain / (gain + loss) : 50);
        }
    }
};

// Maps values into an axis's logical units with that axis's scale and offset; the cast truncates
// toward zero.
std::vector<int> toLogical(const std::vector<double>& values, double scale, int offset)
{
    std::vector<int> result;
    for (double v : values)
        result.push_back(static_cast<int>(v * scale - offset));
    return result;
}

// Sets an anisotropic mapping so that the window extent fills area and windowOrg lands on its
// top-left corner; a negative y extent turns y upward, so with origin (0, span) and extent (w,
// -span), logical y = span is the top edge and 0 is the bottom edge.
void mapTo(TDC& dc, const TSize& window, const TPoint& windowOrg, const TRect& area)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(window);
    dc.SetWindowOrg(windowOrg);
    dc.SetViewportExt(area.Size());
    dc.SetViewportOrg(area.TopLeft());
}

// The last two displays take their bar widths from volume.
enum class Display { Candlesticks, Bars, Closing, Equivolume, Candlevolume };

// Builds and lays out every element in the constructor, so paint only draws; studies is declared
// after history because members are initialised in declaration order, and it reads the finished
// history.
struct Chart {
    History history;
    Studies studies{history};
    Display display;
    // Drawn on the RSI line only in the closing display.
    squareMarker marker{TPen(kIndicatorColour), 2};
    LOGFONT labelFont, verticalFont;

    std::unique_ptr<xAxis> dates;
    std::unique_ptr<yAxis> prices;
    std::unique_ptr<y2Axis> rsiAxis;
    std::unique_ptr<quotes> price;
    std::unique_ptr<bands> band;
    std::unique_ptr<indicator> rsi;
    // Mapping-only contexts that are handed to the layout calls; paint draws on its own device
    // context and never touches them.
    TCoordinateDC pricePane{qtTextMeasure()}, indicatorPane{qtTextMeasure()}, priceStrip{qtTextMeasure()},
        indicatorStrip{qtTextMeasure()}, dateStrip{qtTextMeasure()}, readout{qtTextMeasure()},
        readoutValue{qtTextMeasure()};

    explicit Chart(Display d) : display(d)
    {
        // A negative height asks for the character height in logical units.
        labelFont.lfHeight = -13;
        labelFont.lfFaceName = "DejaVu Sans";
        verticalFont = labelFont;
        // 900 tenths of a degree turn the text a quarter turn, for the vertical RSI caption.
        verticalFont.lfEscapement = verticalFont.lfOrientation = 900;
        const bool volumeWidths = d == Display::Equivolume || d == Display::Candlevolume;

        // The x positions: even bars, or as wide as each bar's volume.
        std::vector<double> xs;
        double cumulative = 0;
        for (int i = 0; i < kBars; ++i) {
            // With volume widths, each bar adds volume / 1e5 units, so volumes of 3e5 and 5e5 give
            // positions 3 and 8; otherwise bar i sits at i.
            cumulative += volumeWidths ? history.volume[i] / 1e5 : 1.0;
            xs.push_back(volumeWidths ? cumulative : i);
        }
        std::vector<int> labelX;
        // Each month label sits at the position of its month's first bar, truncated to whole
        // units.
        for (int bar : history.monthFirstBar)
            labelX.push_back(static_cast<int>(xs[bar]));
        const TPen axisPen(TColor::Black);
        dates = std::make_unique<xAxis>(nullptr, xs.back(), 0, 0, axisPen, 20, 15, history.monthLabels, labelX);
        std::vector<int> x;
        // Converts positions into the date axis's logical units, using the same formula as
        // toLogical.
        for (double v : xs)
            x.push_back(static_cast<int>(v * dates->scale() - dates->offset()));

        // The range covers the bands as well as the highs and lows, so the band lines stay inside
        // the price pane that the test checks.
        double hi = *std::max_element(history.high.begin(), history.high.end());
        double lo = *std::min_element(history.low.begin(), history.low.end());
        hi = std::max(hi, *std::max_element(studies.upper.begin(), studies.upper.end()));
        lo = std::min(lo, *std::min_element(studies.lower.begin(), studies.lower.end()));
        prices = std::make_unique<yAxis>(nullptr, hi, lo, 0, axisPen, 8, 4);
        rsiAxis = std::make_unique<y2Axis>(nullptr, 100, 0, 20, axisPen, 8, true, dates->span(), 4);
        for (axis* a : std::initializer_list<axis*>{dates.get(), prices.get(), rsiAxis.get()})
            a->setFont(makeFont(labelFont));

        // Both panes span the full date range across, and each spans its own axis range upward
        // from 0 at the bottom edge.
        mapTo(pricePane, {dates->span(), -prices->span()}, {0, prices->span()}, kPricePane);
        mapTo(indicatorPane, {dates->span(), -rsiAxis->span()}, {0, rsiAxis->span()}, kIndicatorPane);
        // The strips beside and below the panes hold the price labels left of the price pane, the
        // RSI labels right of the indicator pane and the dates under the price pane; the two
        // readout boxes sit right of the price pane.
        mapTo(priceStrip, {100, 1000}, {}, TRect(10, kPricePane.top, kPricePane.left, kPricePane.bottom));
        mapTo(indicatorStrip, {100, 1000}, {}, TRect(kIndicatorPane.right, kIndicatorPane.top, 950, kIndicatorPane.bottom));
        mapTo(dateStrip, {1000, 100}, {}, TRect(kPricePane.left, kPricePane.bottom, kPricePane.right, 470));
        mapTo(readout, {1000, 2000}, {}, TRect(890, 60, 1050, 260));
        mapTo(readoutValue, {1000, 500}, {}, TRect(890, 280, 1050, 330));

        // Prices use the price axis's scale and offset, so they share the pane's logical range
        // with the axis ticks.
        const double s = prices->scale();
        const int off = prices->offset();
        const auto high = toLogical(history.high, s, off), low = toLogical(history.low, s, off),
                   open = toLogical(history.open, s, off), close = toLogical(history.close, s, off),
                   volume = toLogical(history.volume, s, off);
        const TPen pen(kPriceColour);
        // Spacing comes from the first two positions; only the candlestick and bar displays take
        // it.
        const int last = kBars - 1, spacing = x[1] - x[0];
        switch (d) {
        case Display::Candlesticks:
            price = std::make_unique<candlesticks>(nullptr, x, 0, last, "Candles", pen, spacing, high, low, open, close);
            break;
        case Display::Bars:
            price = std::make_unique<financeBars>(nullptr, x, 0, last, "Bars", pen, spacing, high, low, open, close);
            break;
        case Display::Closing:
            price = std::make_unique<closing>(nullptr, x, 0, last, "Close", pen, nullptr, false, close);
            break;
        case Display::Equivolume:
            price = std::make_unique<equiVolume>(nullptr, x, 0, last, "Equivolume", pen, high, low, volume);
            break;
        case Display::Candlevolume:
            price = std::make_unique<candleVol>(nullptr, x, 0, last, "Candlevolume", pen, open, high, low, close, volume);
            break;
        }
        band = std::make_unique<bands>(nullptr, x, 0, last, TPen(kBandColour, 1, PS_DOT), TPen(kHighlightColour),
                                       toLogical(studies.upper, s, off), toLogical(studies.middle, s, off),
                                       studies.lower.size(), 1.0, 2);
        band->setLineVisible(3, true);
        rsi = std::make_unique<indicator>(nullptr, x, 0, last, "RSI", nullptr, false, true, TPen(kIndicatorColour),
                                          toLogical(studies.rsi, rsiAxis->scale(), rsiAxis->offset()), 2, true);
        rsi->setMarker(display == Display::Closing ? &marker : nullptr);

        for (quotes* q : std::initializer_list<quotes*>{price.get(), rsi.get()}) {
            q->setLegendFont(makeFont(labelFont));
            q->setReadoutFont(makeFont(labelFont));
        }
        // Layout has to run before paint, because the price axis's tick positions come from it and
        // paint reads them for the grid.
        dates->layoutTicks(pricePane, dateStrip);
        prices->layout(pricePane, priceStrip);
        rsiAxis->layout(indicatorPane, indicatorStrip);
        price->layout(pricePane);
        band->layout(pricePane);
        rsi->layout(indicatorPane);
        // The price legend lies above the price pane, and the RSI legend lies just above the
        // indicator pane, in the strip where the test allows RSI colour.
        price->layoutLegendIn(TRect(160, 8, 260, 30));
        rsi->layoutLegendIn(TRect(160, 470, 260, 492));
        price->layoutReadout(readout);
        // The readout shows the last bar's open, high, low, close and volume.
        price->setReadout(readout, last,
                          {history.open[last], history.high[last], history.low[last], history.close[last],
                           history.volume[last]},
                          "20231215");
        // The cursor label is placed at half the price span, in the middle of the axis range.
        price->setCursorPrice(readoutValue, 0, prices->span() / 2, prices->scale(), prices->offset(), 8);
    }

    void paint(TDC& dc) const
    {
        // Each block below saves and restores the context, so its text alignment, pen or clip does
        // not leak into the next block.
        dc.SetBkColor(TColor::White);
        dc.SaveDC();
        // Each axis draws with its own alignment: dates below their ticks, prices right-aligned
        // and RSI values bottom-aligned.
        dc.SetTextAlign(TA_TOP | TA_CENTER);
        dates->draw(dc);
        dc.SetTextAlign(TA_BOTTOM | TA_RIGHT);
        prices->draw(dc);
        dc.SetTextAlign(TA_BOTTOM);
        rsiAxis->draw(dc);
        dc.RestoreDC(-1);

        // Grid lines at the price ticks, dotted.
        dc.SaveDC();
        dc.SelectObject(TPen(TColor(160, 160, 160), 1, PS_DOT));
        // Starts from the second tick, so the first tick gets no line, and each line spans the
        // pane's full width at that tick's y.
        for (size_t i = 1; i < prices->tickStarts().size(); ++i) {
            dc.MoveTo(kPricePane.left, prices->tickStarts()[i].y);
            dc.LineTo(kPricePane.right, prices->tickStarts()[i].y);
        }
        dc.RestoreDC(-1);

        // Clips each plot to its pane, so a line drawn past the edge cannot leave its colour
        // outside, where the test would count it.
        const auto clipped = [&dc](const TRect& pane, const std::function<void()>& draw) {
            dc.SaveDC();
            dc.IntersectClipRect(pane);
            draw();
            dc.RestoreDC(-1);
        };
        clipped(kPricePane, [&] { band->draw(dc, 0); });
        clipped(kPricePane, [&] { price->draw(dc, 0); });
        clipped(kIndicatorPane, [&] { rsi->draw(dc, 0); });
        // The legends, readout and cursor label are drawn outside the panes, without clipping.
        price->drawLegend(dc);
        rsi->drawLegend(dc);
        price->drawReadoutLabels(dc);
        price->drawReadoutValues(dc);
        price->drawCursorLabel(dc);

        dc.SaveDC();
        dc.SelectObject(TFont(verticalFont));
        dc.SetTextAlign(TA_BASELINE | TA_CENTER);
        // Centred on x = 30 and on the middle of the indicator pane, (500 + 640) / 2 = 570.
        dc.TextOut(30, (kIndicatorPane.top + kIndicatorPane.bottom) / 2, "RSI");
        dc.RestoreDC(-1);
    }
};

// Counts pixels that exactly match colour, inside the rectangle when within is true and outside it
// when false; it scans all 756,000 pixels of a 1080 by 700 image.
int countColour(const QImage& image, TColor colour, const TRect& inside, bool within)
{
    const QRgb wanted = qRgb(static_cast<int>(colour.Red()), static_cast<int>(colour.Green()), static_cast<int>(colour.Blue()));
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted && inside.Contains({x, y}) == within)
                ++count;
    return count;
}

// Each parameter pairs a display with the name used for both the test instance and its image file.
class ChartRender : public ::testing::TestWithParam<std::pair<Display, const char*>> {};

TEST_P(ChartRender, EveryElementLandsInItsPane)
{
    // The Qt application has to exist before fonts and the painter are used.
    ensureGuiApplication();
    const Chart chart(GetParam().first);
    // At 1080 by 700 pixels the image holds the panes, the strips and the readout, which reaches x
    // = 1050.
    QImage image(1080, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TPainterDC dc(image);
        chart.paint(dc);
    }
    // The folder is relative to the working directory.
    ASSERT_TRUE(QDir().mkpath("rendered_charts"));
    const QString file = QString("rendered_charts/chart_%1.png").arg(GetParam().second);
    EXPECT_TRUE(image.save(file)) << file.toStdString();

    // More than 500 price pixels inside the pane show that the display actually drew.
    EXPECT_GT(countColour(image, kPriceColour, kPricePane, true), 2 * kBars);
    EXPECT_GT(countColour(image, kBandColour, kPricePane, true), kBars);
    EXPECT_GT(countColour(image, kHighlightColour, kPricePane, true), kBars / 2); // the middle line
    EXPECT_GT(countColour(image, kIndicatorColour, kIndicatorPane, true), kBars);
    // No band pixel may appear anywhere outside the price pane.
    EXPECT_EQ(countColour(image, kBandColour, kPricePane, false), 0);
    // Any RSI colour above the indicator pane must lie in the legend box, so the two counts match.
    EXPECT_EQ(countColour(image, kIndicatorColour, TRect(0, kIndicatorPane.top, 1080, 700), false),
              countColour(image, kIndicatorColour, TRect(160, 460, 261, 500), true)); // only the legend line
    // No price colour may appear below the price pane; the legend and readout above that line may
    // use it.
    EXPECT_EQ(countColour(image, kPriceColour, TRect(0, 0, 1080, kPricePane.bottom + 1), false), 0);
}

// The last argument names each instance from the text in its pair.
INSTANTIATE_TEST_SUITE_P(FiveDisplays, ChartRender,
                         ::testing::Values(std::make_pair(Display::Candlesticks, "candlesticks"),
                                           std::make_pair(Display::Bars, "bars"),
                                           std::make_pair(Display::Closing, "closing"),
                                           std::make_pair(Display::Equivolume, "equivolume"),
                                           std::make_pair(Display::Candlevolume, "candlevolume")),
                         [](const auto& info) { return std::string(info.param.second); });

} // namespace
