#pragma once
// The user-interface services of platform/base/uiservices.h on Qt: message
// boxes, the message pump, the wait cursor and the progress window.

#include "platform/base/uiservices.h"

namespace platform {

class QtUiBackend : public UiBackend {
public:
    int messageBox(TWindow* owner, const std::string& text, const std::string& caption, UINT flags) override;
    void pumpWaitingMessages() override;
    void repaintWaitingWindows() override;
    void holdInput(bool begin, InputHold::Takers takers) override;
    void showWaitCursor(bool on) override;
    std::unique_ptr<ProgressView> makeProgressView(TWindow* parent, int resourceId) override;
};

} // namespace platform
