#pragma once
// The modeless progress window of long database operations: a message line and
// a 0-100 percent gauge. The user may close it at any time; an operation that
// was handed one tests IsWindow() before each step and stops once it is gone.
// The object outlives its window: its creator closes the window if it still
// exists and deletes the object afterwards.

#include "platform/base/uiservices.h"
#include "platform/base/wintypes.h"

#include <memory>
#include <string>

class TWindow;

class TWaitWin {
public:
    TWaitWin(TWindow* parent, int resId);
    virtual ~TWaitWin();
    TWaitWin(const TWaitWin&) = delete;
    TWaitWin& operator=(const TWaitWin&) = delete;

    // Shows the window with the gauge at 0.
    virtual bool Create();
    // A progress window never keeps its parent from closing.
    virtual bool CanClose() { return true; }
    bool IsWindow() const;
    // Closes the window (its result code is that of Cancel).
    void Destroy(int retVal = IDCANCEL);

    // Sets the gauge, kept within 0..100, and repaints it at once.
    void setPercent(int percent);
    // Replaces the message line and repaints it at once.
    void setMessage(const std::string& message);

    // The window part, which tests reach to stand in for the user.
    platform::ProgressView& view() { return *view_; }

private:
    std::unique_ptr<platform::ProgressView> view_;
};
