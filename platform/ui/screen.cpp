#include "platform/ui/screen.h"

#include "platform/ui/uitesthooks.h"
#include "platform/ui/windowmanagerroundtrip.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

namespace platform {

int screenWidth()
{
    if (UiTestHooks* hooks = UiTestHooks::active(); hooks && hooks->screenWidth())
        return *hooks->screenWidth();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

namespace {

// Whether the keyboard is in another program's window, as the X server says
// at this moment; nothing off X11. Qt learns of a change only once it has
// read the server's events, and tells of the keyboard going to another
// program a moment later still (in case one of its own windows takes it
// next): a window shown in that moment on Qt's word would take the keyboard
// from the program the user has just gone to. No window (the keyboard left
// with a window of ours that went) is no other program's.
std::optional<bool> keyboardInAnotherProgram()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    // Another program's asking for the keyboard reaches the server's focus
    // only once the window manager has acted on it.
    windowManagerHasCaughtUp();
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return std::nullopt;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    constexpr xcb_window_t pointerRoot = 1;
    if (focus == XCB_NONE || focus == pointerRoot)
        return false;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it))
        if (it.data->root == focus)
            return false;
    // A window this connection made is ours, even one just destroyed whose
    // focus the server has not yet handed on.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return (focus & ~setup->resource_id_mask) != setup->resource_id_base;
}

} // namespace

bool applicationHasKeyboard()
{
    if (UiTestHooks* hooks = UiTestHooks::active(); hooks && hooks->keyboardElsewhere())
        return false;
    if (const std::optional<bool> elsewhere = keyboardInAnotherProgram())
        return !*elsewhere;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

namespace {

// Set on a window shown from another window's command (a progress window):
// the window the keyboard it holds belongs to.
constexpr const char* shownForProperty = "kestrovaShownFor";

} // namespace

bool keyboardHeldElsewhere(const QWidget& window, const QWidget* startedFrom)
{
    if (!applicationHasKeyboard())
        return true;
    const QWidget* active = QApplication::activeWindow();
    if (!active || active == window.window() || !active->isVisible())
        return false;
    if (active->property(shownForProperty).value<quintptr>() == reinterpret_cast<quintptr>(window.window()))
        return false;
    return !startedFrom || active != startedFrom->window();
}

void setTakesKeyboardWhenShown(QWidget& window, bool takes)
{
    window.setAttribute(Qt::WA_ShowWithoutActivating, !takes);
    // The property Qt's window-system plugins read when they map the window.
    if (QWindow* native = window.windowHandle())
        native->setProperty("_q_showWithoutActivating", !takes);
}

void showLeavingKeyboardElsewhere(QWidget& window, const QWidget* startedFrom)
{
    setTakesKeyboardWhenShown(window, !keyboardHeldElsewhere(window, startedFrom));
    if (startedFrom)
        window.setProperty(shownForProperty, reinterpret_cast<quintptr>(startedFrom->window()));
    window.show();
}

} // namespace platform
