/*
 * Keeps one held-or-released bit for each of the 256 virtual-key codes, set by setKeyDown and read
 * by isKeyDown and the two Win32-style queries.
 */
#include "platform/base/keystate.h"

#include "platform/base/wintypes.h"

#include <bitset>

namespace {
std::bitset<256> heldKeys;
}

namespace platform {

void setKeyDown(int virtualKey, bool down)
{
    // Codes outside 0..255 are dropped here and read as up in isKeyDown.
    if (virtualKey >= 0 && virtualKey < 256)
        heldKeys.set(static_cast<std::size_t>(virtualKey), down);
}

void releaseAllKeys() { heldKeys.reset(); }

void releaseAllKeysButModifiers()
{
    const bool shift = isKeyDown(VK_SHIFT), control = isKeyDown(VK_CONTROL), alt = isKeyDown(VK_MENU);
    heldKeys.reset();
    setKeyDown(VK_SHIFT, shift);
    setKeyDown(VK_CONTROL, control);
    setKeyDown(VK_MENU, alt);
}

bool isKeyDown(int virtualKey)
{
    return virtualKey >= 0 && virtualKey < 256 && heldKeys.test(static_cast<std::size_t>(virtualKey));
}

} // namespace platform

// 0x8000 as a short is negative, the down answer; the async query reads the same table.
short GetKeyState(int virtualKey) { return platform::isKeyDown(virtualKey) ? short(0x8000) : short(0); }
short GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }
