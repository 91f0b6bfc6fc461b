#pragma once
// The months a plot shows and the month labels of its date axis.

#include <string>

// A window of months, both yyyymm.
struct monthWindow {
    int startMonth = 0;
    int endMonth = 0;
};

// yymm (below 5000: 20yy, 5000 to 9999: 19yy) or yyyymm, as yyyymm.
int expandMonth(int month);

// The window of plotLength months starting at startTyped (yymm or yyyymm), or
// ending at the current month when startTyped is negative. Neither month is
// checked: a month part above 12, or an end before the start, gives a window
// that holds no bar.
monthWindow plotMonthWindow(int plotLength, int startTyped, int currentMonth, int currentYear2);

// "Jan 05" for yyyymm 200501.
std::string monthLabel(int yyyymm);
