#pragma once
// Test hooks of the Qt side, next to platform::TestHarness: the answers of
// the common dialogs and scripts for property sheets. One UiTestHooks object
// at a time; what it holds ends with it. While a TestHarness is active no
// modal window is ever shown: one without an answer or script is reported
// (to the handler set here, or on standard error) and answers as cancelled.

#include <functional>
#include <string>

namespace platform {

class UiTestHooks {
public:
    UiTestHooks();
    ~UiTestHooks();
    UiTestHooks(const UiTestHooks&) = delete;
    UiTestHooks& operator=(const UiTestHooks&) = delete;

    static UiTestHooks* active();

    void onUnexpectedDialog(std::function<void(const std::string& what)> handler);

    // Used by the platform layer.
    void reportUnexpected(const std::string& what);

private:
    std::function<void(const std::string&)> unexpected_;
};

// Reports a modal window that the running test did not prepare for.
void reportUnexpectedDialog(const std::string& what);

} // namespace platform
