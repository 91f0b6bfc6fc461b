#include "platform/ui/keytracker.h"

#include "platform/base/keystate.h"
#include "platform/base/menuresource.h"
#include "platform/base/wintypes.h"

#include <QKeyEvent>
#include <QMessageBox>

namespace platform {

int virtualKeyOf(const QKeyEvent& event)
{
    int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return 0x2D; // VK_INSERT
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

unsigned modifiersOf(const QKeyEvent& event)
{
    unsigned modifiers = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        modifiers |= FSHIFT;
    if (event.modifiers() & Qt::ControlModifier)
        modifiers |= FCONTROL;
    if (event.modifiers() & Qt::AltModifier)
        modifiers |= FALT;
    return modifiers;
}

bool KeyTracker::eventFilter(QObject* watched, QEvent* event)
{
    // Keys let go while another program has the keyboard send us no release.
    if (event->type() == QEvent::ApplicationDeactivate)
        releaseAllKeys();
    // A key let go just as the window it was pressed in closes (Enter accepting
    // a file dialog) may find no window to tell: once another window takes the
    // keyboard, keys pressed before count as released. A key still held shows
    // again by its repeats; Shift, Ctrl and Alt, which do not repeat and are
    // held while clicking into another window, stay.
    if (event->type() == QEvent::WindowActivate)
        releaseAllKeysButModifiers();
    // The key that answered a message box is the box's: the window beneath,
    // and a close held until the box's handler returned, must not read it as
    // still down before its release arrives.
    if (event->type() == QEvent::Hide && qobject_cast<QMessageBox*>(watched))
        releaseAllKeysButModifiers();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        noteKeyEvent(*static_cast<QKeyEvent*>(event));
    return QObject::eventFilter(watched, event);
}

void noteKeyEvent(const QKeyEvent& key)
{
    // An event passing several objects on its way up sets the same state each
    // time; a repeat's release is no release.
    const bool press = key.type() == QEvent::KeyPress;
    if (press || !key.isAutoRepeat()) {
        if (int vk = virtualKeyOf(key))
            setKeyDown(vk, press);
    }
}

} // namespace platform
