#pragma once
// Instants for tests that fix the clock on a calendar day.

#include <ctime>

namespace kestrova::test {

// Noon of that day in local time, so no time-zone offset moves it to another day.
inline std::time_t localNoon(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

} // namespace kestrova::test
