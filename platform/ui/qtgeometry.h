#pragma once
// The one conversion of Qt's rectangles to the program's: a QRect names its
// last column and row, a TRect the ones just past it.

#include "platform/base/geometry.h"

#include <QRect>

namespace platform {

inline TRect toTRect(const QRect& r)
{
    return TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

} // namespace platform
