#include "platform/ui/desktopopen.h"

#include "platform/ui/qttext.h"
#include "platform/ui/uitesthooks.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

// The desktop hands a document to xdg-open, which starts on any request and
// fails later, unseen, when no application is registered for the type. Asking
// the same registry first (a short query, not the application) tells the
// caller. Without xdg-mime the desktop's own answer has to serve.
bool noApplicationRegisteredFor(const QString& file)
{
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess query;
    query.start("xdg-mime", {"query", "default", type});
    if (!query.waitForStarted(2000))
        return false;
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool openWithDesktopApplication(const std::string& path)
{
    if (UiTestHooks* hooks = UiTestHooks::active()) {
        hooks->recordDocumentOpened(path);
        return hooks->desktopOpensDocuments();
    }
    const QString file = QFileInfo(platform::pathToQt(path)).absoluteFilePath();
    if (noApplicationRegisteredFor(file))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace platform
