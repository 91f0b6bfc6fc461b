#include "platform/ui/screen.h"

#include "platform/ui/uitesthooks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

bool keyboardHeldElsewhere(const QWidget& window)
{
    if (!applicationHasKeyboard())
        return true;
    const QWidget* active = QApplication::activeWindow();
    return active && active != window.window() && active->isVisible();
}

void showLeavingKeyboardElsewhere(QWidget& window)
{
    window.setAttribute(Qt::WA_ShowWithoutActivating, keyboardHeldElsewhere(window));
    window.show();
}

} // namespace platform
