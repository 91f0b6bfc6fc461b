#pragma once
// A round trip through the X window manager: what the X server reports
// after it (who has the keyboard) includes every request the window manager
// had been sent before it, such as another program's asking for the
// keyboard, which the server itself only learns of once the window manager
// has acted on it.

namespace platform {

// Asks the window manager for a new window's frame extents on a connection
// of its own and waits, up to a bound and taking no window messages, until it
// answers. False where there is no X11 display, the window manager does not
// offer the request or does not answer in time: then nothing is known of the
// requests it still holds.
bool windowManagerHasCaughtUp();

} // namespace platform
