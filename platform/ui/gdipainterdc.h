#pragma once
// The context that draws: GDI calls in device pixels on a QPainter, over a
// widget's back buffer, a QImage or a printer. No antialiasing: one-pixel
// lines, ellipses and arcs are laid pixel by pixel as the GDI arithmetic
// places them (end pixel excluded, the pen's pattern running on along
// consecutive LineTo calls and round each outline, styled gaps in the
// background colour while the background mode is opaque), rectangles cover
// left..right-1 and top..bottom-1, text stands on its reference point as the
// alignment flags say, rotated by its escapement.

#include "platform/base/gdidc.h"
#include "platform/base/gdipixelrows.h"

#include <QPen>
#include <QRect>
#include <QTransform>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

class TPainterDC : public TDC {
public:
    // Begins a painter of its own on the device and ends it when destroyed.
    explicit TPainterDC(QPaintDevice& device);
    // Draws through a painter that the caller began and keeps.
    explicit TPainterDC(QPainter& painter);
    ~TPainterDC() override;
    // Draws what the context has gathered (as GdiFlush does), before the
    // device is read or another page begins; the destructor does it too.
    void flush() { flushFills(); }

protected:
    void render(const GdiShape& shape) override;
    // With a one-pixel pen: written into the image at once where it may
    // (see directAreas), else one call per colour for the whole batch.
    void renderLines(const GdiLineBatch& batch) override;

private:
    // Puts the context's clip on the painter when it differs from the one there.
    void applyClip();
    // The device pixels that drawing can reach: the device within the clip.
    TRect visibleArea();
    // The parts of the image under the painter that drawing may write
    // itself (see directImageRows), within the context's clip; null when it
    // may not write there.
    const std::vector<TRect>* directAreas();
    void findDirectAreas();
    // Lays a chain of lines in the one-pixel pen straight into those parts.
    void layDirect(const std::vector<TRect>& areas, const TPoint* vertices, size_t count, int styleStart);
    void setPenColor(TColor color);
    // Solid fills of whole pixels are written into the image at once where
    // drawing may write it; elsewhere they are gathered and reach the painter
    // in order, before anything else is drawn or the clip changes: on a
    // raster device as one image, else each run of one colour as one call.
    void fill(const QRect& rect, TColor color);
    void flushFills();
    // A line along an axis in a solid one-pixel pen, as a fill; false for any other line.
    bool fillSolidAxisLine(const TPoint& from, const TPoint& to);
    // Lines through device vertices, each end pixel excluded, the pen pattern
    // starting at styleStart and running on from line to line; ellipses and
    // arcs come as such polylines too.
    void drawPolyline(const std::vector<TPoint>& vertices, int styleStart);
    // The pixels gathered for the current pen, each in its last colour.
    void layPenPixels();
    void drawOutline(std::vector<TPoint> corners); // closed
    void drawRectangle(const GdiShape& shape);
    void drawEllipse(const GdiShape& shape);
    void drawPolygon(const GdiShape& shape);
    void drawArc(const GdiShape& shape);
    void drawText(const GdiShape& shape);

    std::unique_ptr<QPainter> owned_;
    QPainter* painter_;
    // The device's pixels (see enginePixels), and the painter's world transform it was
    // last seen through (its view and the device's scale stay as they are
    // while the context draws).
    QRect deviceRect_;
    bool areaKnown_ = false;
    QTransform areaTransform_;
    TRect deviceArea_;
    // The image rows drawing writes itself, as found for the painter's world
    // transform last seen: the image's bounds and the parts of it drawing may
    // write (within the painter's system clip); directAreas_ holds the same
    // within the context's clip, as found for the clip last seen.
    bool rowsKnown_ = false;
    bool rowsFound_ = false;
    QTransform rowsTransform_;
    GdiPixelRows rows_;
    TRect rowsBounds_;
    std::vector<TRect> rowsAreas_;
    bool areasKnown_ = false;
    bool areasClipped_ = false;
    TRect areasClip_;
    std::vector<TRect> directAreas_;
    // The fills gathered so far, within the area that could show when the first was.
    std::vector<QRect> fillRects_;
    std::vector<TColor> fillColors_;
    TRect fillArea_;
    // The clip put on the painter last; none yet before the first drawing.
    bool clipKnown_ = false;
    bool clipOn_ = false;
    TRect clipApplied_;
    QPen pen_;
};
