#include "app/application.h"

#include "app/commandline.h"
#include "app/filetypes.h"
#include "app/mainframe.h"
#include "chartwindow/xyplotwin.h"
#include "indicators/plotwindowfactory.h"
#include "platform/base/registrystore.h"
#include "platform/base/uiservices.h"
#include "platform/ui/screen.h"

#include <filesystem>

namespace {
constexpr const char* applicationName = "Kestrova";
constexpr int mainMenuId = 100;
constexpr int minimumScreenWidth = 800;

std::string programPath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}
} // namespace

void registerChartWindowMaker()
{
    setPlotWindowMaker([](TWindow* parent) -> plotWin* { return new xyPlotWin(parent); });
}

TQuorvelApp::TQuorvelApp(int& argc, char** argv) : TApplication(applicationName, argc, argv) {}

TQuorvelApp::TQuorvelApp() : TApplication(applicationName) {}

void TQuorvelApp::InitMainWindow()
{
    // The main window never starts maximised; hidden and minimised-inactive stay.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_SHOWMINNOACTIVE)
        nCmdShow = SW_SHOWNORMAL;
    registerChartWindowMaker();
    frame_ = new TSDIDecFrame(nullptr, applicationName);
    frame_->SetFlag(wfShrinkToClient);
    frame_->AssignMenu(mainMenuId);
    frame_->SetAcceleratorTable(mainMenuId);
    SetMainWindow(frame_);
}

void TQuorvelApp::InitInstance()
{
    TApplication::InitInstance();
    processCommandLine(GetCmdLine());
}

void TQuorvelApp::processCommandLine(const std::string& commandLine)
{
    if (asksToUnregister(commandLine))
        unregisterFileTypes();
    else
        registerFileTypes();
}

void TQuorvelApp::registerFileTypes()
{
    platform::RegistryStore store = platform::RegistryStore::userStore();
    ::registerFileTypes(store, programPath());
}

void TQuorvelApp::unregisterFileTypes()
{
    platform::RegistryStore store = platform::RegistryStore::userStore();
    ::unregisterFileTypes(store);
}

int runKestrova(int argc, char** argv)
{
    TQuorvelApp application(argc, argv);
    if (platform::screenWidth() < minimumScreenWidth) {
        MessageBox(nullptr, "Please use 600 by 800 or higher screen resolution", "Screen Resolution",
                   MB_OK | MB_ICONERROR);
        return 0;
    }
    return application.Run();
}
