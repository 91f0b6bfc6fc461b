#include "platform/base/gdidc.h"

#include "platform/base/gdiraster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

TDC::TDC(const GdiTextMeasure& measure, int pixelsPerInch) : measure_(&measure), pixelsPerInch_(pixelsPerInch) {}

int TDC::SetMapMode(int mode)
{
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
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool TDC::RestoreDC(int savedLevel)
{
    const int depth = static_cast<int>(saved_.size());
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
    TRect device(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    if (state_.clipped) {
        device = TRect(std::max(device.left, state_.clip.left), std::max(device.top, state_.clip.top),
                       std::min(device.right, state_.clip.right), std::min(device.bottom, state_.clip.bottom));
        if (device.IsEmpty())
            device = TRect();
    }
    state_.clip = device;
    state_.clipped = true;
    return true;
}

GdiShape TDC::makeShape(GdiShape::Kind kind, std::vector<TPoint> logical, std::string text) const
{
    GdiShape result;
    result.kind = kind;
    result.device.reserve(logical.size());
    for (const TPoint& p : logical)
        result.device.push_back(state_.mapping.toDevice(p));
    result.logical = std::move(logical);
    result.text = std::move(text);
    return result;
}

void TDC::emit(GdiShape::Kind kind, std::vector<TPoint> logical, std::string text)
{
    render(makeShape(kind, std::move(logical), std::move(text)));
}

bool TDC::MoveTo(int x, int y)
{
    state_.position = TPoint(x, y);
    state_.stylePosition = 0;
    return true;
}

bool TDC::LineTo(int x, int y)
{
    GdiShape line = makeShape(GdiShape::Line, {state_.position, TPoint(x, y)});
    line.styleStart = state_.stylePosition;
    render(line);
    state_.stylePosition = gdiStyleAfterLine(state_.stylePosition, line.device[0], line.device[1]);
    state_.position = TPoint(x, y);
    return true;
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
    emit(GdiShape::Polygon, std::vector<TPoint>(points, points + count));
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
    return value < -INT32_MAX ? INT32_MAX : std::abs(value);
}

} // namespace

GdiDeviceFont TDC::deviceFont() const
{
    GdiDeviceFont font;
    font.description = state_.font.Description();
    const int height = font.description.lfHeight;
    if (height == 0) {
        font.pixelHeight = kDefaultFontPoints * pixelsPerInch_ / 72;
    } else {
        font.pixelHeight = state_.mapping.heightToDevice(fontMagnitude(height));
        font.cellHeight = height > 0;
    }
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
    return {state_.mapping.widthToLogical(m.width), state_.mapping.heightToLogical(m.height())};
}

int TDC::devicePenWidth() const
{
    return std::max(state_.mapping.widthToDevice(state_.pen.GetWidth()), 1);
}
