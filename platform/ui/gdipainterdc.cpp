#include "platform/ui/gdipainterdc.h"

#include "platform/base/gdipenpixels.h"
#include "platform/base/gdiraster.h"
#include "platform/ui/gdiqtfont.h"
#include "platform/ui/qttext.h"
#include "platform/ui/vectorstate.h"
#include "platform/ui/qtgeometry.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Each drawing call runs between Qt's: the vector state is cleared as the
// call begins and as it ends (see vectorstate.h).
struct VectorStateCleared {
    VectorStateCleared() { platform::clearUpperVectorState(); }
    ~VectorStateCleared() { platform::clearUpperVectorState(); }
    VectorStateCleared(const VectorStateCleared&) = delete;
    VectorStateCleared& operator=(const VectorStateCleared&) = delete;
};

QColor qtColor(TColor c)
{
    return QColor(static_cast<int>(c.Red()), static_cast<int>(c.Green()), static_cast<int>(c.Blue()));
}

// The normalised device box of two opposite corners: left..right-1, top..bottom-1.
TRect deviceBox(const TPoint& a, const TPoint& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The Qt rectangle covering the pixels of a GDI box (right and bottom excluded).
QRect outlineRect(const TRect& box)
{
    return QRect(box.left, box.top, std::max(box.Width() - 1, 0), std::max(box.Height() - 1, 0));
}

// Pens wider than a pixel draw solid, whatever their style.
QPen widePen(const TDC& dc, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    return QPen(qtColor(dc.GetPen().GetColor()), dc.devicePenWidth(), Qt::SolidLine, cap, join);
}

// The one-pixel pen's pixels of the batch being drawn, kept from paint to
// paint so that drawing allocates nothing once it has drawn a chart (all
// drawing happens on the user-interface thread).
GdiPenPixels& penPixels()
{
    static GdiPenPixels pixels;
    return pixels;
}

// A batch of at least this many pixels, over a box of at most this many
// times as many pixels, goes to a raster device as one image: laying it out
// and blending the box costs less there than the device's point by point.
constexpr size_t kImagePixels = 256;
constexpr long long kImageAreaPerPixel = 64;
constexpr long long kImageMostArea = 1LL << 22;

std::uint32_t opaquePixel(TColor c)
{
    return 0xff000000u | c.Red() << 16 | c.Green() << 8 | c.Blue();
}

// Whether an image drawn on the painter at an integer position lands on the
// device pixels unchanged, as points drawn there would: a raster device,
// moved by whole pixels at most (not scaled, as by a high-density screen),
// blending opaque pixels over it as they are.
bool imagesLandExactly(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy()) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0;
}

// Finds the image under a painter whose pixels drawing may set itself: one
// of 32 bits a pixel holding an opaque colour as 0xffRRGGBB, on which the
// painter would lay opaque pixels unchanged (see imagesLandExactly). In the
// painter's coordinates, `bounds` gets the image and `areas` the parts of it
// within the painter's system clip (a window's update region, less the
// controls over it), which never overlap.
bool directImageRows(QPainter& painter, GdiPixelRows& rows, TRect& bounds, std::vector<TRect>& areas)
{
    if (!imagesLandExactly(painter))
        return false;
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage& image = *static_cast<const QImage*>(device);
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform t = painter.deviceTransform();
    const TPoint offset(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    // The very buffer the engine draws into, shared or not: writing through
    // bits() would detach a shared image from it.
    rows = GdiPixelRows(reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits())),
                        image.bytesPerLine() / 4, offset);
    const auto moved = [&](const QRect& rect) {
        return TRect(rect.left() - offset.x, rect.top() - offset.y, rect.right() + 1 - offset.x,
                     rect.bottom() + 1 - offset.y);
    };
    bounds = moved(image.rect());
    areas.clear();
    const QRegion systemClip = painter.paintEngine()->systemClip();
    if (systemClip.isEmpty())
        areas.push_back(bounds);
    for (const QRect& rect : systemClip)
        if (const QRect seen = rect & image.rect(); !seen.isEmpty())
            areas.push_back(moved(seen));
    return true;
}

// Drawing that reaches more separate parts of the image than this is left to
// the painter: each part costs a pass over the lines drawn.
constexpr size_t kMostDirectAreas = 16;

