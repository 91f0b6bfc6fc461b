/*
 * Holds the stop checks, the message-pump pacing and the gauge updates that long operations call
 * once per step, so each keeps its per-step cost to a counter or a comparison.
 */
#include "database/progress.h"

#include "database/waitwin.h"
#include "platform/base/keystate.h"
#include "platform/base/testhooks.h"
#include "platform/base/uiservices.h"

// GetAsyncKeyState sets the top bit of its result while the key is down, which makes the value
// negative.
bool f4Held() { return GetAsyncKeyState(VK_F4) < 0; }

bool waitWinClosed(const TWaitWin* wait) { return wait && !wait->IsWindow(); }

PumpPacer::PumpPacer()
{
    const platform::TestHarness* harness = platform::TestHarness::active();
    everyCall_ = harness && !harness->pumpsPaced();
}

void PumpPacer::pumpWhenDue()
{
    if (!everyCall_) {
        const auto now = std::chrono::steady_clock::now();
        // Pumps only once 10 ms have passed since the last pump, or since the pacer was made.
        if (now - last_ < std::chrono::milliseconds(10))
            return;
        last_ = now;
    }
    platform::pumpWaitingMessages();
}

void PercentGauge::offer(double percent)
{
    // The rise must exceed one point: from 10 shown, 11 is ignored and 11.2 is shown.
    if (percent - shown_ > 1) {
        shown_ = percent;
        if (wait_ && wait_->IsWindow())
            wait_->setPercent(static_cast<int>(percent));
    }
}

void PercentGauge::showComplete()
{
    if (wait_ && wait_->IsWindow())
        wait_->setPercent(100);
}

ReadProgress::ReadProgress(TWaitWin* wait, std::istream& in, int sampleEvery)
    : gauge_(wait), in_(in), sampleEvery_(sampleEvery)
{
    const auto start = in_.tellg();
    in_.seekg(0, std::ios::end);
    size_ = static_cast<double>(in_.tellg());
    // Seeking to the end can leave error flags set; clearing them lets the stream go back to where
    // reading starts.
    in_.clear();
    in_.seekg(start);
}

void ReadProgress::step()
{
    // steps_ starts at 0, so with sampleEvery 100 the position is read at steps 0, 100, 200 and so
    // on.
    if (steps_++ % sampleEvery_ == 0)
        position_ = static_cast<double>(in_.tellg());
    if (size_ > 0)
        gauge_.offer(position_ / size_ * 100);
}
