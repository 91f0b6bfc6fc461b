#pragma once
// The few user-interface services that the libraries below the user interface
// need: ownerless message boxes, pumping waiting messages, and the window of a
// modeless progress dialog. platform_ui installs the Qt back end when the
// application starts; without it a headless back end answers, so the database
// and indicator libraries run and test without a window system.

#include "platform/base/wintypes.h"

#include <memory>
#include <string>

class TWindow; // defined by platform_ui

namespace platform {

// The window part of a modeless progress dialog (a message line and a 0-100 gauge).
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void create() = 0;
    virtual bool isWindow() const = 0; // false once the user (or the owner) closed it
    virtual void destroy() = 0;
    virtual void setMessage(const std::string& text) = 0;
    virtual void setPercent(int percent) = 0; // already within 0..100
};

// While one lives, the user's input (keys, clicks, the wheel, close requests)
// reaches only the takers and message boxes; the other windows' input is
// dropped, their close requests carried out once no handler runs any more.
class InputHold {
public:
    enum class Takers {
        none,              // a wait inside an operation that dispatches no messages
        answeringWindows,  // a pump: progress windows, a dialog running its own exchange
    };
    explicit InputHold(Takers takers);
    ~InputHold();
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;
};

class UiBackend {
public:
    virtual ~UiBackend() = default;
    virtual int messageBox(TWindow* owner, const std::string& text, const std::string& caption, UINT flags) = 0;
    virtual void pumpWaitingMessages() = 0;
    // Repaints what waits to be painted, and runs nothing else that can be helped.
    virtual void repaintWaitingWindows() {}
    virtual void holdInput(bool begin, InputHold::Takers takers) { (void)begin, (void)takers; }
    // Shows the wait cursor over the program's windows (on), or no longer (off); calls nest.
    virtual void showWaitCursor(bool on) = 0;
    virtual std::unique_ptr<ProgressView> makeProgressView(TWindow* parent, int resourceId) = 0;
};

// The back end in use; the headless one until another is installed.
UiBackend& uiBackend();
// Installs a back end (nullptr restores the headless one). The caller keeps ownership.
void installUiBackend(UiBackend* backend);

// Processes the window messages that are waiting, then returns. Long operations
// call it between steps so the program stays responsive and can be stopped.
// The user's input meanwhile reaches only the windows that answer during waits
// (a progress window, whose closing stops the operation; a dialog running its
// own exchange, whose Cancel stops it): the handler that pumps finds every
// other window as it left it.
void pumpWaitingMessages();
// Repaints the windows while an operation that dispatches no messages waits
// (for another program's lock); no input reaches any window meanwhile.
void repaintWaitingWindows();

// The wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor() { uiBackend().showWaitCursor(true); }
    ~WaitCursor() { uiBackend().showWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A headless progress view: keeps the text and percentage, and is "closed" by
// closeByUser() (tests do that to stand in for the Cancel button).
class HeadlessProgressView : public ProgressView {
public:
    void create() override { created_ = true; open_ = true; }
    bool isWindow() const override { return open_; }
    void destroy() override { open_ = false; }
    void setMessage(const std::string& text) override { message_ = text; }
    void setPercent(int percent) override { percent_ = percent; }

    void closeByUser() { open_ = false; }
    bool created() const { return created_; }
    const std::string& message() const { return message_; }
    int percent() const { return percent_; }

private:
    bool created_ = false;
    bool open_ = false;
    std::string message_;
    int percent_ = 0;
};

} // namespace platform

// Shows a modal message box and returns the button pressed (IDOK, IDYES, ...).
// An ownerless box (owner nullptr) leaves the other windows usable.
int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, UINT flags);
