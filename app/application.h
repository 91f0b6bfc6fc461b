#pragma once
// TQuorvelApp: the application object of the program, "Kestrova". Its main
// window is the frame with menu 100 and accelerator table 100 whose client is
// the main dialog; after the main window exists it registers or (with the
// "unregister" option) removes the document-type keys.

#include "platform/ui/application.h"

class TFrameWindow;

class TQuorvelApp : public TApplication {
public:
    TQuorvelApp(int& argc, char** argv);

    void InitMainWindow() override;
    void InitInstance() override;

    void processCommandLine(const std::string& commandLine);
};

// Lets the indicator engine make chart windows (xyPlotWin).
void registerChartWindowMaker();

// The main frame (menu 100, accelerator table 100, sized around its client,
// the main dialog), not yet created.
TFrameWindow* createMainFrame();

// False, after saying so, on a screen narrower than 800 pixels.
bool screenWideEnough();

// Registers the document-type keys in the user's store, or removes them when
// the command line asks to unregister.
void handleCommandLine(const std::string& commandLine, const std::string& programPath);

// The program: refuses a screen narrower than 800 pixels, otherwise runs the
// application; the exit code.
int runKestrova(int argc, char** argv);
