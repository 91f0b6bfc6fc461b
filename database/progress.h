#pragma once
// What the long database operations share for staying responsive: when to stop
// (F4 held, progress window closed), when to pump waiting messages, and how to
// move the progress gauge without repainting it for every line.

#include <chrono>
#include <istream>

class TWaitWin;

// True while F4 is held down.
bool f4Held();
// True once the user closed the progress window (a missing window is never closed).
bool waitWinClosed(const TWaitWin* wait);

// Pumps the waiting window messages, at most every 10 ms from the pacer's
// making (the clock is read every 64 steps), so a million-line operation does
// not spend its time in the message loop and one shorter than that does not
// pump at all. Under a test harness (in force when the pacer is made) every
// call pumps, so tests can act at a given step, unless the harness asks for
// the program's pacing (benchmarks).
class PumpPacer {
public:
    PumpPacer();
    // Called for every step, so kept to a count between the clock's readings.
    void pump()
    {
        if (everyCall_ || ++calls_ % kCallsPerClockReading == 0)
            pumpWhenDue();
    }

private:
    // Reading the clock for every step (a record, a bar) would cost more than the step.
    static constexpr unsigned kCallsPerClockReading = 64;
    void pumpWhenDue();

    bool everyCall_; // under a test harness that does not ask for the program's pacing
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    unsigned calls_ = 0;
};

// The gauge shows a percentage only when it has grown by more than one point.
class PercentGauge {
public:
    explicit PercentGauge(TWaitWin* wait) : wait_(wait) {}
    void offer(double percent);
    void showComplete();

private:
    TWaitWin* wait_;
    double shown_ = 0;
};

// Progress through a file read line by line (or triple by triple): the read
// position is sampled at the first step and then every `sampleEvery` steps.
class ReadProgress {
public:
    ReadProgress(TWaitWin* wait, std::istream& in, int sampleEvery);
    void step();
    void showComplete() { gauge_.showComplete(); }

private:
    PercentGauge gauge_;
    std::istream& in_;
    int sampleEvery_;
    long long steps_ = 0;
    double size_ = 0;
    double position_ = 0;
};
