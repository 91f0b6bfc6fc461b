#pragma once
// What the chart tests read from a painted chart: pixels of a colour in an
// image, lines of a pen and the places of texts among recorded drawing calls,
// and where rendered PNG files go to be looked at.

#include "platform/base/gdicoorddc.h"
#include "platform/base/gdirecorddc.h"
#include "platform/ui/gdiqtfont.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace charttest {

// rendered_charts/ beside the test program, taken before any test moves into
// a temporary working directory.
inline const std::filesystem::path renderedChartsDir = std::filesystem::current_path() / "rendered_charts";

inline void saveRenderedPng(const QImage& image, const char* name)
{
    std::filesystem::create_directories(renderedChartsDir);
    image.save(QString::fromStdString((renderedChartsDir / name).string()));
}

inline QRgb pixelOf(TColor colour) { return qRgb(int(colour.Red()), int(colour.Green()), int(colour.Blue())); }

// Pixels of a colour inside area (clipped to the image).
inline int countPixels(const QImage& image, const TRect& area, QRgb colour)
{
    int n = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, image.width()); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Lines drawn in a pen, at least minLength device units long (markers are short).
inline int linesWith(const std::vector<GdiRecord>& records, TColor colour, int width, int minLength = 0)
{
    int n = 0;
    for (const GdiRecord& r : records) {
        if (r.shape.kind != GdiShape::Line || r.state.pen.GetColor() != colour || r.state.pen.GetWidth() != width)
            continue;
        const TPoint& a = r.shape.device[0];
        const TPoint& b = r.shape.device[1];
        n += std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) >= minLength;
    }
    return n;
}

// A recorded text measured with its font as the mapping in force when it was
// drawn makes it.
inline GdiTextMetrics drawnTextMetrics(const GdiRecord& text)
{
    TCoordinateDC measure(qtTextMeasure());
    const GdiMapping& mapping = text.state.mapping;
    measure.SetMapMode(mapping.mode());
    measure.SetWindowExt(mapping.windowExt());
    measure.SetViewportExt(mapping.viewportExt());
    measure.SelectObject(text.state.font);
    return measure.measureDevice(text.shape.text);
}

// The device rectangle a recorded text covers, by its alignment, measured
// with the real fonts (an unrotated text on a context that maps one to one).
inline TRect textRect(const GdiRecord& text)
{
    TCoordinateDC measure(qtTextMeasure());
    measure.SelectObject(text.state.font);
    const GdiTextMetrics m = measure.measureDevice(text.shape.text);
    const TPoint at = text.shape.device[0];
    const UINT align = text.state.textAlign;
    int left = at.x;
    if ((align & TA_CENTER) == TA_CENTER)
        left -= m.width / 2;
    else if (align & TA_RIGHT)
        left -= m.width;
    int top = at.y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= m.ascent;
    else if (align & TA_BOTTOM)
        top -= m.height();
    return TRect(left, top, left + m.width, top + m.height());
}

} // namespace charttest
