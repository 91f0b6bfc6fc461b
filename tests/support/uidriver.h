#pragma once
// Drivers that act on windows as the user does, so the notifications that
// user actions raise (and only those) reach the handlers: clicking, typing,
// picking list items, moving sliders, pressing keys, closing windows. A
// control is named by its window and control id. Each returns false when the
// user could not have done it (no such control, hidden or disabled).

#include "platform/ui/window.h"

#include <stdexcept>
#include <string>

class QWidget;

namespace kestrova::test {

// The control object of id in dialog, as type T; a missing or mistyped one
// throws, so a wrong id fails the test at once.
template <class T>
T& control(TWindow& dialog, int id)
{
    T* found = dynamic_cast<T*>(dialog.ChildWithId(id));
    if (!found)
        throw std::logic_error("no control " + std::to_string(id));
    return *found;
}

// The widget of control id of window, or nullptr.
QWidget* controlWidget(TWindow& window, int id);

bool click(TWindow& window, int id);
// Presses and releases the left button at point, in the control's own
// coordinates (a slider's groove beside its thumb, say).
bool clickAt(TWindow& window, int id, const TPoint& point);
// Types text key by key into an edit (or a combo box's edit field); the
// control's limits and filters apply as for the user.
bool typeText(TWindow& window, int id, const std::string& text);
// Replaces the text of an edit as the user would: select all, then type.
bool retype(TWindow& window, int id, const std::string& text);
// Puts text (UTF-8) on the clipboard and pastes it with Ctrl+V into an edit
// (or a combo box's edit field), at its cursor, and lets the box settle.
bool pasteText(TWindow& window, int id, const std::string& text);
// Seconds from Ctrl+V in an edit (the clipboard's text as it stands) until
// the edit has settled.
double secondsToPaste(QWidget& edit);
// Drops text (UTF-8), dragged from another program, onto the start of an edit.
bool dropText(TWindow& window, int id, const std::string& text);
bool pickItem(TWindow& window, int id, int index);
bool moveSlider(TWindow& window, int id, int position);
// A key pressed and released on the focused control of window (or on window),
// with the FSHIFT, FCONTROL, FALT modifiers held.
void pressKey(TWindow& window, int virtualKey, unsigned modifiers = 0);
// Opens the popups down to the menu item of commandId in frame's menu bar (so
// command enablers run) and chooses it; false when it is grayed or missing.
bool chooseMenuItem(TWindow& frame, int commandId);
// The close box of window.
void closeBox(TWindow& window);
void mouse(TWindow& window, MouseEvent event, const TPoint& point, UINT modKeys = 0);
// Picks the tab of page index of a property sheet.
bool showPage(TWindow& sheet, int index);
// Lets an armed window timer fire now; false when it is not armed.
bool fireTimer(TWindow& window, UINT timerId);
// Shows window and makes it the active window, as a click on its title bar
// does; false when it did not become active.
bool showActive(TWindow& window);

} // namespace kestrova::test
