#include "platform/ui/screen.h"

#include "platform/ui/uitesthooks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

int screenWidth()
{
    if (UiTestHooks* hooks = UiTestHooks::active(); hooks && hooks->screenWidth())
        return *hooks->screenWidth();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

bool applicationHasKeyboard()
{
    if (UiTestHooks* hooks = UiTestHooks::active(); hooks && hooks->keyboardElsewhere())
        return false;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool keyboardHeldElsewhere(const QWidget& window, const QWidget* startedFrom)
{
    if (!applicationHasKeyboard())
        return true;
    const QWidget* active = QApplication::activeWindow();
    if (!active || active == window.window() || !active->isVisible())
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
    window.show();
}

} // namespace platform
