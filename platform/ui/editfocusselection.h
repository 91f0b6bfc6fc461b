#pragma once
// As in a Win32 dialog, an edit that the keyboard brings the focus to (its
// window opening with the focus there, Tab, Shift+Tab) has its whole text
// selected, so that what the user types replaces it; a full edit would
// otherwise refuse every key. A click places the caret instead, and a window
// the user comes back to gives the focus back with the text as it was.

class QLineEdit;

namespace platform {

// Watches edit for as long as it lives.
void selectTextOnKeyboardFocus(QLineEdit& edit);

} // namespace platform
