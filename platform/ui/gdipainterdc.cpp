#include "platform/ui/gdipainterdc.h"

#include "platform/base/gdiraster.h"
#include "platform/ui/gdiqtfont.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>

namespace {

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

} // namespace

TPainterDC::TPainterDC(QPaintDevice& device)
    : TDC(qtTextMeasure(), device.logicalDpiY()), owned_(std::make_unique<QPainter>(&device)), painter_(owned_.get())
{
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
}

TPainterDC::TPainterDC(QPainter& painter)
    : TDC(qtTextMeasure(), painter.device() ? painter.device()->logicalDpiY() : 96), painter_(&painter)
{
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
}

TPainterDC::~TPainterDC()
{
    if (owned_)
        owned_->end();
}

void TPainterDC::applyClip()
{
    const GdiState& s = state();
    if (s.clipped)
        painter_->setClipRect(QRect(s.clip.left, s.clip.top, s.clip.Width(), s.clip.Height()));
    else
        painter_->setClipping(false);
}

void TPainterDC::render(const GdiShape& shape)
{
    painter_->save();
    applyClip();
    switch (shape.kind) {
    case GdiShape::Line: drawPolyline(shape.device, shape.styleStart); break;
    case GdiShape::Rectangle: drawRectangle(shape); break;
    case GdiShape::Ellipse: drawEllipse(shape); break;
    case GdiShape::Polygon: drawPolygon(shape); break;
    case GdiShape::Arc: drawArc(shape); break;
    case GdiShape::Text: drawText(shape); break;
    }
    painter_->restore();
}

TRect TPainterDC::visibleArea() const
{
    // The device in the painter's coordinates: a caller's painter may come
    // scaled or moved (a print preview, a part of a page).
    const QPaintDevice* device = painter_->device();
    const QRect deviceRect(0, 0, device ? device->width() : 0, device ? device->height() : 0);
    bool invertible = false;
    const QTransform toPainter = painter_->combinedTransform().inverted(&invertible);
    const QRect seen = invertible ? toPainter.mapRect(deviceRect).adjusted(-1, -1, 1, 1) : deviceRect;
    TRect area(seen.left(), seen.top(), seen.right() + 1, seen.bottom() + 1);
    const GdiState& s = state();
    if (s.clipped)
        area = TRect(std::max(area.left, s.clip.left), std::max(area.top, s.clip.top),
                     std::min(area.right, s.clip.right), std::min(area.bottom, s.clip.bottom));
    return area;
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
    const GdiState& s = state();
    const std::vector<int>& pattern = gdiStylePattern(s.pen.GetStyle());
    const TRect visible = visibleArea();
    QPolygon on, gap;
    int style = styleStart;
    for (size_t i = 0; i + 1 < vertices.size(); ++i) {
        const GdiLineRun run = gdiLinePixels(vertices[i], vertices[i + 1], visible);
        for (size_t j = 0; j < run.pixels.size(); ++j) {
            const QPoint pixel(run.pixels[j].x, run.pixels[j].y);
            (gdiStyleOn(pattern, style + run.first + static_cast<long long>(j)) ? on : gap) << pixel;
        }
        style = gdiStyleAfterLine(style, vertices[i], vertices[i + 1]);
    }
    if (!gap.isEmpty() && s.bkMode == OPAQUE) {
        painter_->setPen(QPen(qtColor(s.bkColor), 1));
        painter_->drawPoints(gap);
    }
    painter_->setPen(QPen(qtColor(s.pen.GetColor()), 1));
    painter_->drawPoints(on);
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
    if (!s.brush.IsNull() && box.Width() > 2 && box.Height() > 2)
        painter_->fillRect(QRect(box.left + 1, box.top + 1, box.Width() - 2, box.Height() - 2), qtColor(s.brush.GetColor()));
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

    painter_->translate(shape.device[0].x, shape.device[0].y);
    painter_->rotate(-font.description.lfEscapement / 10.0);
    if (s.bkMode == OPAQUE)
        painter_->fillRect(QRect(dx, baseline - m.ascent, m.width, m.height()), qtColor(s.bkColor));
    painter_->setFont(qtFontFor(font));
    painter_->setPen(qtColor(s.textColor));
    painter_->drawText(QPoint(dx, baseline), QString::fromStdString(shape.text));
}
