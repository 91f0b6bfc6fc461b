// The fast paths of the drawing layer against the pixel arithmetic itself:
// polylines and batches of lines (PolylineTo, PolyPolyline), one line at a
// time, and rectangles with a solid outline must lay exactly the pixels that
// gdiLinePixels and the pen patterns give, line after line, on an image whose
// rows the layer writes itself (also moved and clipped to a widget's update
// region), on an image it hands its batches as images, and on a device that
// takes points (a picture played back). The recording context sees a batch
// as the LineTo calls it stands for.

#include "platform/base/gdipenpixels.h"
#include "platform/base/gdiraster.h"
#include "platform/base/gdirecorddc.h"
#include "platform/ui/gdipainterdc.h"
#include "tests/chartelements/guiapplication.h"
#include "tests/chartelements/pixelimage.h"

#include <QPainter>
#include <QPicture>
#include <QRegion>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pixeltest;

constexpr int kWidth = 160, kHeight = 120;
const QRgb kPen = qRgb(0, 0, 255), kGap = qRgb(0, 255, 0);

// Lays chains of lines pixel by pixel as the arithmetic says, each line after
// the one before: what the drawing layer must reproduce.
void layReference(QImage& image, const std::vector<std::vector<TPoint>>& chains, int firstStyleStart, UINT style,
                  bool opaque, const TRect& visible)
{
    const std::vector<int>& pattern = gdiStylePattern(style);
    for (size_t k = 0; k < chains.size(); ++k) {
        int position = k == 0 ? firstStyleStart : 0;
        for (size_t i = 0; i + 1 < chains[k].size(); ++i) {
            const GdiLineRun run = gdiLinePixels(chains[k][i], chains[k][i + 1], visible);
            for (size_t j = 0; j < run.pixels.size(); ++j) {
                const bool on = gdiStyleOn(pattern, position + run.first + static_cast<long long>(j));
                if (on || opaque)
                    image.setPixel(run.pixels[j].x, run.pixels[j].y, on ? kPen : kGap);
            }
            position = gdiStyleAfterLine(position, chains[k][i], chains[k][i + 1]);
        }
    }
}

// A seeded walk of many vertices a pixel or less apart across and jumping up
// and down, so that lines overlap and cross their own pixels in both colours,
// with some vertices far outside the image.
std::vector<TPoint> walk(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::vector<TPoint> points;
    int x = -5, y = kHeight / 2;
    for (int i = 0; i < count; ++i) {
        x += static_cast<int>(random() % 3) - (i % 5 == 0 ? 1 : 0);
        y = std::clamp(y + static_cast<int>(random() % 41) - 20, -30, kHeight + 30);
        points.emplace_back(x, i % 97 == 50 ? 100000 : y);
    }
    return points;
}

// How many pixels two images of one size differ in.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Where the drawing layer draws: an image whose rows it writes itself, an
// image it cannot write (three bytes a pixel), on which its batches reach the
// painter as images, and a picture then played onto an image: a device that
// takes its pixels one point at a time.
enum class Target { WrittenImage, LayeredImage, Points };
constexpr Target kTargets[] = {Target::WrittenImage, Target::LayeredImage, Target::Points};

const char* targetName(Target target)
{
    switch (target) {
    case Target::WrittenImage: return "written image";
    case Target::LayeredImage: return "layered image";
    case Target::Points: return "points";
    }
    return "";
}

// Draws on a fresh white image through the drawing layer on `target`.
QImage drawn(Target target, const std::function<void(TDC&)>& draw)
{
    QImage image = blankImage(kWidth, kHeight);
    if (target == Target::WrittenImage) {
        TPainterDC dc(image);
        draw(dc);
        return image;
    }
    if (target == Target::LayeredImage) {
        QImage packed = image.convertToFormat(QImage::Format_RGB888);
        {
            TPainterDC dc(packed);
            draw(dc);
        }
        return packed.convertToFormat(QImage::Format_RGB32);
    }
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, kWidth, kHeight));
    {
        TPainterDC dc(picture);
        draw(dc);
    }
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    return image;
}

