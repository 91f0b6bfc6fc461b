// The month window of a plot and its month labels.

#include "app/monthwindow.h"

#include <gtest/gtest.h>

namespace {

TEST(MonthWindow, WindowsFromTheStartMonthOrEndingNow)
{
    struct Case {
        int length, start, month, year2, from, to;
    };
    const Case cases[] = {
        {12, -1, 4, 26, 202505, 202604},   // no start: the last 12 months
        {3, 9911, 4, 26, 199911, 200001},  // yymm of the 19yy century into the next year
        {12, 202403, 4, 26, 202403, 202502}, // yyyymm
        {12, 501, 4, 26, 200501, 200512},  // "0501"
        {24, -1, 12, 0, 199901, 200012},   // the year before 00 is 99
        {0, -1, 6, 26, 202607, 202606},    // length 0: an end before the start, no bar
    };
    for (const Case& c : cases) {
        const monthWindow w = plotMonthWindow(c.length, c.start, c.month, c.year2);
        EXPECT_EQ(w.startMonth, c.from) << c.length << " " << c.start;
        EXPECT_EQ(w.endMonth, c.to) << c.length << " " << c.start;
    }
}

TEST(MonthWindow, LabelsAreMonthNameAndTwoDigitYear)
{
    EXPECT_EQ(monthLabel(200501), "Jan 05");
    EXPECT_EQ(monthLabel(199912), "Dec 99");
    EXPECT_EQ(monthLabel(202406), "Jun 24");
}

} // namespace
