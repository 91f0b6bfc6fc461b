#pragma once
// Where a new top-level window opens and how small it may get: cascaded from
// the window of the same owner opened last, or beside its owner's window,
// and, where neither fits on the screen, where it covers the least of the
// owner's button row along its bottom edge, then of the owner; never exactly
// on another window of the owner. Also the smallest client size the user can
// drag a window to.

#include "platform/base/geometry.h"

#include <vector>

class TWindow;

namespace platform {

// The top left corner of a new window of size: owner is its owner's frame,
// screen the screen's free area, opened the frames of the owner's windows
// still open, the one opened last at the back.
TPoint newWindowPlace(const TRect& owner, const TSize& size, const TRect& screen, const std::vector<TRect>& opened);

// Moves window (made, top-level) to newWindowPlace beside the top-level
// window of owner; without an owner window it stays where it is.
void placeBesideOwner(TWindow& window, const TWindow* owner);

// The user cannot make window's client area smaller than size.
void setMinimumClientSize(TWindow& window, const TSize& size);

} // namespace platform
