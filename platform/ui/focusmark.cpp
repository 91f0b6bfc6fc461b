/*
 * Draws the dotted focus rectangle with a one-pixel cosmetic pen and gives the painter its state
 * back afterwards.
 */
#include "platform/ui/focusmark.h"

#include <QPainter>
#include <QPen>

namespace platform {

void drawFocusMark(QPainter& painter, const QRect& area, const QColor& colour)
{
    painter.save();
    QPen pen(colour, 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Shrunk by one so the right and bottom edges fall inside area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace platform
