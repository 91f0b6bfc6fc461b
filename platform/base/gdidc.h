#pragma once
// The device context: the drawing calls of the GDI vocabulary over a mapping
// of logical to device coordinates. TDC keeps the whole drawing state (mapping,
// selected pen, brush and font, colours, background mode, text alignment,
// current position and clip rectangle) with SaveDC/RestoreDC, converts every
// call to device pixels and hands the converted shape to render(). The kinds
// of context differ only in what render() does: the coordinate context draws
// nothing, the recording context keeps every call, and the painter context of
// the user interface draws pixels.

#include "platform/base/gdimapping.h"
#include "platform/base/gdiobjects.h"
#include "platform/base/gditext.h"

#include <initializer_list>
#include <string>
#include <vector>

// Text alignment flags: one horizontal and one vertical choice, or-ed.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_HORIZONTAL_MASK = TA_RIGHT | TA_CENTER;
constexpr UINT TA_VERTICAL_MASK = TA_BOTTOM | TA_BASELINE;

// Background modes. In OPAQUE mode the gaps of styled lines and the cell
// behind text take the background colour; in TRANSPARENT mode they are left.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Everything SaveDC keeps and RestoreDC puts back.
struct GdiState {
    GdiMapping mapping;
    TPen pen{TColor::Black, 1, PS_SOLID};
    TBrush brush{TColor::White};
    TFont font{LOGFONT{}};
    TColor textColor = TColor::Black;
    TColor bkColor = TColor::White;
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    TPoint position; // current position, logical
    int stylePosition = 0; // where the pen's pattern stands at the current position; MoveTo restarts it
    bool clipped = false;
    TRect clip;      // device pixels; meaningful while clipped
};

// One drawing call, in logical and in device coordinates.
//   Line: from, to. Rectangle, Ellipse: two opposite corners.
//   Polygon: the vertices. Arc: two box corners, start point, end point.
//   Text: the reference point.
// A line starts its pen pattern at styleStart, where the previous LineTo left
// it, so a polyline drawn one segment at a time keeps its dashes; every other
// shape starts its own pattern.
struct GdiShape {
    enum Kind { Line, Rectangle, Ellipse, Polygon, Arc, Text };
    Kind kind = Line;
    std::vector<TPoint> logical;
    std::vector<TPoint> device;
    std::string text;
    int styleStart = 0;
};

// Chains of lines (PolylineTo, PolyPolyline): `count` points in logical and
// in device coordinates; chain k runs through the points from chainEnds[k - 1]
// (0 for the first) to chainEnds[k] - 1. The first chain's pattern starts at
// styleStart, every later one at 0. The points are the caller's own where
// they can be (a PolyPolyline's, in device coordinates too while the mapping
// is one to one), else the context's: valid while the batch is drawn.
struct GdiLineBatch {
    const TPoint* logical = nullptr;
    const TPoint* device = nullptr;
    size_t count = 0;
    std::vector<int> chainEnds;
    int styleStart = 0;
};

class TDC {
public:
    explicit TDC(const GdiTextMeasure& measure = headlessTextMeasure(), int pixelsPerInch = 96);
    virtual ~TDC();
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    // Mapping. The setters return false and change nothing when refused
    // (extents in MM_TEXT, a zero extent).
    int SetMapMode(int mode); // returns the previous mode
    int GetMapMode() const { return state_.mapping.mode(); }
    bool SetWindowOrg(const TPoint& origin, TPoint* oldOrigin = nullptr);
    bool SetViewportOrg(const TPoint& origin, TPoint* oldOrigin = nullptr);
    bool SetWindowExt(const TSize& extent, TSize* oldExtent = nullptr);
    bool SetViewportExt(const TSize& extent, TSize* oldExtent = nullptr);
    TPoint GetWindowOrg() const { return state_.mapping.windowOrg(); }
    TPoint GetViewportOrg() const { return state_.mapping.viewportOrg(); }
    TSize GetWindowExt() const { return state_.mapping.windowExt(); }
    TSize GetViewportExt() const { return state_.mapping.viewportExt(); }
    bool LPtoDP(TPoint* points, int count = 1) const;
    bool DPtoLP(TPoint* points, int count = 1) const;

    // State. SaveDC returns the level saved (1, 2, ...), 0 on failure.
    // RestoreDC(n > 0) goes back to the state saved at level n; RestoreDC(-k)
    // to the state saved k levels ago (-1: the latest).
    int SaveDC();
    bool RestoreDC(int savedLevel = -1);

