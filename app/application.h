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
    // Without a command line (tests).
    TQuorvelApp();

    void InitMainWindow() override;
    void InitInstance() override;

    void processCommandLine(const std::string& commandLine);
    void registerFileTypes();
    void unregisterFileTypes();

    TFrameWindow* frame() const { return frame_; }

private:
    TFrameWindow* frame_ = nullptr;
};

// Lets the indicator engine make chart windows (xyPlotWin).
void registerChartWindowMaker();

// The program: refuses a screen narrower than 800 pixels, otherwise runs the
// application; the exit code.
int runKestrova(int argc, char** argv);