void prepare(TDC& dc, UINT style, bool opaque, bool clipped)
{
    dc.SelectObject(TPen(TColor(0, 0, 255), 1, style));
    dc.SetBkColor(TColor(0, 255, 0));
    dc.SetBkMode(opaque ? OPAQUE : TRANSPARENT);
    if (clipped)
        dc.IntersectClipRect(TRect(20, 15, 130, 100));
}

struct LineCase {
    std::string name;
    UINT style;
    bool opaque;
    bool clipped;
};

std::vector<LineCase> lineCases()
{
    std::vector<LineCase> cases;
    const std::pair<const char*, UINT> styles[] = {
        {"solid", PS_SOLID}, {"dash", PS_DASH}, {"dot", PS_DOT}, {"dashdot", PS_DASHDOT}, {"dashdotdot", PS_DASHDOTDOT}};
    for (const auto& [name, style] : styles)
        for (bool opaque : {true, false})
            for (bool clipped : {false, true})
                cases.push_back({std::string(name) + (opaque ? " opaque" : " transparent") + (clipped ? " clipped" : ""),
                                 style, opaque, clipped});
    return cases;
}

class GdiBatches : public ::testing::Test {
protected:
    void SetUp() override { ensureGuiApplication(); }
};

TEST_F(GdiBatches, PolylinesLayThePixelsOfTheirLinesInOrder)
{
    const std::vector<TPoint> points = walk(7, 400);
    const TPoint start(3, 40);
    for (const LineCase& c : lineCases()) {
        SCOPED_TRACE(c.name);
        const TRect visible = c.clipped ? TRect(20, 15, 130, 100) : TRect(0, 0, kWidth, kHeight);
        // The pattern already runs 5 pixels into the polyline's first line.
        std::vector<TPoint> chain{TPoint(-2, 40), start};
        chain.insert(chain.end(), points.begin(), points.end());
        QImage expected = blankImage(kWidth, kHeight);
        layReference(expected, {chain}, 0, c.style, c.opaque, visible);
        for (Target target : kTargets) {
            SCOPED_TRACE(targetName(target));
            const QImage batch = drawn(target, [&](TDC& dc) {
                prepare(dc, c.style, c.opaque, c.clipped);
                dc.MoveTo(-2, 40);
                dc.LineTo(start);
                dc.PolylineTo(points.data(), static_cast<int>(points.size()));
                EXPECT_EQ(dc.GetCurrentPosition(), points.back());
            });
            EXPECT_EQ(differingPixels(batch, expected), 0);
            const QImage oneByOne = drawn(target, [&](TDC& dc) {
                prepare(dc, c.style, c.opaque, c.clipped);
                dc.MoveTo(-2, 40);
                for (const TPoint& p : chain)
                    dc.LineTo(p);
            });
            EXPECT_EQ(differingPixels(oneByOne, expected), 0);
        }
        if (c.style == PS_DASHDOT && c.opaque && !c.clipped)
            saveRendering(expected, "gdi_batch_polyline");
    }
}

TEST_F(GdiBatches, OnADenseScreenABatchLandsAsItsLines)
{
    // Two device pixels a unit: a point is one device pixel, whatever way
    // the batch reaches the device.
    const std::vector<TPoint> points = walk(3, 400);
    const auto draw = [&](bool batched) {
        QImage image = blankImage(2 * kWidth, 2 * kHeight);
        image.setDevicePixelRatio(2);
        TPainterDC dc(image);
        prepare(dc, PS_DASHDOT, true, false);
        dc.MoveTo(points.front());
        if (batched)
            dc.PolylineTo(points.data(), static_cast<int>(points.size()));
        else
            for (const TPoint& p : points)
                dc.LineTo(p);
        return image;
    };
    const QImage batched = draw(true), oneByOne = draw(false);
    EXPECT_EQ(differingPixels(batched, oneByOne), 0);
    EXPECT_GT(countPixels(batched, kPen, batched.rect()), 500);
}

