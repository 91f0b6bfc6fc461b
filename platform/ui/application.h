#pragma once
// TApplication: the one application object. It owns the QApplication, keeps
// the numeric locale at "C" (Qt adopts the user's locale, and strtod and
// printf would then read and write "2,0"), installs the Qt user-interface
// services and the key tracker, and runs the message loop.

#include <memory>
#include <string>

class QApplication;
class TFrameWindow;
class TWindow;

namespace platform {
class KeyTracker;
class QtUiBackend;
} // namespace platform

class TApplication {
public:
    // argc and argv must outlive the application (those of main do).
    TApplication(const std::string& name, int& argc, char** argv);
    // For programs and tests without a command line.
    explicit TApplication(const std::string& name);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    static TApplication* instance();

    const std::string& GetName() const { return name_; }
    // The command line after the program name, its arguments joined by blanks.
    const std::string& GetCmdLine() const { return cmdLine_; }

    // Processes the events that are waiting, then returns.
    void PumpWaitingMessages();

    // InitInstance, then the message loop until the main window closes; the exit code.
    virtual int Run();
    // Makes the main window (InitMainWindow), creates and shows it.
    virtual void InitInstance();
    // Sets the main window; the program's override makes it.
    virtual void InitMainWindow();

    void SetMainWindow(TWindow* window);
    TWindow* GetMainWindow() const { return mainWindow_; }

    // How the main window is shown first (SW_SHOWNORMAL unless changed).
    int nCmdShow;

private:
    void start();

    std::string name_;
    std::string cmdLine_;
    int ownArgc_ = 1;
    char* ownArgv_[2] = {nullptr, nullptr};
    std::string ownArg0_;
    std::unique_ptr<QApplication> qapp_;
    std::unique_ptr<platform::KeyTracker> keyTracker_;
    std::unique_ptr<platform::QtUiBackend> backend_;
    TWindow* mainWindow_ = nullptr;
};
