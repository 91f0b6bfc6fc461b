/*
 * Moves the pointer through Qt and keeps each requested point in a function-local static that
 * tests read back or clear.
 */
#include "platform/ui/cursorpos.h"

#include <QCursor>

namespace {
std::optional<TPoint>& lastRequest()
{
    static std::optional<TPoint> point;
    return point;
}
} // namespace

bool SetCursorPos(int x, int y)
{
    lastRequest() = TPoint(x, y);
    QCursor::setPos(x, y);
    return true;
}

namespace platform {

std::optional<TPoint> lastCursorPosRequest() { return lastRequest(); }
void clearCursorPosRequest() { lastRequest().reset(); }

} // namespace platform
