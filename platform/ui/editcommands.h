#pragma once
// The framework's edit commands (Undo, Cut, Copy, Paste, Delete, Clear) on
// the edit box that has the focus in a window: a plain edit or a combo box's
// edit field. Cut, Copy and Paste go through the system clipboard.

#include "platform/base/editcommandids.h"

class TWindow;

namespace platform {

// Runs command on the focused edit box of window; false (and nothing done)
// when no edit box of window has the focus or command is no edit command.
bool runEditCommand(TWindow& window, int command);

} // namespace platform
