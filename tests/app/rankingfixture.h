#pragma once
// A small quote database for the ranking tests, made by the program's own
// creation code: 130 weekdays from 2024-01-01 and symbols that each show one
// rule of a ranking (a tie, a short history, a gap on the last day, a last
// volume just below and at 1000), and a host that stands in for the main
// dialog (its timer, its progress window).

#include "app/rankinghost.h"
#include "app/rankingresults.h"
#include "database/historicaldatabase.h"
#include "indicators/plottype.h"
#include "tests/support/tempdir.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ranktest {

constexpr int fixtureDays = 130;
// Every symbol of the fixture, in ascending order. TWIA and TWIB have the same
// quotes; SHRT has only the last 50 days; GAPS lacks the last day; LOWV ends
// with volume 999 and EDGE with 1000, the others with more.
inline const std::vector<std::string> fixtureSymbols = {"ALFA", "BETA", "EDGE", "GAMA", "GAPS",
                                                        "LOWV", "SHRT", "TWIA", "TWIB"};
// The newest stored volume of a fixture symbol.
inline int fixtureLastVolume(const std::string& symbol)
{
    return symbol == "LOWV" ? 999 : symbol == "EDGE" ? 1000 : 5000 + fixtureDays - 1;
}
// The fixture's first and last dates.
inline const std::string firstDate = "20240101";
inline const std::string lastDate = "20240628";

class fakeHost : public rankingHost {
public:
    TWindow* rankingOwner() override { return nullptr; }
    void rankingProgress(TWaitWin* window) override;
    void armCustomRunTimer() override;
    void disarmCustomRunTimer() override;

    // Runs once, as the next ranking lends its progress window, just before its first read.
    std::function<void()> atRankingStart;
    TWaitWin* progress = nullptr;
    int progressWindows = 0;
    int armed = 0;
    int disarmed = 0;
    bool timerOn = false;
};

// The message line of the host's progress window.
std::string progressMessage(const fakeHost& host);
// Closes the progress window with its close box, as the user does.
void closeProgress(const fakeHost& host);

class RankingTest : public ::testing::Test {
protected:
    RankingTest();

    // The value the indicator gives the symbol's newest `bars` quotes of its
    // loaded history, through its own computeSeries; none when it has fewer.
    std::optional<double> expectedValue(plotType& indicator, const std::string& symbol, int bars,
                                        const std::array<int, 3>& p);

    kestrova::test::TempDir dir;
    kestrova::test::UiHarness harness;
    std::shared_ptr<HistoricalDataBase> database;
    fakeHost host;
};

} // namespace ranktest

namespace ranktest {

// What a ranking should give: the finite values, ordered (ties in the order
// given), grouped by equal value; as (value, symbols) pairs for comparing.
using groupList = std::vector<std::pair<double, std::vector<std::string>>>;
groupList expectedGroups(const std::vector<std::pair<std::string, double>>& values, bool ascending);
groupList groupsOf(const std::vector<rankingGroup>& groups);

} // namespace ranktest
