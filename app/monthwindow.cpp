/*
 * Turns typed months into yyyymm plot windows and builds the date axis's month labels.
 */
#include "app/monthwindow.h"

#include <array>

// 2405 becomes 202405 and 9812 becomes 199812; 199812 passes through unchanged.
int expandMonth(int month)
{
    if (month < 5000)
        return month + 200000;
    if (month < 10000)
        return month + 190000;
    return month;
}

monthWindow plotMonthWindow(int plotLength, int startTyped, int currentMonth, int currentYear2)
{
    monthWindow window;
    // The window ends at the current month. For month 3, year 24 and length 5, m starts at -1 and
    // becomes 11 of year 23, so the window runs from 202311 to 202403.
    if (startTyped < 0) {
        int m = currentMonth - plotLength + 1;
        int yy = currentYear2;
        while (m <= 0) {
            yy -= 1;
            m += 12;
        }
        window.startMonth = yy * 100 + m;
        window.endMonth = currentYear2 * 100 + currentMonth;
    } else {
        // For a typed start of 2311 and length 5, m is 15, which gives year 24 and month 3, so the
        // end is 2403.
        int m = startTyped % 100 + plotLength - 1;
        int yy = startTyped / 100;
        if (m > 12) {
            yy = startTyped / 100 + (m - 1) / 12;
            m = (m - 1) % 12 + 1;
        }
        yy %= 100;
        window.endMonth = yy * 100 + m;
        window.startMonth = startTyped;
    }
    window.startMonth = expandMonth(window.startMonth);
    window.endMonth = expandMonth(window.endMonth);
    return window;
}

std::string monthLabel(int yyyymm)
{
    static const std::array<const char*, 12> names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int month = yyyymm % 100;
    const std::string year = std::to_string(yyyymm / 100);
    const std::string name = month >= 1 && month <= 12 ? names[month - 1] : "";
    // 200501 gives "Jan 05"; a month part outside 1 to 12 leaves the name empty.
    return name + " " + (year.size() > 2 ? year.substr(2, 2) : year);
}
