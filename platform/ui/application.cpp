#include "platform/ui/application.h"

#include "platform/base/uiservices.h"
#include "platform/ui/comboboxaccessibility.h"
#include "platform/ui/deferredaccessibility.h"
#include "platform/ui/listboxaccessibility.h"
#include "platform/ui/keytracker.h"
#include "platform/ui/qtuibackend.h"
#include "platform/ui/refusalaccessibility.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QWidget>

#include <cassert>
#include <clocale>

namespace {
TApplication* current = nullptr;

// Qt's GLib event loop writes to an eventfd for every event posted to it, and
// making a window posts a few for each control: on a virtual machine those
// writes cost a tenth of opening a chart. The program needs nothing from
// GLib's loop, so it runs Qt's own unless the user chose in QT_NO_GLIB, and
// Qt's own dialogs, as a GTK dialog runs only in GLib's loop. The programs it
// starts do not inherit the choice.
std::unique_ptr<QApplication> makeQApplication(int& argc, char** argv)
{
    const bool userChose = qEnvironmentVariableIsSet("QT_NO_GLIB");
    if (!userChose)
        qputenv("QT_NO_GLIB", "1");
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto application = std::make_unique<QApplication>(argc, argv);
    if (!userChose)
        qunsetenv("QT_NO_GLIB");
    return application;
}
} // namespace

TApplication::TApplication(const std::string& name, int& argc, char** argv) : nCmdShow(SW_SHOWNORMAL), name_(name)
{
    for (int i = 1; i < argc; ++i)
        cmdLine_ += (i > 1 ? " " : "") + std::string(argv[i]);
    qapp_ = makeQApplication(argc, argv);
    start();
}

TApplication::TApplication(const std::string& name) : nCmdShow(SW_SHOWNORMAL), name_(name), ownArg0_(name)
{
    ownArgv_[0] = ownArg0_.data();
    qapp_ = makeQApplication(ownArgc_, ownArgv_);
    start();
}

void TApplication::start()
{
    assert(current == nullptr && "one TApplication at a time");
    current = this;
    // QApplication has just set every locale category from the environment.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QString::fromStdString(name_));
    // Before the stand-ins, which are asked first.
    platform::installListBoxAccessibility();
    platform::installComboBoxAccessibility();
    platform::installRefusalAccessibility(); // wraps the interfaces of the factories before it
    platform::deferAccessibleInterfaces();
    keyTracker_ = std::make_unique<platform::KeyTracker>();
    qapp_->installEventFilter(keyTracker_.get());
    backend_ = std::make_unique<platform::QtUiBackend>();
    platform::installUiBackend(backend_.get());
}

TApplication::~TApplication()
{
    delete mainWindow_;
    platform::installUiBackend(nullptr);
    qapp_->removeEventFilter(keyTracker_.get());
    current = nullptr;
}

TApplication* TApplication::instance() { return current; }

void TApplication::PumpWaitingMessages() { platform::pumpWaitingMessages(); }

void TApplication::InitMainWindow() {}

void TApplication::SetMainWindow(TWindow* window) { mainWindow_ = window; }

void TApplication::InitInstance()
{
    InitMainWindow();
    if (!mainWindow_)
        return;
    // Shown once, as nCmdShow says (a program started hidden stays hidden).
    mainWindow_->setCreateHidden(true);
    bool created = mainWindow_->Create();
    mainWindow_->setCreateHidden(false);
    if (created)
        mainWindow_->ShowWindow(nCmdShow);
}

int TApplication::Run()
{
    InitInstance();
    if (!mainWindow_ || !mainWindow_->IsWindow())
        return 0;
    // The loop ends when the main window is gone.
    QObject::connect(mainWindow_->GetHandle(), &QObject::destroyed, qapp_.get(), &QCoreApplication::quit);
    return QApplication::exec();
}
