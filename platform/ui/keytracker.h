#pragma once
// Feeds the key-state store (platform/base/keystate.h) from the application's
// key events, so GetKeyState answers for keys the user holds. A held key is
// down from its press (or any repeat) to its release. When the application
// loses the keyboard, every key counts as released; when one of its windows
// takes the keyboard, or a message box goes, every key but the modifiers does.

#include <QObject>

class QKeyEvent;

namespace platform {

// The Win32 virtual-key code of a Qt key event, or 0 when it has none.
int virtualKeyOf(const QKeyEvent& event);

// The FSHIFT, FCONTROL and FALT modifiers of a key event.
unsigned modifiersOf(const QKeyEvent& event);

// Sets the key state from a key event (also for one held back from every window).
void noteKeyEvent(const QKeyEvent& event);

class KeyTracker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform
