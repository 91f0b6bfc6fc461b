/*
 * Builds wall time from the system clock, or from a fixed time set by fixClock, and adds the
 * advanced offset to it and to the monotonic clock; releaseClock clears both.
 */
#include "platform/base/clock.h"

#include <optional>

namespace {
std::optional<std::time_t> fixedNow;
std::chrono::milliseconds advanced{0};
} // namespace

namespace platform {

std::time_t now()
{
    const std::time_t base = fixedNow ? *fixedNow : std::time(nullptr);
    // The offset is cut to whole seconds here, so advancing by 1500 ms moves now() by 1 s but
    // steadyNow() by 1.5 s.
    return base + static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(advanced).count());
}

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

std::chrono::steady_clock::time_point steadyNow() { return std::chrono::steady_clock::now() + advanced; }

void fixClock(std::time_t fixedTime) { fixedNow = fixedTime; }
void advanceClock(std::chrono::milliseconds by) { advanced += by; }

void releaseClock()
{
    fixedNow.reset();
    advanced = std::chrono::milliseconds(0);
}

} // namespace platform
