#pragma once
// What the program asks of the desktop: the screen's width in pixels (the
// offscreen platform reports 800), whether the keyboard is the program's or
// another application's, and the one rule for a window shown in the course
// of a command: it never takes the keyboard from a window the user works in.
// Tests set the first two through UiTestHooks.

class QWidget;

namespace platform {

int screenWidth();
// False while another application has the keyboard, as the window system
// says at this moment (on X11 the X server, which knows before Qt does).
bool applicationHasKeyboard();
// Whether showing window now would take the keyboard from a window the user
// works in: another application's, or another of the program's that is on
// the screen and active. The window whose command shows it (startedFrom, a
// window or a control in one) is not another: the user gave the command
// there and waits for what it shows. Nor is a window that command showed
// (its progress window) when window comes back at the command's end.
bool keyboardHeldElsewhere(const QWidget& window, const QWidget* startedFrom = nullptr);
// Whether window, at its next showing, takes the keyboard. The window
// manager decides from what the window tells it when it is mapped (a user
// time of 0 on X11), which Qt sets from the attribute only when it makes
// the native window: one made already is told here too.
void setTakesKeyboardWhenShown(QWidget& window, bool takes);
// Shows window, taking the keyboard only where keyboardHeldElsewhere allows.
void showLeavingKeyboardElsewhere(QWidget& window, const QWidget* startedFrom = nullptr);

} // namespace platform
