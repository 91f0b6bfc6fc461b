#include "platform/base/clock.h"

#include <optional>

namespace {
std::optional<std::time_t> fixedNow;
}

namespace platform {

std::time_t now() { return fixedNow ? *fixedNow : std::time(nullptr); }

std::tm localNow()
{
    std::time_t t = now();
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

int todayYyyymmdd()
{
    std::tm t = localNow();
    return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

void fixClock(std::time_t fixedTime) { fixedNow = fixedTime; }
void releaseClock() { fixedNow.reset(); }

} // namespace platform
