/*
 * Prepares the main dialog's tests. The constructor installs a maker so that each chart window the
 * program opens is a recordingChart, which copies what a plot call hands it into public fields and
 * then draws as the base chart does. makeDatabase writes a weekday quote text for AAA and BBB and
 * builds quotes.nxt with the program's own creation code; writeStandardFolder adds the portfolio
 * and settings files. A test writes its folder, calls start, and then acts through the choose,
 * typeInto and plot helpers; restart reloads the folder. holdDatabaseInAnotherProgram runs a
 * forked copy that keeps the database locked until the test has tried it.
 */
#include "tests/app/appfixture.h"

#include "database/dblock.h"
#include "database/historicaldatabase.h"
#include "indicators/plotwindowfactory.h"
#include "platform/base/uiservices.h"
#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "tests/support/uidriver.h"

#include <cstdio>

using kestrova::test::click;
using kestrova::test::controlWidget;

// Shared by the five price-chart overrides. It overwrites every recorded price field, so only the
// latest plot is kept. Opens, highs and lows are not recorded.
void recordingChart::record(const char* name, const std::vector<int>& lp, const std::vector<int>& bp,
                            const std::vector<std::string>& lb, int first, int last, const std::vector<double>& c,
                            const std::vector<double>& v, const std::vector<double>& ub,
                            const std::vector<double>& mb, const std::vector<double>& lw, double inc, int count)
{
    display = name;
    labelPositions = lp;
    barPositions = bp;
    labels = lb;
    firstBar = first;
    lastBar = last;
    close = c;
    volume = v;
    upperBand = ub;
    middleBand = mb;
    lowerBand = lw;
    bandIncrement = inc;
    bandCount = count;
}

void recordingChart::plotCandlesticks(const std::vector<int>& lp, const std::vector<int>& bp,
                                      const std::vector<std::string>& lb, int first, int last,
                                      const std::vector<double>& o, const std::vector<double>& h,
                                      const std::vector<double>& l, const std::vector<double>& c,
                                      const std::vector<double>& ub, const std::vector<double>& mb,
                                      const std::vector<double>& lw, double inc, int count,
                                      const std::vector<int>& dates, std::string* symbol, bool grid, bool newData)
{
    // Candlesticks carry no volume, so passing the empty list clears any volume left by an earlier
    // equivolume plot.
    record("candlesticks", lp, bp, lb, first, last, c, {}, ub, mb, lw, inc, count);
    // Then draws as an ordinary chart, so the window behaves as the program expects.
    xyPlotWin::plotCandlesticks(lp, bp, lb, first, last, o, h, l, c, ub, mb, lw, inc, count, dates, symbol, grid,
                                newData);
}

void recordingChart::plotBars(const std::vector<int>& lp, const std::vector<int>& bp,
                              const std::vector<std::string>& lb, int first, int last, const std::vector<double>& o,
                              const std::vector<double>& h, const std::vector<double>& l,
                              const std::vector<double>& c, const std::vector<double>& ub,
                              const std::vector<double>& mb, const std::vector<double>& lw, double inc, int count,
                              const std::vector<int>& dates, std::string* symbol, bool grid, bool newData)
{
    record("bars", lp, bp, lb, first, last, c, {}, ub, mb, lw, inc, count);
    xyPlotWin::plotBars(lp, bp, lb, first, last, o, h, l, c, ub, mb, lw, inc, count, dates, symbol, grid, newData);
}

void recordingChart::plotClosing(const std::vector<int>& lp, const std::vector<int>& bp,
                                 const std::vector<std::string>& lb, int first, int last,
                                 const std::vector<double>& c, const std::vector<double>& ub,
                                 const std::vector<double>& mb, const std::vector<double>& lw, double inc, int count,
                                 const std::vector<int>& dates, std::string* symbol, bool grid, bool newData)
{
    record("closing", lp, bp, lb, first, last, c, {}, ub, mb, lw, inc, count);
    xyPlotWin::plotClosing(lp, bp, lb, first, last, c, ub, mb, lw, inc, count, dates, symbol, grid, newData);
}

void recordingChart::plotEquivolume(const std::vector<int>& lp, const std::vector<int>& bp,
                                    const std::vector<std::string>& lb, int first, int last,
                                    const std::vector<double>& h, const std::vector<double>& l,
                                    const std::vector<double>& c, const std::vector<double>& v,
                                    const std::vector<double>& ub, const std::vector<double>& mb,
                                    const std::vector<double>& lw, double inc, int count,
                                    const std::vector<int>& dates, std::string* symbol, bool grid, bool newData)
{
    // Equivolume and candlevolume are the only plots that record volume.
    record("equivolume", lp, bp, lb, first, last, c, v, ub, mb, lw, inc, count);
    xyPlotWin::plotEquivolume(lp, bp, lb, first, last, h, l, c, v, ub, mb, lw, inc, count, dates, symbol, grid,
                              newData);
}

