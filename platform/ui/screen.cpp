#include "platform/ui/screen.h"

#include "platform/ui/uitesthooks.h"

#include <QGuiApplication>
#include <QScreen>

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

} // namespace platform
