/*
 * Implements TDC. Each state call edits state_, the GdiState that SaveDC copies whole. Each
 * drawing call maps its logical points through state_.mapping into the reused scratch shape_ and
 * passes that to render(). Lines carry the pen pattern's place in state_.stylePosition, so
 * consecutive lines continue their dashes. PolylineTo and PolyPolyline describe their lines as a
 * GdiLineBatch over the caller's points or batchStorage_, and renderLines splits the batch into
 * Line shapes. batchStorage_ passes between successive contexts through one static spare.
 */
#include "platform/base/gdidc.h"

#include "platform/base/gdiraster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace {

// Whether the mapping leaves every point where it is: device = logical.
bool mapsOneToOne(const GdiMapping& mapping)
{
    // Any nonzero origin or unequal extents make beginBatch convert the points into batchStorage_.
    return mapping.windowOrg() == TPoint() && mapping.viewportOrg() == TPoint() &&
           mapping.windowExt() == mapping.viewportExt();
}

} // namespace

// Takes the spare storage and leaves an empty one in its place, so a second context alive at the
// same time starts with empty storage.
TDC::TDC(const GdiTextMeasure& measure, int pixelsPerInch)
    : measure_(&measure), pixelsPerInch_(pixelsPerInch), batchStorage_(std::exchange(spareBatchStorage(), {}))
{
}

TDC::~TDC()
{
    BatchStorage& spare = spareBatchStorage();
    // Keeps whichever storage has more capacity, so with nested contexts the larger one survives
    // for the next paint.
    if (batchStorage_.capacity() > spare.capacity())
        spare = std::move(batchStorage_);
}

// Contexts are made and destroyed on the user-interface thread only. Never
// destroyed: a context that outlives the program's statics still finds it.
TDC::BatchStorage& TDC::spareBatchStorage()
{
    static BatchStorage* spare = new BatchStorage;
    return *spare;
}

int TDC::SetMapMode(int mode)
{
    // An unknown mode is ignored by setMode, so the returned mode is then also the current one.
    const int old = state_.mapping.mode();
    state_.mapping.setMode(mode);
    return old;
}

bool TDC::SetWindowOrg(const TPoint& origin, TPoint* oldOrigin)
{
    if (oldOrigin)
        *oldOrigin = state_.mapping.windowOrg();
    state_.mapping.setWindowOrg(origin);
    return true;
}

bool TDC::SetViewportOrg(const TPoint& origin, TPoint* oldOrigin)
{
    if (oldOrigin)
        *oldOrigin = state_.mapping.viewportOrg();
    state_.mapping.setViewportOrg(origin);
    return true;
}

bool TDC::SetWindowExt(const TSize& extent, TSize* oldExtent)
{
    if (oldExtent)
        *oldExtent = state_.mapping.windowExt();
    // oldExtent is written even when the mapping refuses the new extent.
    return state_.mapping.setWindowExt(extent);
}

bool TDC::SetViewportExt(const TSize& extent, TSize* oldExtent)
{
    if (oldExtent)
        *oldExtent = state_.mapping.viewportExt();
    return state_.mapping.setViewportExt(extent);
}

bool TDC::LPtoDP(TPoint* points, int count) const
{
    for (int i = 0; i < count; ++i)
        points[i] = state_.mapping.toDevice(points[i]);
    return true;
}

bool TDC::DPtoLP(TPoint* points, int count) const
{
    for (int i = 0; i < count; ++i)
        points[i] = state_.mapping.toLogical(points[i]);
    return true;
}

