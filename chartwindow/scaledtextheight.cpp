// Line heights of a chart's texts over the sizes its window may take.

#include "chartwindow/scaledtextheight.h"

#include "platform/base/gdicoorddc.h"
#include "platform/ui/gdiqtfont.h"

#include <algorithm>

int lineHeightAt(const TFontPtr& font, const char* text, const TSize& setup, int clientHeight)
{
    // A degenerate size gives 0 instead of dividing by zero below.
    if (setup.cx <= 0 || setup.cy <= 0 || clientHeight <= 0)
        return 0;
    TCoordinateDC measure(qtTextMeasure());
    if (font)
        measure.SelectObject(*font);
    measure.SetMapMode(MM_ANISOTROPIC);
    measure.SetWindowExt(setup);
    measure.SetViewportExt(TSize(setup.cx, clientHeight));
    // Only the vertical scale differs from one to one. For example, 13 device pixels at
    // clientHeight 300 with setup.cy 400 give (5200 + 299) / 300 = 18.
    const int device = measure.measureDevice(text).height();
    // Rounded up into set-up units.
    return (device * setup.cy + clientHeight - 1) / clientHeight;
}

int tallestLine(const TFontPtr& font, const char* text, const TSize& setup, const TSize& smallest)
{
    int tallest = 0;
    const int lowest = smallest.cy > 0 ? smallest.cy : setup.cy;
    // Steps one height at a time below the set-up height and an eighth of it above. For example,
    // with setup.cy 400 from 300: 300 to 399, then 400, 450 and so on up to 800.
    for (int height = lowest; height <= std::max(2 * setup.cy, lowest);
         height += height < setup.cy ? 1 : std::max(setup.cy / 8, 1))
        tallest = std::max(tallest, lineHeightAt(font, text, setup, height));
    return tallest;
}
