#pragma once
// Where a new top-level window opens and how small it may get: beside its
// owner's window when it fits there, else cascaded from it, always on the
// owner's screen; and the smallest client size the user can drag it to.

#include "platform/base/geometry.h"

class TWindow;

namespace platform {

// Moves window (made, top-level) beside the top-level window of owner, or
// cascaded from it; without an owner window it stays where it is.
void placeBesideOwner(TWindow& window, const TWindow* owner);

// The user cannot make window's client area smaller than size.
void setMinimumClientSize(TWindow& window, const TSize& size);

} // namespace platform
