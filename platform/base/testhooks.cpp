/*
 * Holds the single active harness in a file-level pointer and keeps its queues. Message-box
 * answers are consumed front first, dialog scripts are kept in order for each resource id, and
 * actions are keyed by the pump number they fall due at. Key and clock calls pass to the key-state
 * and clock modules. The destructor clears the pointer, then releases every key and the clock.
 */
#include "platform/base/testhooks.h"

#include "platform/base/clock.h"
#include "platform/base/keystate.h"

#include <cassert>

namespace platform {
namespace {
TestHarness* current = nullptr;
}

TestHarness::TestHarness()
{
    assert(current == nullptr && "only one TestHarness at a time");
    current = this;
}

TestHarness::~TestHarness()
{
    current = nullptr;
    releaseAllKeys();
    releaseClock();
}

TestHarness* TestHarness::active() { return current; }

void TestHarness::answerMessageBox(int answer) { answers_.push_back(answer); }

void TestHarness::onUnexpectedMessageBox(std::function<void(const ShownMessageBox&)> handler)
{
    unexpected_ = std::move(handler);
}

void TestHarness::pressKey(int virtualKey) { setKeyDown(virtualKey, true); }
void TestHarness::releaseKey(int virtualKey) { setKeyDown(virtualKey, false); }

void TestHarness::atPump(int n, std::function<void()> action)
{
    // n below 1 counts as 1: at pump 5, `atPump(0)` and `atPump(1)` both run at pump 6, in the
    // order they were scheduled.
    pumpActions_.emplace(pumps_ + (n < 1 ? 1 : n), std::move(action));
}

void TestHarness::scriptDialog(int resourceId, std::function<int(TWindow&)> script)
{
    dialogScripts_[resourceId].push_back(std::move(script));
}

bool TestHarness::hasDialogScript(int resourceId) const
{
    auto it = dialogScripts_.find(resourceId);
    return it != dialogScripts_.end() && !it->second.empty();
}

int TestHarness::runDialogScript(int resourceId, TWindow& dialog)
{
    // Callers check `hasDialogScript` first; the script is removed before it runs, so a script
    // that opens the same dialog again gets the next one.
    auto script = std::move(dialogScripts_[resourceId].front());
    dialogScripts_[resourceId].pop_front();
    return script(dialog);
}

void TestHarness::fixClock(std::time_t fixedTime) { platform::fixClock(fixedTime); }
void TestHarness::advanceClock(std::chrono::milliseconds by) { platform::advanceClock(by); }

int TestHarness::takeMessageBox(const std::string& text, const std::string& caption, UINT flags)
{
    ShownMessageBox box{text, caption, flags, 0};
    // With no queued answer, the box takes its first button and is recorded before the handler
    // sees it.
    if (answers_.empty()) {
        box.answer = defaultAnswer(flags);
        shown_.push_back(box);
        if (unexpected_)
            unexpected_(box);
    } else {
        box.answer = answers_.front();
        answers_.pop_front();
        shown_.push_back(box);
    }
    return box.answer;
}

void TestHarness::notePump()
{
    ++pumps_;
    // Actions may schedule further actions, so take them one at a time.
    for (auto it = pumpActions_.begin(); it != pumpActions_.end() && it->first <= pumps_;
         it = pumpActions_.begin()) {
        auto action = std::move(it->second);
        pumpActions_.erase(it);
        action();
    }
}

int defaultAnswer(UINT flags)
{
    // Only the button-set bits choose the answer; icon and other flags are ignored.
    switch (flags & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

} // namespace platform
