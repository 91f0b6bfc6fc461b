/*
 * Supports the ranking tests. The RankingTest constructor writes fixtureDays weekdays of quotes
 * for nine symbols and builds a database from them. expectedValue recomputes an indicator for one
 * symbol straight from that database. expectedGroups sorts and groups plain values into the shape
 * that groupsOf gives the program's ranking, so the two can be compared. fakeHost records the
 * progress window and the custom-run timer calls, which progressMessage and closeProgress then
 * read or close.
 */
#include "tests/app/rankingfixture.h"

#include "database/ticker.h"
#include "database/waitwin.h"
#include "platform/ui/dialog.h"
#include "platform/ui/progressview.h"
#include "platform/ui/static.h"
#include "tests/support/uidriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace ranktest {

namespace {

// Counts days from January 1, 2024 and lets mktime carry day numbers past a month's end into later
// months, keeping Monday to Friday. For example, weekdays(3) gives 20240101, 20240102 and
// 20240103.
std::vector<std::string> weekdays(int count)
{
    std::vector<std::string> days;
    for (int offset = 0; static_cast<int>(days.size()) < count; ++offset) {
        std::tm t{};
        t.tm_year = 124;
        t.tm_mday = 1 + offset;
        t.tm_hour = 12;
        std::mktime(&t);
        if (t.tm_wday != 0 && t.tm_wday != 6)
            days.push_back(std::to_string((t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday));
    }
    return days;
}

// A wavy price path of its own for each seed.
double closeOf(int seed, int day)
{
    // Seed 1 on day 0 gives 32.00: a base of 30, plus 2 per seed, plus a sine swing of 4 whose
    // period grows with the seed, plus a drift of 0.03 times the seed per day.
    return 30.0 + seed * 2.0 + 4.0 * std::sin(day / (3.0 + seed)) + 0.03 * seed * day;
}

std::string quoteLine(const std::string& date, const std::string& symbol, int seed, int day, int volume)
{
    const double close = closeOf(seed, day);
    char row[160];
    // Open is 0.3 below the close, high 1.0 above it and low 1.1 below it, so a close of 32.00
    // gives 31.70, 33.00, 30.90, 32.00.
    std::snprintf(row, sizeof row, "%s,%s,%.2f,%.2f,%.2f,%.2f,%d\r\n", date.c_str(), symbol.c_str(), close - 0.3,
                  close + 1.0, close - 1.1, close, volume);
    return row;
}

} // namespace

void fakeHost::rankingProgress(TWaitWin* window)
{
    progress = window;
    // Each non-null window counts. atRankingStart runs only on the first window after it is set,
    // because exchange empties it before the call.
    if (window)
        ++progressWindows;
    if (window && atRankingStart)
        std::exchange(atRankingStart, nullptr)();
}

void fakeHost::armCustomRunTimer()
{
    // A second arm with no disarm in between fails the test but is still counted.
    EXPECT_FALSE(timerOn) << "armed twice";
    timerOn = true;
    ++armed;
}

void fakeHost::disarmCustomRunTimer()
{
    timerOn = false;
    ++disarmed;
}

std::string progressMessage(const fakeHost& host)
{
    // Null when no progress window is set or its view is not the Qt one; the message is then
    // empty.
    auto* view = host.progress ? dynamic_cast<platform::QtProgressView*>(&host.progress->view()) : nullptr;
    return view ? view->messageLine().GetText() : std::string();
}

void closeProgress(const fakeHost& host)
{
    auto* view = host.progress ? dynamic_cast<platform::QtProgressView*>(&host.progress->view()) : nullptr;
    ASSERT_NE(view, nullptr);
    kestrova::test::closeBox(view->dialog());
}

RankingTest::RankingTest()
{
    const std::vector<std::string> days = weekdays(fixtureDays);
    std::string quotes;
    for (int day = 0; day < fixtureDays; ++day) {
        // On the last day EDGE and LOWV get volumes 1000 and 999 instead of 5000 plus the day, and
        // GAPS has no quote. SHRT has only the last 50 days. TWIA and TWIB share seed 8, so their
        // prices are equal.
        const bool last = day == fixtureDays - 1;
        const int volume = 5000 + day;
        quotes += quoteLine(days[day], "ALFA", 1, day, volume);
        quotes += quoteLine(days[day], "BETA", 2, day, volume);
        quotes += quoteLine(days[day], "EDGE", 3, day, last ? 1000 : volume);
        quotes += quoteLine(days[day], "GAMA", 4, day, volume);
        if (!last)
            quotes += quoteLine(days[day], "GAPS", 5, day, volume);
        quotes += quoteLine(days[day], "LOWV", 6, day, last ? 999 : volume);
        if (day >= fixtureDays - 50)
            quotes += quoteLine(days[day], "SHRT", 7, day, volume);
        quotes += quoteLine(days[day], "TWIA", 8, day, volume);
        quotes += quoteLine(days[day], "TWIB", 8, day, volume);
    }
    kestrova::test::writeBytes(dir.file("quotes.txt"), quotes);
    database = std::make_shared<HistoricalDataBase>(dir.file("quotes.nxt"));
    EXPECT_TRUE(database->createFromText(dir.file("quotes.txt"), nullptr));
    EXPECT_EQ(days.front(), firstDate);
    EXPECT_EQ(days.back(), lastDate);
}

std::optional<double> RankingTest::expectedValue(plotType& indicator, const std::string& symbol, int bars,
                                                 const std::array<int, 3>& p)
{
    Ticker history;
    database->getTicker(history, symbol);
    const int size = static_cast<int>(history.close.size());
    // A symbol with fewer quotes than bars, such as SHRT with 50, has no value.
    if (size < bars)
        return std::nullopt;
    // Points at the last bars entries. For example, with 60 quotes and bars 20, the series starts
    // at index 40.
    const auto newest = [&](const std::vector<double>& series) { return series.data() + (size - bars); };
    return indicator.computeSeries(newest(history.open), newest(history.high), newest(history.low),
                                   newest(history.close), newest(history.volume), bars, p[0], p[1], p[2]);
}

} // namespace ranktest


namespace ranktest {

groupList expectedGroups(const std::vector<std::pair<std::string, double>>& values, bool ascending)
{
    // Non-finite values are dropped. stable_sort keeps input order among equal values, and each
    // run of equal values becomes one group. For example, A 2, B 1, C 2 sorted descending gives
    // {2: A, C} and then {1: B}.
    std::vector<std::pair<std::string, double>> finite;
    std::copy_if(values.begin(), values.end(), std::back_inserter(finite),
                 [](const auto& entry) { return std::isfinite(entry.second); });
    std::stable_sort(finite.begin(), finite.end(), [&](const auto& a, const auto& b) {
        return ascending ? a.second < b.second : a.second > b.second;
    });
    groupList groups;
    for (const auto& [symbol, value] : finite) {
        if (groups.empty() || groups.back().first != value)
            groups.push_back({value, {}});
        groups.back().second.push_back(symbol);
    }
    return groups;
}

// Turns the program's groups into the same value and symbols pairs so they can be compared
// directly.
groupList groupsOf(const std::vector<rankingGroup>& groups)
{
    groupList list;
    for (const rankingGroup& group : groups)
        list.push_back({group.value, group.symbols});
    return list;
}

} // namespace ranktest
