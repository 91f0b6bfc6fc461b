#pragma once
// What the program asks of the desktop: the screen's width in pixels (the
// offscreen platform reports 800) and whether the keyboard is the program's
// or another application's. Tests set both through UiTestHooks.

namespace platform {

int screenWidth();
// False while another application has the keyboard.
bool applicationHasKeyboard();

} // namespace platform