TEST_F(GdiBatches, EachPolylineOfABatchStartsItsOwnPattern)
{
    // Short strokes in bars, as finance bars and candle wicks are drawn.
    std::vector<TPoint> points;
    std::vector<int> counts;
    std::vector<std::vector<TPoint>> chains;
    for (int i = 0; i < 300; ++i) {
        const int x = 5 + i / 2, top = 10 + (i * 37) % 50, length = 3 + (i * 13) % 40;
        const std::vector<TPoint> stroke = i % 3 == 2 ? std::vector<TPoint>{{x, top}, {x + 6, top}, {x + 6, top + length}}
                                                      : std::vector<TPoint>{{x, top}, {x, top + length}};
        points.insert(points.end(), stroke.begin(), stroke.end());
        counts.push_back(static_cast<int>(stroke.size()));
        chains.push_back(stroke);
    }
    for (const LineCase& c : lineCases()) {
        SCOPED_TRACE(c.name);
        const TRect visible = c.clipped ? TRect(20, 15, 130, 100) : TRect(0, 0, kWidth, kHeight);
        QImage expected = blankImage(kWidth, kHeight);
        layReference(expected, chains, 0, c.style, c.opaque, visible);
        for (Target target : kTargets) {
            SCOPED_TRACE(targetName(target));
            const QImage batch = drawn(target, [&](TDC& dc) {
                prepare(dc, c.style, c.opaque, c.clipped);
                dc.MoveTo(1, 2);
                EXPECT_TRUE(dc.PolyPolyline(points.data(), counts.data(), static_cast<int>(counts.size())));
                EXPECT_EQ(dc.GetCurrentPosition(), TPoint(1, 2));
            });
            EXPECT_EQ(differingPixels(batch, expected), 0);
        }
    }
}

TEST_F(GdiBatches, AFewLinesAlongTheAxesLayTheirPixels)
{
    // Candle wicks and ticks: up, down, left, right, of no length, partly
    // and wholly outside the clip.
    const std::vector<std::vector<TPoint>> batches[] = {
        {{{30, 40}, {30, 10}}, {{30, 60}, {30, 90}}},
        {{{10, 20}, {50, 20}}, {{50, 30}, {10, 30}}, {{70, 70}, {70, 70}}},
        {{{25, 5}, {25, 140}}, {{0, 50}, {200, 50}}},
        {{{5, 5}, {5, 10}}, {{150, 110}, {158, 110}}},
    };
    for (const UINT style : {PS_SOLID, PS_DOT})
        for (bool clipped : {false, true})
            for (const auto& chains : batches) {
                SCOPED_TRACE(testing::Message() << "style " << style << (clipped ? " clipped" : ""));
                std::vector<TPoint> points;
                std::vector<int> counts;
                for (const auto& chain : chains) {
                    points.insert(points.end(), chain.begin(), chain.end());
                    counts.push_back(static_cast<int>(chain.size()));
                }
                QImage expected = blankImage(kWidth, kHeight);
                layReference(expected, chains, 0, style, true,
                             clipped ? TRect(20, 15, 130, 100) : TRect(0, 0, kWidth, kHeight));
                const QImage image = drawn(Target::WrittenImage, [&](TDC& dc) {
                    prepare(dc, style, true, clipped);
                    dc.PolyPolyline(points.data(), counts.data(), static_cast<int>(counts.size()));
                });
                EXPECT_EQ(differingPixels(image, expected), 0);
            }
}

