#pragma once
// What the program asks of the desktop: the screen's width in pixels (the
// offscreen platform reports 800), whether the keyboard is the program's or
// another application's, and the one rule for a window shown in the course
// of a command: it never takes the keyboard from a window the user works in.
// Tests set the first two through UiTestHooks.

class QWidget;

namespace platform {

int screenWidth();
// False while another application has the keyboard.
bool applicationHasKeyboard();
// Whether showing window now would take the keyboard from a window the user
// works in: another application's, or another of the program's that is on
// the screen and active. A window so shown leaves the keyboard where it is.
bool keyboardHeldElsewhere(const QWidget& window);
// Shows window, taking the keyboard only where keyboardHeldElsewhere allows.
void showLeavingKeyboardElsewhere(QWidget& window);

} // namespace platform