void recordingChart::plotCandlevolume(const std::vector<int>& lp, const std::vector<int>& bp,
                                      const std::vector<std::string>& lb, int first, int last,
                                      const std::vector<double>& o, const std::vector<double>& h,
                                      const std::vector<double>& l, const std::vector<double>& c,
                                      const std::vector<double>& v, const std::vector<double>& ub,
                                      const std::vector<double>& mb, const std::vector<double>& lw, double inc,
                                      int count, const std::vector<int>& dates, std::string* symbol, bool grid,
                                      bool newData)
{
    record("candlevolume", lp, bp, lb, first, last, c, v, ub, mb, lw, inc, count);
    xyPlotWin::plotCandlevolume(lp, bp, lb, first, last, o, h, l, c, v, ub, mb, lw, inc, count, dates, symbol, grid,
                                newData);
}

// Indicator panes replace lines and legends with their own series and names, in the order given.
// The price fields kept by record stay as they were.
void recordingChart::plotDouble(const std::vector<double>& l1, const std::vector<double>& l2, const std::string& n1,
                                const std::string& n2, const std::string& title, double mn, double inc, double mx,
                                bool ps, bool ss, bool ro)
{
    lines = {l1, l2};
    legends = {n1, n2};
    xyPlotWin::plotDouble(l1, l2, n1, n2, title, mn, inc, mx, ps, ss, ro);
}

void recordingChart::plotTriple(const std::vector<double>& l1, const std::vector<double>& l2,
                                const std::vector<double>& l3, const std::string& n1, const std::string& n2,
                                const std::string& n3, const std::string& title, double mn, double inc, double mx,
                                bool ps, bool ss, bool ro)
{
    // Same as plotDouble with three series, so a test can tell a two-line pane from a three-line
    // one by the size of lines.
    lines = {l1, l2, l3};
    legends = {n1, n2, n3};
    xyPlotWin::plotTriple(l1, l2, l3, n1, n2, n3, title, mn, inc, mx, ps, ss, ro);
}

double fixtureOpen(int bar)
{
    // Opens rise 0.05 per bar from 20, so bar 0 opens at 20.00 and bar 261, the last, opens at
    // 33.05.
    return 20.0 + 0.05 * bar;
}

double fixtureClose(int bar)
{
    // The close is half a point above the open: bar 10 opens at 20.50 and closes at 21.00.
    return fixtureOpen(bar) + 0.5;
}

double fixtureVolume(int bar)
{
    // Volume grows by one per bar, so no two bars share a volume and a value shows which bar it
    // came from.
    return 1000.0 + bar;
}

MainDialogTest::MainDialogTest()
{
    // Set before any frame exists, so every chart made during the test can be cast back to
    // recordingChart.
    setPlotWindowMaker([](TWindow* parent) -> plotWin* { return new recordingChart(parent); });
}

MainDialogTest::~MainDialogTest()
{
    delete frame;
    // The empty maker lets charts made after this fixture is gone be ordinary charts again.
    // Deleting the frame is a no-op when start never ran.
    setPlotWindowMaker({});
}

void MainDialogTest::restart()
{
    delete frame;
    // Cleared before start, so if making the new frame fails, the destructor does not delete the
    // old frame a second time.
    frame = nullptr;
    start();
}

void MainDialogTest::writeFile(const std::string& name, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    kestrova::test::writeBytes(dir.file(name), bytes);
}

