#pragma once
// Test hooks: one RAII object through which a test answers message boxes and
// modal dialogs, holds keys down, runs code at a given pump of the message loop
// and fixes the clock. While a harness exists, no message box or scripted modal
// dialog is ever shown; its destructor undoes everything it set.

#include "platform/base/wintypes.h"

#include <chrono>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TWindow;

namespace platform {

struct ShownMessageBox {
    std::string text;
    std::string caption;
    UINT flags = 0;
    int answer = 0;
};

class TestHarness {
public:
    TestHarness();
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    // The harness in force, or nullptr.
    static TestHarness* active();

    // Message boxes: answers are taken in order; each answer is used once.
    void answerMessageBox(int answer);
    const std::vector<ShownMessageBox>& messageBoxes() const { return shown_; }
    // Called for a box that no queued answer was waiting for (the box then
    // answers with its first button). Test support makes it fail the test.
    void onUnexpectedMessageBox(std::function<void(const ShownMessageBox&)> handler);
    // Boxes show on the screen and wait for the user's answer, which is
    // recorded; the queued answers are not used.
    void showMessageBoxes() { boxesShown_ = true; }
    bool messageBoxesShown() const { return boxesShown_; }
    void noteAnsweredMessageBox(const ShownMessageBox& box) { shown_.push_back(box); }

    // Keys.
    void pressKey(int virtualKey);
    void releaseKey(int virtualKey);

    // Runs action at the n-th pump from now (n = 1: the next pump).
    void atPump(int n, std::function<void()> action);
    int pumpCount() const { return pumps_; }
    // Long operations pump at every step under a harness, so a test can act at
    // a given step; a benchmark asks for the program's paced pumping instead.
    void pacePumpsAsTheProgramDoes() { pumpsPaced_ = true; }
    bool pumpsPaced() const { return pumpsPaced_; }

    // Modal dialogs: the next Execute() of a dialog built on resourceId calls
    // script with the created dialog instead of entering a modal loop, and
    // returns the script's result as the dialog's result. Each script is used once.
    void scriptDialog(int resourceId, std::function<int(TWindow&)> script);
    bool hasDialogScript(int resourceId) const;
    int runDialogScript(int resourceId, TWindow& dialog);

    void fixClock(std::time_t fixedTime);
    // Moves the program's clocks on (see platform/base/clock.h): deadlines
    // and time-outs pass at once.
    void advanceClock(std::chrono::milliseconds by);

    // Used by the platform layer.
    int takeMessageBox(const std::string& text, const std::string& caption, UINT flags);
    void notePump();

private:
    std::deque<int> answers_;
    std::vector<ShownMessageBox> shown_;
    std::function<void(const ShownMessageBox&)> unexpected_;
    int pumps_ = 0;
    bool pumpsPaced_ = false;
    bool boxesShown_ = false;
    std::multimap<int, std::function<void()>> pumpActions_;
    std::map<int, std::deque<std::function<int(TWindow&)>>> dialogScripts_;
};

// The first button of a box with these flags: IDOK, IDYES, IDRETRY, ...
int defaultAnswer(UINT flags);

} // namespace platform
