#include "platform/base/uiservices.h"

#include "platform/base/testhooks.h"

#include <iostream>

namespace platform {
namespace {

// Without a window system: boxes go to standard error and take their first
// button; there are no messages to pump and no cursor to show.
class HeadlessBackend : public UiBackend {
public:
    int messageBox(TWindow*, const std::string& text, const std::string& caption, UINT flags) override
    {
        std::cerr << caption << ": " << text << '\n';
        return defaultAnswer(flags);
    }
    void pumpWaitingMessages() override {}
    void showWaitCursor(bool) override {}
    std::unique_ptr<ProgressView> makeProgressView(TWindow*, int) override
    {
        return std::make_unique<HeadlessProgressView>();
    }
};

HeadlessBackend headless;
UiBackend* installed = &headless;

} // namespace

UiBackend& uiBackend() { return *installed; }

void installUiBackend(UiBackend* backend) { installed = backend ? backend : &headless; }

InputHold::InputHold(Takers takers) { installed->holdInput(true, takers); }

InputHold::~InputHold() { installed->holdInput(false, Takers::none); }

// A test acts at a pump as the user would: under the pump's hold.
void pumpWaitingMessages()
{
    const InputHold hold(InputHold::Takers::answeringWindows);
    if (auto* harness = TestHarness::active())
        harness->notePump();
    installed->pumpWaitingMessages();
}

void repaintWaitingWindows()
{
    const InputHold hold(InputHold::Takers::none);
    if (auto* harness = TestHarness::active())
        harness->notePump();
    installed->repaintWaitingWindows();
}

} // namespace platform

int MessageBox(TWindow* owner, const std::string& text, const std::string& caption, UINT flags)
{
    auto* harness = platform::TestHarness::active();
    if (harness && !harness->messageBoxesShown())
        return harness->takeMessageBox(text, caption, flags);
    const int answer = platform::uiBackend().messageBox(owner, text, caption, flags);
    if (harness)
        harness->noteAnsweredMessageBox({text, caption, flags, answer});
    return answer;
}
