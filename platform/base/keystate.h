#pragma once
// Which keys are held down. The user interface feeds it from its key events
// (a repeat is no new press); tests press and release keys directly. Answers use the
// Win32 convention: the high bit (a negative short) means "down".

namespace platform {

void setKeyDown(int virtualKey, bool down);
void releaseAllKeys();
// Shift, Ctrl and Alt stay as they are.
void releaseAllKeysButModifiers();
bool isKeyDown(int virtualKey);

} // namespace platform

short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);