int TDC::SaveDC()
{
    // The returned level is the stack depth after the push: the first save returns 1.
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool TDC::RestoreDC(int savedLevel)
{
    const int depth = static_cast<int>(saved_.size());
    // With three saves, -1 gives level 3, -3 gives level 1, and -4 gives 0, which is refused. The
    // restored entry and every later one are popped, so RestoreDC(1) empties the stack.
    const int level = savedLevel < 0 ? depth + savedLevel + 1 : savedLevel;
    if (savedLevel == 0 || level < 1 || level > depth)
        return false;
    state_ = saved_[level - 1];
    saved_.resize(level - 1);
    return true;
}

TColor TDC::SetTextColor(TColor color)
{
    return std::exchange(state_.textColor, color);
}

TColor TDC::SetBkColor(TColor color)
{
    return std::exchange(state_.bkColor, color);
}

int TDC::SetBkMode(int mode)
{
    // An unknown mode returns 0 and leaves the state unchanged.
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return std::exchange(state_.bkMode, mode);
}

UINT TDC::SetTextAlign(UINT flags)
{
    return std::exchange(state_.textAlign, flags);
}

bool TDC::IntersectClipRect(const TRect& rect)
{
    const TPoint a = state_.mapping.toDevice(rect.TopLeft());
    const TPoint b = state_.mapping.toDevice(rect.BottomRight());
    // Converts corner by corner and reorders, so an axis flipped by a negative extent still yields
    // left <= right.
    TRect device(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    if (state_.clipped) {
        device = TRect(std::max(device.left, state_.clip.left), std::max(device.top, state_.clip.top),
                       std::min(device.right, state_.clip.right), std::min(device.bottom, state_.clip.bottom));
        // An empty intersection collapses to the default rectangle.
        if (device.IsEmpty())
            device = TRect();
    }
    state_.clip = device;
    state_.clipped = true;
    return true;
}

const GdiShape& TDC::makeShape(GdiShape::Kind kind, const TPoint* logical, size_t count, const std::string& text)
{
    shape_.kind = kind;
    // Returns shape_ itself, which the next call overwrites. styleStart is reset to 0, so callers
    // that continue a pattern set it afterwards.
    shape_.logical.assign(logical, logical + count);
    shape_.device.clear();
    for (size_t i = 0; i < count; ++i)
        shape_.device.push_back(state_.mapping.toDevice(logical[i]));
    shape_.text = text;
    shape_.styleStart = 0;
    return shape_;
}

void TDC::emit(GdiShape::Kind kind, std::initializer_list<TPoint> logical, const std::string& text)
{
    render(makeShape(kind, logical.begin(), logical.size(), text));
}

bool TDC::MoveTo(int x, int y)
{
    state_.position = TPoint(x, y);
    state_.stylePosition = 0;
    return true;
}

bool TDC::LineTo(int x, int y)
{
    const TPoint ends[] = {state_.position, TPoint(x, y)};
    makeShape(GdiShape::Line, ends, 2);
    // Must follow makeShape, which zeroes styleStart.
    shape_.styleStart = state_.stylePosition;
    render(shape_);
    // The pattern advances by the line's device end points, so dashes are measured in pixels.
    state_.stylePosition = gdiStyleAfterLine(state_.stylePosition, shape_.device[0], shape_.device[1]);
    state_.position = TPoint(x, y);
    return true;
}

void TDC::beginBatch(const TPoint* logical, size_t count, int styleStart)
{
    batch_.logical = logical;
    batch_.count = count;
    batch_.chainEnds.clear();
    batch_.styleStart = styleStart;
    // The device pointer aliases the logical points, so nothing is copied.
    if (mapsOneToOne(state_.mapping)) {
        batch_.device = logical;
        return;
    }
    std::vector<TPoint>& device = batchStorage_.device;
    device.resize(count);
    for (size_t i = 0; i < count; ++i)
        device[i] = state_.mapping.toDevice(logical[i]);
    batch_.device = device.data();
}

bool TDC::PolylineTo(const TPoint* points, int count)
{
    if (count < 1)
        return false;
    std::vector<TPoint>& logical = batchStorage_.logical;
    logical.resize(static_cast<size_t>(count) + 1);
    logical[0] = state_.position;
    std::copy(points, points + count, logical.begin() + 1);
    beginBatch(logical.data(), logical.size(), state_.stylePosition);
    batch_.chainEnds.push_back(count + 1);
    renderLines(batch_);
    // renderLines puts position and pattern back, so the chain's final values are set here.
    state_.stylePosition = gdiStyleAfterChain(state_.stylePosition, batch_.device, batch_.count);
    state_.position = points[count - 1];
    return true;
}

bool TDC::PolyPolyline(const TPoint* points, const int* counts, int polylines)
{
    // Counts are checked before anything is drawn. With zero polylines the total is 0, chainEnds
    // is empty, and true returns with nothing drawn.
    if (polylines < 0 || std::any_of(counts, counts + polylines, [](int n) { return n < 2; }))
        return false;
    const size_t total = std::accumulate(counts, counts + polylines, size_t{0});
    beginBatch(points, total, 0);
    int end = 0;
    for (int k = 0; k < polylines; ++k) {
        // counts {2, 3} give chainEnds {2, 5}.
        end += counts[k];
        batch_.chainEnds.push_back(end);
    }
    renderLines(batch_);
    return true;
}

void TDC::renderLines(const GdiLineBatch& batch)
{
    // The chains are drawn through state_ so that render() sees the state LineTo would. The
    // caller's position and pattern are restored afterwards.
    const TPoint position = state_.position;
    const int stylePosition = state_.stylePosition;
    int begin = 0;
    for (size_t k = 0; k < batch.chainEnds.size(); ++k) {
        const int end = batch.chainEnds[k];
        state_.position = batch.logical[begin];
        // Later chains restart the pattern as a MoveTo would.
        state_.stylePosition = k == 0 ? batch.styleStart : 0;
        for (int i = begin + 1; i < end; ++i) {
            makeShape(GdiShape::Line, &batch.logical[i - 1], 2);
            shape_.styleStart = state_.stylePosition;
            render(shape_);
            state_.stylePosition = gdiStyleAfterLine(state_.stylePosition, batch.device[i - 1], batch.device[i]);
            state_.position = batch.logical[i];
        }
        begin = end;
    }
    state_.position = position;
    state_.stylePosition = stylePosition;
}

bool TDC::Rectangle(int left, int top, int right, int bottom)
{
    emit(GdiShape::Rectangle, {TPoint(left, top), TPoint(right, bottom)});
    return true;
}

bool TDC::Ellipse(int left, int top, int right, int bottom)
{
    emit(GdiShape::Ellipse, {TPoint(left, top), TPoint(right, bottom)});
    return true;
}

bool TDC::Polygon(const TPoint* points, int count)
{
    if (count < 2)
        return false;
    render(makeShape(GdiShape::Polygon, points, static_cast<size_t>(count)));
    return true;
}

bool TDC::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    emit(GdiShape::Arc, {TPoint(left, top), TPoint(right, bottom), TPoint(startX, startY), TPoint(endX, endY)});
    return true;
}

bool TDC::Arc(const TRect& box, const TPoint& start, const TPoint& end)
{
    return Arc(box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
}

bool TDC::TextOut(int x, int y, const std::string& text)
{
    emit(GdiShape::Text, {TPoint(x, y)}, text);
    return true;
}

namespace {

// The size of a signed font dimension; the most negative value read from a
// settings file has no positive counterpart.
int fontMagnitude(std::int32_t value)
{
    // INT32_MIN has no positive value and becomes INT32_MAX.
    return value < -INT32_MAX ? INT32_MAX : std::abs(value);
}

} // namespace

GdiDeviceFont TDC::deviceFont() const
{
    GdiDeviceFont font;
    font.description = state_.font.Description();
    const int height = font.description.lfHeight;
    if (height == 0) {
        // At 96 pixels per inch this is 12 * 96 / 72 = 16 pixels.
        font.pixelHeight = kDefaultFontPoints * pixelsPerInch_ / 72;
    } else {
        font.pixelHeight = state_.mapping.heightToDevice(fontMagnitude(height));
        font.cellHeight = height > 0;
    }
    // Floor of 1, so a mapping that shrinks a small font still leaves one pixel.
    font.pixelHeight = std::max(font.pixelHeight, 1);
    if (font.description.lfWidth != 0)
        font.pixelWidth = std::max(state_.mapping.widthToDevice(fontMagnitude(font.description.lfWidth)), 1);
    return font;
}

GdiTextMetrics TDC::measureDevice(const std::string& text) const
{
    return measure_->measure(deviceFont(), text);
}

TSize TDC::GetTextExtent(const std::string& text) const
{
    const GdiTextMetrics m = measureDevice(text);
    // Device metrics go back through the mapping as unsigned logical lengths.
    return {state_.mapping.widthToLogical(m.width), state_.mapping.heightToLogical(m.height())};
}

int TDC::devicePenWidth() const
{
    // A pen of width 0, or one the mapping shrinks to 0, is drawn one pixel wide.
    return std::max(state_.mapping.widthToDevice(state_.pen.GetWidth()), 1);
}