TEST_F(GdiBatches, SolidRectanglesCoverTheirOutlineAndInside)
{
    struct Case {
        const char* name;
        TRect box;
        bool brush; // a brush of its own colour, else the null brush
        bool brushOfPenColour;
    } cases[] = {
        {"one pixel", TRect(10, 10, 11, 11), true, false},
        {"two wide", TRect(10, 10, 12, 30), true, false},
        {"hollow", TRect(10, 10, 40, 30), true, false},
        {"filled with the pen colour", TRect(10, 10, 40, 30), true, true},
        {"null brush", TRect(10, 10, 40, 30), false, false},
        {"corners swapped", TRect(40, 30, 10, 10), true, false},
        {"clipped", TRect(-10, 50, 200, 140), true, false},
    };
    const QRgb fill = qRgb(255, 255, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRgb inside = c.brushOfPenColour ? kPen : fill;
        QImage expected = blankImage(kWidth, kHeight);
        const TRect box(std::min(c.box.left, c.box.right), std::min(c.box.top, c.box.bottom),
                        std::max(c.box.left, c.box.right), std::max(c.box.top, c.box.bottom));
        for (int y = std::max(box.top, 0); y < std::min(box.bottom, kHeight); ++y)
            for (int x = std::max(box.left, 0); x < std::min(box.right, kWidth); ++x) {
                const bool edge = x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1;
                if (edge)
                    expected.setPixel(x, y, kPen);
                else if (c.brush)
                    expected.setPixel(x, y, inside);
            }
        for (Target target : kTargets) {
            const QImage image = drawn(target, [&](TDC& dc) {
                dc.SelectObject(TPen(TColor(0, 0, 255)));
                dc.SelectObject(c.brush ? TBrush(c.brushOfPenColour ? TColor(0, 0, 255) : TColor(255, 255, 0))
                                        : TBrush::Null());
                dc.Rectangle(c.box);
            });
            EXPECT_EQ(differingPixels(image, expected), 0) << targetName(target);
        }
    }
}

TEST_F(GdiBatches, DenseCandlesEndInTheColourLaidLast)
{
    // Candles closer than their width, as a long history draws them: wicks,
    // hollow and filled bodies and flat bodies (one-pixel lines) overlap their
    // neighbours in two pen colours, then a dashed line crosses them all. The
    // drawing layer gathers the solid fills; every pixel must still end in
    // the colour laid on it last.
    const QRgb pens[] = {kPen, qRgb(255, 0, 0)};
    const QRgb hollow = qRgb(255, 255, 0);
    std::mt19937 random(11);
    struct Candle {
        int x, high, top, bottom, low;
        bool filled;
        int pen;
    };
    std::vector<Candle> candles;
    for (int i = 0; i < 400; ++i) {
        const int x = 5 + i * 150 / 400, top = 10 + static_cast<int>(random() % 80);
        const int bottom = top + (i % 5 == 0 ? 0 : static_cast<int>(random() % 15));
        candles.push_back({x, top - static_cast<int>(random() % 12), top, bottom,
                           bottom + static_cast<int>(random() % 12), random() % 2 == 0, i / 50 % 2});
    }
    const std::vector<TPoint> dashed{{0, 60}, {kWidth, 50}};
    for (bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped" : "whole image");
        const TRect visible = clipped ? TRect(20, 15, 130, 100) : TRect(0, 0, kWidth, kHeight);
        QImage expected = blankImage(kWidth, kHeight);
        const auto set = [&](int x, int y, QRgb colour) {
            if (visible.Contains({x, y}))
                expected.setPixel(x, y, colour);
        };
        for (const Candle& c : candles) {
            for (const auto& [from, to] : {std::pair(TPoint(c.x, c.top), TPoint(c.x, c.high)),
                                           std::pair(TPoint(c.x, c.bottom), TPoint(c.x, c.low))})
                for (const TPoint& p : gdiLinePixels(from, to, visible).pixels)
                    set(p.x, p.y, pens[c.pen]);
            if (c.top == c.bottom) {
                for (const TPoint& p : gdiLinePixels({c.x - 2, c.top}, {c.x + 2, c.top}, visible).pixels)
                    set(p.x, p.y, pens[c.pen]);
                continue;
            }
            for (int y = c.top; y < c.bottom; ++y)
                for (int x = c.x - 2; x < c.x + 2; ++x) {
                    const bool edge = x == c.x - 2 || x == c.x + 1 || y == c.top || y == c.bottom - 1;
                    set(x, y, edge || c.filled ? pens[c.pen] : hollow);
                }
        }
        layReference(expected, {dashed}, 0, PS_DASH, true, visible);
        for (Target target : kTargets) {
            SCOPED_TRACE(targetName(target));
            const QImage image = drawn(target, [&](TDC& dc) {
                prepare(dc, PS_SOLID, true, clipped);
                for (const Candle& c : candles) {
                    const QColor pen = QColor::fromRgb(pens[c.pen]);
                    const TColor penColour(pen.red(), pen.green(), pen.blue());
                    dc.SelectObject(TPen(penColour));
                    const TPoint wicks[] = {{c.x, c.top}, {c.x, c.high}, {c.x, c.bottom}, {c.x, c.low}};
                    const int counts[] = {2, 2};
                    dc.PolyPolyline(wicks, counts, 2);
                    dc.SelectObject(c.filled ? TBrush(penColour) : TBrush(TColor(255, 255, 0)));
                    if (c.top == c.bottom) {
                        dc.MoveTo(c.x - 2, c.top);
                        dc.LineTo(c.x + 2, c.top);
                    } else {
                        dc.Rectangle(c.x - 2, c.top, c.x + 2, c.bottom);
                    }
                }
                dc.SelectObject(TPen(TColor(0, 0, 255), 1, PS_DASH));
                dc.MoveTo(dashed[0]);
                dc.LineTo(dashed[1]);
            });
            EXPECT_EQ(differingPixels(image, expected), 0);
            if (target == Target::WrittenImage && !clipped)
                saveRendering(image, "gdi_dense_candles");
        }
    }
}

