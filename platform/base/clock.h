#pragma once
// The wall clock, which tests can fix.

#include <ctime>

namespace platform {

std::time_t now();
// Local calendar time of now().
std::tm localNow();
// Today's date as yyyymmdd.
int todayYyyymmdd();

void fixClock(std::time_t fixedTime); // tests only
void releaseClock();

} // namespace platform
