/*
 * Starts the program: the application object is built, a screen narrower than 800 pixels stops it,
 * and otherwise the message loop runs. Main-window setup registers the chart-window maker before
 * building the titled frame with its icon, menu and accelerators. Instance setup then registers or
 * removes the document-type keys, as the command line asks. The program path used for the icon
 * value is read from the process's executable link.
 */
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
constexpr int programIconId = 1001;
constexpr int minimumScreenWidth = 800;

std::string programPath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the empty string is what reaches the icon value.
    return error ? std::string() : path.string();
}
} // namespace

void registerChartWindowMaker()
{
    setPlotWindowMaker([](TWindow* parent) -> plotWin* { return new xyPlotWin(parent); });
}

TFrameWindow* createMainFrame()
{
    auto* frame = new TSDIDecFrame(nullptr, applicationName);
    frame->SetIcon(programIconId);
    frame->SetIconSm(programIconId);
    frame->SetFlag(wfShrinkToClient);
    frame->AssignMenu(mainMenuId);
    frame->SetAcceleratorTable(mainMenuId);
    return frame;
}

bool screenWideEnough()
{
    // The test is >=, so a screen exactly 800 pixels wide is accepted.
    if (platform::screenWidth() >= minimumScreenWidth)
        return true;
    MessageBox(nullptr, "Please use 600 by 800 or higher screen resolution", "Screen Resolution",
               MB_OK | MB_ICONERROR);
    return false;
}

void handleCommandLine(const std::string& commandLine, const std::string& programPath)
{
    platform::RegistryStore store = platform::RegistryStore::userStore();
    if (asksToUnregister(commandLine))
        unregisterFileTypes(store);
    else
        registerFileTypes(store, programPath);
}

TQuorvelApp::TQuorvelApp(int& argc, char** argv) : TApplication(applicationName, argc, argv) {}

void TQuorvelApp::InitMainWindow()
{
    // The main window never starts maximised; hidden and minimised-inactive stay.
    if (nCmdShow != SW_HIDE && nCmdShow != SW_SHOWMINNOACTIVE)
        nCmdShow = SW_SHOWNORMAL;
    registerChartWindowMaker();
    SetMainWindow(createMainFrame());
}

void TQuorvelApp::InitInstance()
{
    // Base setup comes first, so the main window exists before the file-type keys are changed.
    TApplication::InitInstance();
    processCommandLine(GetCmdLine());
}

void TQuorvelApp::processCommandLine(const std::string& commandLine)
{
    handleCommandLine(commandLine, programPath());
}

int runKestrova(int argc, char** argv)
{
    TQuorvelApp application(argc, argv);
    // On a screen that is too narrow, the program exits with code 0 and never runs the
    // application.
    if (!screenWideEnough())
        return 0;
    return application.Run();
}
