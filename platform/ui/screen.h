#pragma once
// The screen's width in pixels (the offscreen platform reports 800); tests set
// it with UiTestHooks::setScreenWidth.

namespace platform {

int screenWidth();

} // namespace platform
