#pragma once
// The dotted rectangle a control draws where it holds the keyboard focus, as
// Win32 list boxes and trackbars do: plain enough to see in any style, over
// a selected item as well as on the window's background.

#include <QColor>
#include <QRect>

class QPainter;

namespace platform {

void drawFocusMark(QPainter& painter, const QRect& area, const QColor& colour);

} // namespace platform