// Every kind of drawing the layer may write itself: a dash-dot polyline whose
// gaps show, solid rectangles over it clipped to the left of the image, and a
// line along an axis.
void drawScene(TDC& dc)
{
    const std::vector<TPoint> points = walk(5, 300);
    prepare(dc, PS_DASHDOT, true, false);
    dc.MoveTo(points.front());
    dc.PolylineTo(points.data(), static_cast<int>(points.size()));
    dc.SaveDC();
    dc.IntersectClipRect(TRect(0, 0, 110, kHeight));
    dc.SelectObject(TPen(TColor(255, 0, 0)));
    dc.SelectObject(TBrush(TColor(255, 255, 0)));
    for (int i = 0; i < 40; ++i)
        dc.Rectangle(5 + i * 3, 20 + i % 7 * 9, 9 + i * 3, 30 + i % 5 * 12);
    dc.RestoreDC(-1);
    dc.MoveTo(0, 60);
    dc.LineTo(kWidth, 60);
}

// A widget whose paint draws the scene through a context on its painter.
class SceneWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TPainterDC dc(painter);
        drawScene(dc);
    }
};

TEST_F(GdiBatches, ARepaintedRegionGetsItsPixelsAtTheWidgetsPlace)
{
    // The widget is painted into part of a larger image, as a window's update
    // region is repainted: the painter comes moved to the widget's place and
    // clipped to the region: two rectangles, the widget less a control at its
    // right (which leaves the clipped rectangles whole), or many rectangles.
    const QImage whole = drawn(Target::Points, drawScene);
    QRegion scattered;
    for (int i = 0; i < 24; ++i)
        scattered += QRect(4 + i % 12 * 12, 5 + i / 12 * 50 + i % 4 * 10, 9, 14);
    const QRegion regions[] = {QRegion(10, 8, 70, 50) + QRegion(60, 40, 80, 60),
                               QRegion(0, 0, kWidth, kHeight) - QRegion(120, 30, 30, 40), scattered};
    const QPoint place(6, 4);
    for (const QRegion& region : regions) {
        SCOPED_TRACE(region.rectCount());
        SceneWidget widget;
        widget.resize(kWidth, kHeight);
        QImage image = blankImage(kWidth + place.x(), kHeight + place.y());
        widget.render(&image, place, region, QWidget::RenderFlags());
        // The region's corner lands at the place.
        const QPoint shift = place - region.boundingRect().topLeft();
        QImage expected = blankImage(image.width(), image.height());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (region.contains(QPoint(x, y)))
                    expected.setPixel(x + shift.x(), y + shift.y(), whole.pixel(x, y));
        EXPECT_EQ(differingPixels(image, expected), 0);
        EXPECT_GT(countPixels(image, qRgb(255, 255, 0), image.rect()), 50);
    }
}

