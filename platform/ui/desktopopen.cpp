#include "platform/ui/desktopopen.h"

#include "platform/ui/uitesthooks.h"
#include "platform/ui/widgettext.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

bool openWithDesktopApplication(const std::string& path)
{
    if (UiTestHooks* hooks = UiTestHooks::active()) {
        hooks->recordDocumentOpened(path);
        return true;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(toQt(path)).absoluteFilePath()));
}

} // namespace platform
