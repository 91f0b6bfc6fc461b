/*
 * Defines the black and white colour constants and TPen's constructors, which keep the width in
 * lopnWidth.x.
 */
#include "platform/base/gdiobjects.h"

const TColor TColor::Black(0, 0, 0);
const TColor TColor::White(255, 255, 255);

TPen::TPen(TColor color, int width, UINT style)
{
    description_.lopnStyle = style;
    description_.lopnWidth = TPoint(width, 0);
    description_.lopnColor = color.GetValue();
}

TPen::TPen(const LOGPEN& description) : description_(description) {}