TEST(GdiPenPixelsResolve, EveryPixelKeepsTheColourLaidLast)
{
    const std::vector<TPoint> points = walk(11, 300);
    const TRect visible(0, 0, kWidth, kHeight);
    // The bitmap over the bounding box, and sorting when the box is too big for it.
    for (long long bitmapLimit : {GdiPenPixels::kDefaultBitmapLimit, 0LL}) {
        SCOPED_TRACE(bitmapLimit);
        GdiPenPixels pixels(bitmapLimit);
        pixels.begin(gdiStyleMask(PS_DOT), true);
        pixels.addChain(points.data(), points.size(), 5, visible);
        pixels.resolve();

        QImage expected = blankImage(kWidth, kHeight);
        layReference(expected, {points}, 5, PS_DOT, true, visible);
        QImage resolved = blankImage(kWidth, kHeight);
        size_t laid = 0;
        for (const auto& [list, colour] : {std::pair(&pixels.penPixels(), kPen), std::pair(&pixels.gapPixels(), kGap)})
            for (const TPoint& p : *list) {
                EXPECT_EQ(resolved.pixel(p.x, p.y), kWhite) << "laid twice: " << p.x << "," << p.y;
                resolved.setPixel(p.x, p.y, colour);
                ++laid;
            }
        EXPECT_EQ(differingPixels(resolved, expected), 0);
        EXPECT_EQ(laid, static_cast<size_t>(kWidth * kHeight - countPixels(expected, kWhite, QRect(0, 0, kWidth, kHeight))));
    }
}

TEST(GdiRecordedBatches, ABatchIsRecordedAsItsLineToCalls)
{
    const std::vector<TPoint> points{{10, 10}, {40, 12}, {40, 60}, {5, 30}};
    const int counts[] = {2, 2};
    const auto draw = [&](bool batched) {
        auto dc = std::make_unique<TRecordingDC>();
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(TSize(100, 100));
        dc->SetViewportExt(TSize(300, -200));
        dc->SelectObject(TPen(TColor(0, 0, 255), 1, PS_DASH));
        dc->MoveTo(0, 0);
        if (batched) {
            dc->PolylineTo(points.data(), static_cast<int>(points.size()));
            dc->PolyPolyline(points.data(), counts, 2);
        } else {
            for (const TPoint& p : points)
                dc->LineTo(p);
            const TPoint kept = dc->GetCurrentPosition();
            for (int k = 0; k < 2; ++k) {
                dc->MoveTo(points[2 * k]);
                dc->LineTo(points[2 * k + 1]);
            }
            dc->MoveTo(kept);
        }
        return dc;
    };
    const auto batched = draw(true), oneByOne = draw(false);
    ASSERT_EQ(batched->records().size(), 6u);
    ASSERT_EQ(oneByOne->records().size(), batched->records().size());
    for (size_t k = 0; k < batched->records().size(); ++k) {
        const GdiRecord &a = batched->records()[k], &b = oneByOne->records()[k];
        EXPECT_EQ(a.shape.kind, GdiShape::Line);
        EXPECT_EQ(a.shape.logical, b.shape.logical) << k;
        EXPECT_EQ(a.shape.device, b.shape.device) << k;
        EXPECT_EQ(a.shape.styleStart, b.shape.styleStart) << k;
        EXPECT_EQ(a.state.position, b.state.position) << k;
    }
    EXPECT_EQ(batched->GetCurrentPosition(), points.back());
    // A polyline of fewer than two points is refused whole.
    const int badCounts[] = {2, 1};
    EXPECT_FALSE(batched->PolyPolyline(points.data(), badCounts, 2));
    EXPECT_FALSE(batched->PolylineTo(points.data(), 0));
    EXPECT_EQ(batched->records().size(), 6u);
}

} // namespace
