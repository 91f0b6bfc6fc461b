#pragma once
// The program's clocks, which tests can fix or move on: the wall clock and
// the monotonic clock that time-outs and deadlines run on.

#include <chrono>
#include <ctime>

namespace platform {

std::time_t now();
// Local calendar time of now().
std::tm localNow();
// Today's date as yyyymmdd.
int todayYyyymmdd();
// The monotonic clock's time; time-outs and deadlines are measured on it.
std::chrono::steady_clock::time_point steadyNow();

void fixClock(std::time_t fixedTime); // tests only
// Moves both clocks on by `by` at once (tests only), so a deadline passes
// as an event of the test rather than by the machine's speed.
void advanceClock(std::chrono::milliseconds by);
void releaseClock();

} // namespace platform
