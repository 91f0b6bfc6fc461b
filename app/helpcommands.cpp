// The Help menu (About, Contents) and the edit commands of the main dialog.
// The help is an HTML file installed beside the program, shown in a help
// window that belongs to the main frame and closes with the main dialog.

#include "app/aboutbox.h"
#include "app/maindialog.h"

#include "platform/ui/editcommands.h"
#include "platform/ui/widgettext.h"
#include "platform/ui/windowplacement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

namespace {
constexpr const char* helpFileName = "kestrova.html";

// The help window: Escape closes it, as it closes a dialog; the window is
// kept for the next Contents.
class HelpWindow : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

// The help file: beside the program, else in the program's data folder.
QString findHelpFile(const std::string& programDir)
{
    for (const QString& folder : {QCoreApplication::applicationDirPath(), platform::toQt(programDir)}) {
        const QFileInfo file(folder + "/" + helpFileName);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}
} // namespace

void TQuorvelDlgClient::showAbout()
{
    TAbtWin(this).Execute();
}

void TQuorvelDlgClient::helpContents()
{
    const QString file = findHelpFile(programDir);
    if (file.isEmpty())
        return; // no help to show: helpIsOpen() stays false
    if (!helpBrowser) {
        QWidget* owner = GetParent() ? GetParent()->GetHandle() : GetHandle();
        helpBrowser = new HelpWindow(owner);
        helpBrowser->setWindowFlag(Qt::Window);
        helpBrowser->setWindowTitle("Kestrova Help");
        helpBrowser->setOpenExternalLinks(true);
        helpBrowser->resize(640, 560);
        platform::placeBesideOwner(*helpBrowser, owner); // whole, on the owner's screen
    }
    helpBrowser->setSource(QUrl::fromLocalFile(file));
    helpBrowser->show();
    helpBrowser->raise();
}

bool TQuorvelDlgClient::helpIsOpen() const
{
    return helpBrowser && helpBrowser->isVisible();
}

void TQuorvelDlgClient::closeHelp()
{
    if (helpBrowser)
        helpBrowser->close();
}

void TQuorvelDlgClient::editCommand(int id)
{
    platform::runEditCommand(*this, id);
}

QTextBrowser* TQuorvelDlgClient::helpWindow() const
{
    return helpBrowser;
}
