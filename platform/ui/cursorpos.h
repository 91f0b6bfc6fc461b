#pragma once
// SetCursorPos: moves the mouse pointer to a point in screen coordinates.
// Where the platform does not let a program move the pointer (Wayland, the
// offscreen platform) nothing moves, so nothing may depend on the move.

#include "platform/base/geometry.h"

#include <optional>

bool SetCursorPos(int x, int y);

namespace platform {

// Test hook: the point the program last asked the pointer to move to.
std::optional<TPoint> lastCursorPosRequest();
void clearCursorPosRequest();

} // namespace platform
