/*
 * Writes fills and pen lines straight into image rows; row() adds the offset and steps by the
 * stride. layChain walks each line with GdiLineWalk and writes each visible pixel as it is
 * reached, so later lines overwrite earlier ones with no buffer.
 */
#include "platform/base/gdipixelrows.h"

#include "platform/base/gdiraster.h"

#include <algorithm>

void GdiPixelRows::fill(const TRect& rect, std::uint32_t pixel)
{
    for (int y = rect.top; y < rect.bottom; ++y)
        std::fill_n(row(y) + rect.left, rect.Width(), pixel);
}

void GdiPixelRows::layChain(const TPoint* vertices, size_t count, int styleStart, std::uint32_t styleMask,
                            bool gapsShown, std::uint32_t pen, std::uint32_t gap, const TRect& visible)
{
    const std::uint32_t solid = (std::uint32_t{1} << kGdiStylePeriod) - 1;
    // A solid pen needs no pattern position, so its lines are laid without tracking it.
    if ((styleMask & solid) == solid) {
        for (size_t i = 0; i + 1 < count; ++i)
            GdiLineWalk(vertices[i], vertices[i + 1], visible).walk([&](long long, int x, int y) { row(y)[x] = pen; });
        return;
    }
    int style = styleStart;
    for (size_t i = 0; i + 1 < count; ++i) {
        GdiLineWalk(vertices[i], vertices[i + 1], visible).walk([&](long long index, int x, int y) {
            const bool on = (styleMask >> ((style + index) % kGdiStylePeriod) & 1) != 0;
            if (on || gapsShown)
                row(y)[x] = on ? pen : gap;
        });
        // The pattern runs on by the whole line length, clipped pixels included.
        style = gdiStyleAfterLine(style, vertices[i], vertices[i + 1]);
    }
}