long long pixelCount(const TRect& r)
{
    return static_cast<long long>(r.Width()) * r.Height();
}

TRect intersection(const TRect& a, const TRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Lays pixels onto a transparent image of `box` (lay gets its first pixel;
// rows are box.Width() pixels apart) and draws it at the box's place: pixels
// nothing was laid on leave the device as it is.
template <class Lay> void drawLayer(QPainter& painter, const TRect& box, Lay&& lay)
{
    static std::vector<std::uint32_t> layer;
    layer.assign(static_cast<size_t>(box.Width()) * static_cast<size_t>(box.Height()), 0);
    lay(layer.data());
    const QImage image(reinterpret_cast<const uchar*>(layer.data()), box.Width(), box.Height(), box.Width() * 4,
                       QImage::Format_ARGB32_Premultiplied);
    painter.drawImage(QPoint(box.left, box.top), image);
}

// At least this many solid fills, covering at least 1 / kImageAreaPerPixel of
// their box, go to a raster device as one image.
constexpr size_t kImageFills = 32;

// A batch of at most this many lines, all along an axis, is drawn in a solid
// one-pixel pen as one rectangle a line: fewer pixels to reckon than points.
constexpr size_t kFewAxisLines = 4;

// The pixels of a line along an axis, from `from` up to but not including
// `to`, within `visible`; empty for a line of no length.
QRect axisLinePixels(const TPoint& from, const TPoint& to, const TRect& visible)
{
    const bool vertical = from.x == to.x;
    const int a = vertical ? from.y : from.x, b = vertical ? to.y : to.x;
    const int first = b > a ? a : b + 1, last = b > a ? b - 1 : a;
    const TRect line = vertical ? TRect(from.x, first, from.x + 1, last + 1) : TRect(first, from.y, last + 1, from.y + 1);
    const TRect seen(std::max(line.left, visible.left), std::max(line.top, visible.top),
                     std::min(line.right, visible.right), std::min(line.bottom, visible.bottom));
    return seen.IsEmpty() ? QRect() : QRect(seen.left, seen.top, seen.Width(), seen.Height());
}

// Whether a batch is a few lines, each along an axis.
bool fewAxisLines(const GdiLineBatch& batch)
{
    if (batch.count - batch.chainEnds.size() > kFewAxisLines)
        return false;
    int begin = 0;
    for (int end : batch.chainEnds) {
        for (int i = begin + 1; i < end; ++i)
            if (batch.device[i - 1].x != batch.device[i].x && batch.device[i - 1].y != batch.device[i].y)
                return false;
        begin = end;
    }
    return true;
}

void drawPixels(QPainter& painter, const std::vector<TPoint>& pixels)
{
    static std::vector<QPoint> points;
    points.clear();
    for (const TPoint& p : pixels)
        points.emplace_back(p.x, p.y);
    painter.drawPoints(points.data(), static_cast<int>(points.size()));
}

// The pixels the painter's engine draws on (a window's back buffer, an
// image, a page): the painter's combined transform reaches them, at the
// screen's device pixel ratio where a window's back buffer has one.
QRect enginePixels(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

} // namespace

TPainterDC::TPainterDC(QPaintDevice& device)
    : TDC(qtTextMeasure(), device.logicalDpiY()), owned_(std::make_unique<QPainter>(&device)), painter_(owned_.get()),
      deviceRect_(enginePixels(*painter_))
{
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
}

TPainterDC::TPainterDC(QPainter& painter)
    : TDC(qtTextMeasure(), painter.device() ? painter.device()->logicalDpiY() : 96), painter_(&painter)
{
    // The caller's painter gets its state back when the context goes.
    painter_->save();
    deviceRect_ = enginePixels(*painter_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
}

TPainterDC::~TPainterDC()
{
    flushFills();
    if (owned_)
        owned_->end();
    else
        painter_->restore();
}

void TPainterDC::applyClip()
{
    const GdiState& s = state();
    if (clipKnown_ && s.clipped == clipOn_ && (!clipOn_ || s.clip == clipApplied_))
        return;
    flushFills();
    if (s.clipped)
        painter_->setClipRect(QRect(s.clip.left, s.clip.top, s.clip.Width(), s.clip.Height()));
    else
        painter_->setClipping(false);
    clipKnown_ = true;
    clipOn_ = s.clipped;
    clipApplied_ = s.clip;
}

void TPainterDC::setPenColor(TColor color)
{
    const QColor wanted = qtColor(color);
    if (pen_.color() != wanted || pen_.width() != 1 || pen_.style() != Qt::SolidLine)
        pen_ = QPen(wanted, 1);
    painter_->setPen(pen_);
}

const std::vector<TRect>* TPainterDC::directAreas()
{
    const QTransform& transform = painter_->worldTransform();
    if (!rowsKnown_ || transform != rowsTransform_) {
        rowsFound_ = directImageRows(*painter_, rows_, rowsBounds_, rowsAreas_);
        rowsTransform_ = transform;
        rowsKnown_ = true;
        areasKnown_ = false;
    }
    if (!rowsFound_)
        return nullptr;
    const GdiState& s = state();
    if (!areasKnown_ || s.clipped != areasClipped_ || (s.clipped && s.clip != areasClip_)) {
        findDirectAreas();
        areasKnown_ = true;
        areasClipped_ = s.clipped;
        areasClip_ = s.clip;
    }
    if (directAreas_.size() > kMostDirectAreas)
        return nullptr;
    // Fills gathered before the rows could be written go first.
    flushFills();
    return &directAreas_;
}

void TPainterDC::findDirectAreas()
{
    const GdiState& s = state();
    const TRect box = s.clipped ? intersection(rowsBounds_, s.clip) : rowsBounds_;
    directAreas_.clear();
    long long covered = 0;
    for (const TRect& area : rowsAreas_)
        if (const TRect seen = intersection(area, box); !seen.IsEmpty()) {
            directAreas_.push_back(seen);
            covered += pixelCount(seen);
        }
    // A clip box that the parts cover whole (a chart pane beside the
    // controls) is written in one pass.
    if (directAreas_.size() > 1 && covered == pixelCount(box))
        directAreas_.assign(1, box);
}

void TPainterDC::layDirect(const std::vector<TRect>& areas, const TPoint* vertices, size_t count, int styleStart)
{
    const GdiState& s = state();
    const std::uint32_t pen = opaquePixel(s.pen.GetColor()), gap = opaquePixel(s.bkColor);
    for (const TRect& area : areas)
        rows_.layChain(vertices, count, styleStart, gdiStyleMask(s.pen.GetStyle()), s.bkMode == OPAQUE, pen, gap, area);
}

void TPainterDC::fill(const QRect& rect, TColor color)
{
    if (const std::vector<TRect>* areas = directAreas()) {
        const TRect box = platform::toTRect(rect);
        for (const TRect& area : *areas)
            if (const TRect seen = intersection(box, area); !seen.IsEmpty())
                rows_.fill(seen, opaquePixel(color));
        return;
    }
    if (fillRects_.empty())
        fillArea_ = visibleArea();
    const QRect seen = rect.intersected(QRect(fillArea_.left, fillArea_.top, fillArea_.Width(), fillArea_.Height()));
    if (seen.isEmpty())
        return;
    fillRects_.push_back(seen);
    fillColors_.push_back(color);
}

void TPainterDC::flushFills()
{
    if (fillRects_.empty())
        return;
    if (fillRects_.size() >= kImageFills && imagesLandExactly(*painter_)) {
        QRect bounds;
        long long covered = 0;
        for (const QRect& r : fillRects_) {
            bounds |= r;
            covered += static_cast<long long>(r.width()) * r.height();
        }
        const long long area = static_cast<long long>(bounds.width()) * bounds.height();
        if (area <= kImageAreaPerPixel * covered && area <= kImageMostArea) {
            const TRect box(bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1);
            drawLayer(*painter_, box, [&](std::uint32_t* layer) {
                for (size_t k = 0; k < fillRects_.size(); ++k) {
                    const QRect& r = fillRects_[k];
                    const std::uint32_t pixel = opaquePixel(fillColors_[k]);
                    for (int y = r.top(); y <= r.bottom(); ++y)
                        std::fill_n(layer + static_cast<size_t>(y - box.top) * static_cast<size_t>(box.Width()) +
                                        (r.left() - box.left),
                                    r.width(), pixel);
                }
            });
            fillRects_.clear();
            fillColors_.clear();
            return;
        }
    }
    if (painter_->combinedTransform().type() > QTransform::TxTranslate) {
        // Scaled (a print preview, a page): each fill as fillRect lays it there.
        for (size_t k = 0; k < fillRects_.size(); ++k)
            painter_->fillRect(fillRects_[k], qtColor(fillColors_[k]));
    } else {
        // Whole-pixel rectangles without a pen cover the pixels fillRect covers.
        painter_->setPen(Qt::NoPen);
        size_t begin = 0;
        while (begin < fillRects_.size()) {
            size_t end = begin + 1;
            while (end < fillRects_.size() && fillColors_[end] == fillColors_[begin])
                ++end;
            painter_->setBrush(qtColor(fillColors_[begin]));
            painter_->drawRects(fillRects_.data() + begin, static_cast<int>(end - begin));
            begin = end;
        }
    }
    fillRects_.clear();
    fillColors_.clear();
}

bool TPainterDC::fillSolidAxisLine(const TPoint& from, const TPoint& to)
{
    if (from.x != to.x && from.y != to.y)
        return false;
    const GdiState& s = state();
    if (devicePenWidth() > 1 || gdiStyleMask(s.pen.GetStyle()) != gdiStyleMask(PS_SOLID))
        return false;
    if (const QRect line = axisLinePixels(from, to, visibleArea()); !line.isEmpty())
        fill(line, s.pen.GetColor());
    return true;
}

void TPainterDC::render(const GdiShape& shape)
{
    const VectorStateCleared cleared;
    applyClip();
    if (shape.kind == GdiShape::Line && fillSolidAxisLine(shape.device[0], shape.device[1]))
        return;
    if (shape.kind != GdiShape::Rectangle)
        flushFills();
    switch (shape.kind) {
    case GdiShape::Line: drawPolyline(shape.device, shape.styleStart); break;
    case GdiShape::Rectangle: drawRectangle(shape); break;
    case GdiShape::Ellipse: drawEllipse(shape); break;
    case GdiShape::Polygon: drawPolygon(shape); break;
    case GdiShape::Arc: drawArc(shape); break;
    case GdiShape::Text: drawText(shape); break;
    }
}

TRect TPainterDC::visibleArea()
{
    // The device in the painter's coordinates: a caller's painter may come
    // scaled or moved (a print preview, a part of a page).
    const QTransform& transform = painter_->worldTransform();
    if (!areaKnown_ || transform != areaTransform_) {
        bool invertible = false;
        const QTransform toPainter = painter_->combinedTransform().inverted(&invertible);
        const QRect seen = invertible ? toPainter.mapRect(deviceRect_).adjusted(-1, -1, 1, 1) : deviceRect_;
        deviceArea_ = platform::toTRect(seen);
        areaTransform_ = transform;
        areaKnown_ = true;
    }
    TRect area = deviceArea_;
    const GdiState& s = state();
    if (s.clipped)
        area = TRect(std::max(area.left, s.clip.left), std::max(area.top, s.clip.top),
                     std::min(area.right, s.clip.right), std::min(area.bottom, s.clip.bottom));
    return area;
}

void TPainterDC::layPenPixels()
{
    GdiPenPixels& pixels = penPixels();
    const GdiState& s = state();
    if (pixels.size() >= kImagePixels) {
        const TRect box = pixels.bounds();
        const long long area = static_cast<long long>(box.Width()) * box.Height();
        if (area <= kImageAreaPerPixel * static_cast<long long>(pixels.size()) && area <= kImageMostArea &&
            imagesLandExactly(*painter_)) {
            drawLayer(*painter_, box, [&](std::uint32_t* layer) {
                pixels.paint(layer, box.Width(), box, opaquePixel(s.pen.GetColor()), opaquePixel(s.bkColor));
            });
            return;
        }
    }
    pixels.resolve();
    if (!pixels.gapPixels().empty()) {
        setPenColor(s.bkColor);
        drawPixels(*painter_, pixels.gapPixels());
    }
    if (!pixels.penPixels().empty()) {
        setPenColor(s.pen.GetColor());
        drawPixels(*painter_, pixels.penPixels());
    }
}

void TPainterDC::drawPolyline(const std::vector<TPoint>& vertices, int styleStart)
{
    if (devicePenWidth() > 1) {
        QPolygon polyline;
        for (const TPoint& p : vertices)
            polyline << QPoint(p.x, p.y);
        painter_->setPen(widePen(*this, Qt::RoundCap, Qt::RoundJoin));
        painter_->setBrush(Qt::NoBrush);
        painter_->drawPolyline(polyline);
        return;
    }
    // Only the pixels that can show are laid, so an edge far beyond the
    // device costs no more than one across it; the pattern still counts
    // every pixel of every edge.
    if (const std::vector<TRect>* areas = directAreas()) {
        layDirect(*areas, vertices.data(), vertices.size(), styleStart);
        return;
    }
    const GdiState& s = state();
    penPixels().begin(gdiStyleMask(s.pen.GetStyle()), s.bkMode == OPAQUE);
    penPixels().addChain(vertices.data(), vertices.size(), styleStart, visibleArea());
    layPenPixels();
}

void TPainterDC::renderLines(const GdiLineBatch& batch)
{
    const VectorStateCleared cleared;
    applyClip();
    const bool wide = devicePenWidth() > 1;
    const GdiState& s = state();
    GdiPenPixels& pixels = penPixels();
    if (const std::vector<TRect>* areas = wide ? nullptr : directAreas()) {
        int begin = 0;
        for (size_t k = 0; k < batch.chainEnds.size(); ++k) {
            const int end = batch.chainEnds[k];
            layDirect(*areas, batch.device + begin, static_cast<size_t>(end - begin),
                      k == 0 ? batch.styleStart : 0);
            begin = end;
        }
        return;
    }
    const TRect visible = wide ? TRect() : visibleArea();
    if (!wide && gdiStyleMask(s.pen.GetStyle()) == gdiStyleMask(PS_SOLID) && fewAxisLines(batch)) {
        int begin = 0;
        for (int end : batch.chainEnds) {
            for (int i = begin + 1; i < end; ++i)
                if (const QRect line = axisLinePixels(batch.device[i - 1], batch.device[i], visible); !line.isEmpty())
                    fill(line, s.pen.GetColor());
            begin = end;
        }
        return;
    }
    flushFills();
    if (!wide)
        pixels.begin(gdiStyleMask(s.pen.GetStyle()), s.bkMode == OPAQUE);
    int begin = 0;
    for (size_t k = 0; k < batch.chainEnds.size(); ++k) {
        const int end = batch.chainEnds[k];
        if (!wide) {
            pixels.addChain(batch.device + begin, static_cast<size_t>(end - begin),
                            k == 0 ? batch.styleStart : 0, visible);
        } else {
            // Wide pens draw each line on its own, as LineTo does.
            for (int i = begin + 1; i < end; ++i)
                drawPolyline({batch.device[i - 1], batch.device[i]}, 0);
        }
        begin = end;
    }
    if (!wide)
        layPenPixels();
}

void TPainterDC::drawOutline(std::vector<TPoint> corners)
{
    // One pattern runs round the whole outline, as along a polyline.
    if (!corners.empty())
        corners.push_back(corners.front());
    drawPolyline(corners, 0);
}

void TPainterDC::drawRectangle(const GdiShape& shape)
{
    const TRect box = deviceBox(shape.device[0], shape.device[1]);
    if (box.IsEmpty())
        return;
    const GdiState& s = state();
    const bool hasInside = box.Width() > 2 && box.Height() > 2;
    const QRect inside(box.left + 1, box.top + 1, box.Width() - 2, box.Height() - 2);
    if (devicePenWidth() == 1 && gdiStyleMask(s.pen.GetStyle()) == gdiStyleMask(PS_SOLID) && (!hasInside || !s.brush.IsNull())) {
        // A solid outline round a filled inside: the box in the pen colour,
        // then the inside in the brush colour, the same pixels as the outline
        // laid pixel by pixel.
        fill(QRect(box.left, box.top, box.Width(), box.Height()), s.pen.GetColor());
        if (hasInside && s.brush.GetColor() != s.pen.GetColor())
            fill(inside, s.brush.GetColor());
        return;
    }
    flushFills();
    if (!s.brush.IsNull() && hasInside)
        painter_->fillRect(inside, qtColor(s.brush.GetColor()));
    const int r = box.right - 1, b = box.bottom - 1;
    if (devicePenWidth() > 1) {
        painter_->setPen(widePen(*this, Qt::SquareCap, Qt::MiterJoin));
        painter_->setBrush(Qt::NoBrush);
        painter_->drawRect(outlineRect(box));
        return;
    }
    if (box.Width() == 1 || box.Height() == 1) {
        painter_->fillRect(QRect(box.left, box.top, box.Width(), box.Height()), qtColor(s.pen.GetColor()));
        return;
    }
    drawOutline({{box.left, box.top}, {r, box.top}, {r, b}, {box.left, b}});
}

void TPainterDC::drawEllipse(const GdiShape& shape)
{
    const TRect box = deviceBox(shape.device[0], shape.device[1]);
    if (box.IsEmpty())
        return;
    const GdiState& s = state();
    if (box.Width() <= 2 || box.Height() <= 2) {
        // Too small to have an inside: the outline covers the box.
        painter_->fillRect(QRect(box.left, box.top, box.Width(), box.Height()), qtColor(s.pen.GetColor()));
        return;
    }
    const std::vector<TPoint> outline = gdiEllipseVertices(box);
    if (!s.brush.IsNull()) {
        // Through the centres of the outline's pixels, so that the fill meets
        // the outline all round.
        QPolygonF interior;
        for (const TPoint& p : outline)
            interior << QPointF(p.x + 0.5, p.y + 0.5);
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(qtColor(s.brush.GetColor()));
        painter_->drawPolygon(interior);
    }
    if (devicePenWidth() > 1) {
        // Qt's own ellipse: a closed polyline of one-pixel steps in a wide
        // pen bulges where its ends meet.
        painter_->setPen(widePen(*this, Qt::RoundCap, Qt::RoundJoin));
        painter_->setBrush(Qt::NoBrush);
        painter_->drawEllipse(outlineRect(box));
        return;
    }
    drawPolyline(outline, 0);
}

void TPainterDC::drawPolygon(const GdiShape& shape)
{
    const GdiState& s = state();
    QPolygon polygon;
    for (const TPoint& p : shape.device)
        polygon << QPoint(p.x, p.y);
    if (!s.brush.IsNull()) {
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(qtColor(s.brush.GetColor()));
        painter_->drawPolygon(polygon, Qt::OddEvenFill);
    }
    drawOutline(shape.device);
}

void TPainterDC::drawArc(const GdiShape& shape)
{
    const TRect box = deviceBox(shape.device[0], shape.device[1]);
    if (box.IsEmpty())
        return;
    drawPolyline(gdiArcVertices(box, shape.device[2], shape.device[3]), 0);
}

void TPainterDC::drawText(const GdiShape& shape)
{
    if (shape.text.empty())
        return;
    const GdiState& s = state();
    const GdiDeviceFont font = deviceFont();
    const GdiTextMetrics m = measureDevice(shape.text);

    int dx = 0;
    switch (s.textAlign & TA_HORIZONTAL_MASK) {
    case TA_RIGHT: dx = -m.width; break;
    case TA_CENTER: dx = -m.width / 2; break;
    default: break;
    }
    int baseline = 0; // the baseline's offset from the reference point, before rotation
    switch (s.textAlign & TA_VERTICAL_MASK) {
    case TA_BASELINE: baseline = 0; break;
    case TA_BOTTOM: baseline = -m.descent; break;
    default: baseline = m.ascent; break;
    }

    painter_->save();
    painter_->translate(shape.device[0].x, shape.device[0].y);
    painter_->rotate(-font.description.lfEscapement / 10.0);
    if (s.bkMode == OPAQUE)
        painter_->fillRect(QRect(dx, baseline - m.ascent, m.width, m.height()), qtColor(s.bkColor));
    painter_->setFont(qtFontFor(font));
    painter_->setPen(qtColor(s.textColor));
    painter_->drawText(QPoint(dx, baseline), platform::toQt(shape.text));
    painter_->restore();
}