void MainDialogTest::makeDatabase()
{
    std::vector<std::string> lines;
    int bar = 0;
    // Tries day 1 to 31 of each month and lets mktime normalise the date. A day past the month's
    // end, such as February 30, rolls into March and fails the month check. Sundays (0) and
    // Saturdays (6) are skipped too.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 31; ++day) {
            std::tm t{};
            // tm_year counts from 1900, so 124 is 2024. Noon keeps a daylight-saving shift from
            // moving the date.
            t.tm_year = 124;
            t.tm_mon = month - 1;
            t.tm_mday = day;
            t.tm_hour = 12;
            std::tm copy = t;
            std::mktime(&copy);
            if (copy.tm_mon != month - 1 || copy.tm_wday == 0 || copy.tm_wday == 6)
                continue;
            char date[16];
            std::snprintf(date, sizeof date, "2024%02d%02d", month, day);
            char row[160];
            // Date, symbol, open, high (open + 1), low (open - 1), close and volume. Bar 0 is the
            // Monday 20240101: 20240101,AAA,20.00,21.00,19.00,20.50,1000.
            std::snprintf(row, sizeof row, "%s,AAA,%.2f,%.2f,%.2f,%.2f,%.0f", date, fixtureOpen(bar),
                          fixtureOpen(bar) + 1, fixtureOpen(bar) - 1, fixtureClose(bar), fixtureVolume(bar));
            lines.push_back(row);
            // The same prices with an empty open field: 20240101,BBB,,21.00,19.00,20.50,1000.
            std::snprintf(row, sizeof row, "%s,BBB,,%.2f,%.2f,%.2f,%.0f", date, fixtureOpen(bar) + 1,
                          fixtureOpen(bar) - 1, fixtureClose(bar), fixtureVolume(bar));
            lines.push_back(row);
            ++bar;
        }
    }
    // 2024 starts on a Monday and has 366 days, so it has 52 weeks plus a Monday and a Tuesday:
    // 262 weekdays. An ASSERT in a void helper returns only from the helper, not from the test.
    ASSERT_EQ(bar, fixtureBars);
    writeFile("quotes.txt", lines);
    HistoricalDataBase creator(dir.file("quotes.nxt"));
    ASSERT_TRUE(creator.createFromText(dir.file("quotes.txt"), nullptr));
}

void MainDialogTest::writeStandardFolder()
{
    makeDatabase();
    writeFile("main.txt", {"AAA", "BBB"});
    writeFile("portfolios.ini", {"main", "main,main.txt,quotes.nxt"});
    writeFile("standard.ini", {"Directional Movement", "MACD", "Moving Average", "None", "Relative Strength Index"});
    writeFile("kestrova.ini", {"BANDNUMBER = 1", "BANDPERIOD = 20", "BANDSDWIDTH = 2.0", "CLOSING = TRUE",
                               "DEFAULTPORTFOLIO = main", "INDEXING = NEVER", "INDICATOR = None",
                               "PLOTLENGTH = 6", "PORTFOLIO = main.txt", "STARTDATE = 2406"});
}

void MainDialogTest::start()
{
    frame = createMainFrame();
    frame->setCreateHidden(true);
    ASSERT_TRUE(frame->Create());
    // The dialog is the frame's client window. The cast gives null if the client is of another
    // type, and the assert catches that.
    dialog = dynamic_cast<TQuorvelDlgClient*>(frame->GetClientWindow());
    ASSERT_NE(dialog, nullptr);
}

void MainDialogTest::chooseIndicator(const std::string& name)
{
    auto* box = dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::indicator));
    const int index = box->FindExactString(name, -1);
    // A name missing from the box fails here, with the name in the message, before any pick is
    // tried.
    ASSERT_GE(index, 0) << name;
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::indicator, index));
}

void MainDialogTest::chooseBand(const std::string& name)
{
    auto* list = dynamic_cast<TListBox*>(dialog->ChildWithId(mainctl::bandList));
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::bandList, list->FindExactString(name, -1)));
}

void MainDialogTest::chooseDisplay(int radioId)
{
    ASSERT_TRUE(click(*dialog, radioId));
}

void MainDialogTest::typeInto(int id, const std::string& text)
{
    ASSERT_TRUE(kestrova::test::retype(*dialog, id, text));
}

recordingChart* MainDialogTest::plot()
{
    // Compares counts rather than addresses, as the header explains. EXPECT is used because a
    // fatal ASSERT cannot return a value from this function.
    const int before = recordingChart::madeSoFar();
    EXPECT_TRUE(click(*dialog, mainctl::plot));
    // Returns null when Plot made no new chart, even if an older chart is still open.
    return recordingChart::madeSoFar() == before ? nullptr : dynamic_cast<recordingChart*>(dialog->lastPlotWindow());
}

std::unique_ptr<kestrova::test::OtherProgram> MainDialogTest::holdDatabaseInAnotherProgram()
{
    const std::string nxt = dir.file("quotes.nxt");
    auto other = std::make_unique<kestrova::test::OtherProgram>([nxt](kestrova::test::OtherProgram& self) {
        platform::installUiBackend(nullptr); // a forked copy of this program has no window system of its own
        DatabaseLock lock;
        // The forked copy takes the commit-level lock on quotes.nxt. Exit code 2 reports that it
        // could not take it; 0 reports that it held the lock until the test had tried the
        // database.
        if (lock.take(nxt, DatabaseLock::Level::Commit) != DatabaseLock::Result::Taken)
            return 2;
        self.holdUntilTried();
        return 0;
    });
    // Waits until the copy holds the lock, so the caller never runs before the lock is in place.
    other->awaitHolding();
    return other;
}
