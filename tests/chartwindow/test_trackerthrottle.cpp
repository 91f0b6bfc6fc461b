// The readout trackers' re-entry throttles: a tracker entered again while it
// runs only counts the call, and as many of the following calls are dropped.

#include "tests/chartwindow/chartfixture.h"

#include "chartwindow/chartsharedstate.h"
#include "chartwindow/reentrythrottle.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace charttest;

namespace {

TEST(ReentryThrottle, NestedCallsAreCountedAndAsManyOfTheNextDropped)
{
    reentryThrottle throttle;
    int ran = 0;
    std::function<void(int)> handler = [&](int nested) {
        const reentryThrottle::entry running{throttle};
        if (!running)
            return;
        ++ran;
        for (int k = 0; k < nested; ++k)
            handler(0);
    };
    handler(2); // enters itself twice while running
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(throttle.busy());
    EXPECT_EQ(throttle.skipCount(), 2);
    handler(0);
    handler(0);
    EXPECT_EQ(ran, 1); // the two counted calls are paid for
    handler(0);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(throttle.skipCount(), 0);
}

TEST(TrackerThrottles, EachTrackerEnteredAgainFromItsRepaintRequestRunsOnce)
{
    kestrova::test::TempDir dir;
    struct Case {
        const char* tracker;
        std::function<void(testPlotWin&)> call;
    };
    const Case cases[] = {
        {"cursor value",
         [](testPlotWin& chart) {
             chart.trackCursorValue(TPoint(chart.pricePaneRect.left + 50, chart.pricePaneRect.top + 50), false);
         }},
        {"value label", [](testPlotWin& chart) { chart.showCursorValue(12.5); }},
        {"bar readout", [](testPlotWin& chart) { chart.trackBarReadout(0, TPoint(0, 0), true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracker);
        auto chart = makeChart();
        candleSticks display;
        plotPrices(*chart, display, weekdayData(40, 3), 5, 39);
        chart->repaintRequests = 0;
        chart->duringRepaintRequest = [&] { c.call(*chart); };
        c.call(*chart);
        EXPECT_EQ(chart->repaintRequests, 1); // the nested call did nothing
        c.call(*chart);
        EXPECT_EQ(chart->repaintRequests, 1); // the call after it is dropped
        c.call(*chart);
        EXPECT_EQ(chart->repaintRequests, 2);
        // The throttles are shared by every chart: the next test starts from rest.
        const chartSharedState& shared = sharedChartState();
        for (const reentryThrottle* t : {&shared.cursorTracker, &shared.valueLabel, &shared.barTracker}) {
            EXPECT_FALSE(t->busy());
            EXPECT_EQ(t->skipCount(), 0);
        }
    }
}

} // namespace