    void SelectObject(const TPen& pen) { state_.pen = pen; }
    void SelectObject(const TBrush& brush) { state_.brush = brush; }
    void SelectObject(const TFont& font) { state_.font = font; }
    const TPen& GetPen() const { return state_.pen; }
    const TBrush& GetBrush() const { return state_.brush; }
    const TFont& GetFont() const { return state_.font; }

    TColor SetTextColor(TColor color);
    TColor GetTextColor() const { return state_.textColor; }
    TColor SetBkColor(TColor color);
    TColor GetBkColor() const { return state_.bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return state_.bkMode; }
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const { return state_.textAlign; }

    // Clip to the intersection of the current clip and a logical rectangle.
    bool IntersectClipRect(const TRect& rect);

    // Drawing. End points and right and bottom edges are exclusive, as in GDI.
    bool MoveTo(int x, int y);
    bool MoveTo(const TPoint& p) { return MoveTo(p.x, p.y); }
    TPoint GetCurrentPosition() const { return state_.position; }
    bool LineTo(int x, int y);
    bool LineTo(const TPoint& p) { return LineTo(p.x, p.y); }
    // Lines from the current position through the points in turn, exactly as
    // that many LineTo calls draw them (the pen's pattern runs on along them);
    // the current position ends at the last point. False for no point.
    bool PolylineTo(const TPoint* points, int count);
    // Separate polylines, the k-th through counts[k] points, each drawn as a
    // MoveTo to its first point and LineTo calls through the rest would draw
    // it. The current position is neither used nor changed. False, and
    // nothing drawn, when a polyline has fewer than two points.
    bool PolyPolyline(const TPoint* points, const int* counts, int polylines);
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const TPoint& a, const TPoint& b) { return Rectangle(a.x, a.y, b.x, b.y); }
    bool Rectangle(const TRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Ellipse(int left, int top, int right, int bottom);
    bool Ellipse(const TRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    bool Polygon(const TPoint* points, int count);
    // Counter-clockwise, as seen on the device, from the ray towards start to
    // the ray towards end, on the ellipse of the box.
    bool Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
    bool Arc(const TRect& box, const TPoint& start, const TPoint& end);
    bool TextOut(int x, int y, const std::string& text);
    bool TextOut(const TPoint& p, const std::string& text) { return TextOut(p.x, p.y, text); }
    // Width and height of a text in the selected font, in logical units.
    TSize GetTextExtent(const std::string& text) const;

    // For the contexts that draw: the state in force and its device measures.
    const GdiState& state() const { return state_; }
    int devicePenWidth() const; // at least 1
    GdiDeviceFont deviceFont() const;
    GdiTextMetrics measureDevice(const std::string& text) const;
    int pixelsPerInch() const { return pixelsPerInch_; }

protected:
    virtual void render(const GdiShape& shape) = 0;
    // Draws a batch of lines. The base hands render() one Line shape per line,
    // in order, with the state LineTo would have; a context that draws may lay
    // the whole batch at once, as long as every pixel ends as it would.
    virtual void renderLines(const GdiLineBatch& batch);

private:
    // The shape in the context's scratch shape, whose storage is reused from
    // call to call.
    const GdiShape& makeShape(GdiShape::Kind kind, const TPoint* logical, size_t count, const std::string& text = {});
    void emit(GdiShape::Kind kind, std::initializer_list<TPoint> logical, const std::string& text = {});
    // Starts the batch over `count` logical points that stay where they are
    // while it is drawn, and gives it their device points.
    void beginBatch(const TPoint* logical, size_t count, int styleStart);

    // The storage of the points a batch cannot take from its caller: the
    // current position ahead of a PolylineTo's points, device points under a
    // mapping that moves them. A context takes the storage the last context
    // destroyed left (spareBatchStorage) and leaves its own when destroyed,
    // so each paint's context draws into storage the paints before grew.
    struct BatchStorage {
        std::vector<TPoint> logical;
        std::vector<TPoint> device;
        size_t capacity() const { return logical.capacity() + device.capacity(); }
    };
    static BatchStorage& spareBatchStorage();

    GdiState state_;
    std::vector<GdiState> saved_;
    const GdiTextMeasure* measure_;
    int pixelsPerInch_;
    GdiShape shape_;
    BatchStorage batchStorage_;
    GdiLineBatch batch_;
};
