#pragma once
// Room for a window's whole title. The window manager cuts a title that is
// wider than the window's title bar, and a dialog's layout or a message box's
// text may make a window narrower than its title.

#include <QString>

class QMessageBox;

namespace platform {

// The width a top-level window needs for its title bar to show title whole:
// the title in a bold face of the desktop's font (as title bars show it),
// beside the window's icon and buttons.
int titleBarWidth(const QString& title);

// A message box sizes itself to its text when shown; this keeps it at least
// as wide as its title needs.
void makeRoomForTitle(QMessageBox& box);

} // namespace platform
