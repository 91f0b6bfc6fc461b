// The Plot command end to end, driven through the main dialog's controls on
// the fixture database: what each price display, band overlay and indicator
// hands the chart, and the messages of the plots that cannot be made.

#include "tests/app/appfixture.h"

#include "database/historicaldatabase.h"
#include "indicators/calculationstate.h"
#include "indicators/indicatorregistry.h"
#include "tests/support/uidriver.h"

#include <climits>
#include <cmath>
#include <filesystem>

#include <sys/stat.h>

namespace {

using kestrova::test::click;

// The window 2024-06 to 2024-11: June starts at bar 110, November ends at bar 239.
constexpr int firstJuneBar = 110;
constexpr int lastNovemberBar = 239;

// Each plot test starts from the standard folder with the main dialog up.
class PlotTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        start();
    }
    // Checks only the newest message box, after asserting at least one was shown.
    void expectMessage(const std::string& text, const std::string& caption)
    {
        ASSERT_FALSE(harness.messageBoxes().empty());
        EXPECT_EQ(harness.messageBoxes().back().text, text);
        EXPECT_EQ(harness.messageBoxes().back().caption, caption);
    }
    // The lines the named indicator computes over the whole fixture history on its own.
    std::vector<std::vector<double>> referenceLines(const std::string& name, int lineCount)
    {
        // A registry of its own, so the reference computation shares no indicator object with the
        // dialog; the dialog's parameters are copied so both compute with the same settings.
        indicatorRegistry own;
        builtinIndicator* indicator = own.find(name);
        const auto p = dialog->indicators().find(name)->getParameters();
        std::vector<double> open, high, low, close, volume;
        // Rebuilds the fixture bars with high and low one above and below the open, which the
        // exact comparison against the chart depends on.
        for (int i = 0; i < fixtureBars; ++i) {
            open.push_back(fixtureOpen(i));
            high.push_back(fixtureOpen(i) + 1);
            low.push_back(fixtureOpen(i) - 1);
            close.push_back(fixtureClose(i));
            volume.push_back(fixtureVolume(i));
        }
        indicator->computeSeries(open.data(), high.data(), low.data(), close.data(), volume.data(), fixtureBars,
                                 p[0], p[1], p[2]);
        // computeSeries leaves its results in the shared calcState, so the lines are copied right
        // after the call; resizing drops the outputs the indicator does not use.
        std::vector<std::vector<double>> lines = {calcState.outputLine1, calcState.outputLine2,
                                                  calcState.outputLine3};
        lines.resize(lineCount);
        return lines;
    }
};

TEST_F(PlotTest, ASymbolOfSixLettersIsTypedAndPlottedWhole)
{
    // YANKEE closes at 77 on the weekdays of 2024-06-03 to 2024-06-28.
    std::vector<std::string> rows;
    // Keeps Monday to Friday: days 3 to 7, 10 to 14, 17 to 21 and 24 to 28, twenty rows; day 8
    // gives (8 - 3) % 7 = 5 and is skipped. Days under 10 get a leading zero, as in 20240603.
    for (int day = 3; day <= 28; ++day)
        if ((day - 3) % 7 < 5)
            rows.push_back("202406" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                           ",YANKEE,70,80,60,77,5000");
    writeFile("yankee.txt", rows);
    ASSERT_TRUE(dialog->openedDatabase()->updateFromText(dir.file("yankee.txt"), nullptr));
    // Typed in lower case, while the rows name the symbol in upper case.
    typeInto(mainctl::ticker, "yankee");
    recordingChart* chart = plot();
    // On failure, the newest message box's text is shown as the reason.
    ASSERT_NE(chart, nullptr) << (harness.messageBoxes().empty() ? "" : harness.messageBoxes().back().text);
    // One close per row means no day of the six-letter symbol was lost.
    ASSERT_EQ(chart->close.size(), rows.size());
    EXPECT_DOUBLE_EQ(chart->close.front(), 77.0);
}

TEST_F(PlotTest, EachPlotMakesOrEmptiesItsDataFile)
{
    const std::string dataFile = dir.file("kelnora");
    // Runs with a file left by an earlier run and with none, in that order; both must end with an
    // empty file.
    for (const bool leftBefore : {true, false}) {
        if (leftBefore)
            kestrova::test::writeBytes(dataFile, "left by an earlier run");
        else
            std::filesystem::remove(dataFile);
        ASSERT_NE(plot(), nullptr);
        ASSERT_TRUE(std::filesystem::exists(dataFile)) << leftBefore;
        EXPECT_EQ(std::filesystem::file_size(dataFile), 0u) << leftBefore;
    }
}

TEST_F(PlotTest, ADataFileThatIsALinkOrAPipeIsLeftAlone)
{
    const std::string dataFile = dir.file("kelnora");
    const std::string elsewhere = dir.file("elsewhere.txt");
    kestrova::test::writeBytes(elsewhere, "the user's own text");
    // The data file is a symbolic link to a file the plot must neither write through nor replace.
    std::filesystem::create_symlink(elsewhere, dataFile);
    ASSERT_NE(plot(), nullptr);
    EXPECT_EQ(kestrova::test::readBytes(elsewhere), "the user's own text");
    EXPECT_TRUE(std::filesystem::is_symlink(dataFile));

    // A pipe no program reads: the plot goes on rather than waiting for one.
    std::filesystem::remove(dataFile);
    // Opening a pipe for writing blocks until something reads it, so this plot returning at all
    // shows it did not wait.
    ASSERT_EQ(::mkfifo(dataFile.c_str(), 0600), 0);
    EXPECT_NE(plot(), nullptr);
}

TEST_F(PlotTest, ClosingPricesGetTheHistoryWindowAndMonthLabels)
{
    typeInto(mainctl::ticker, "aaa");
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->display, "closing");
    // The chart gets the whole history, not just the shown window.
    ASSERT_EQ(chart->close.size(), static_cast<std::size_t>(fixtureBars));
    for (int bar : {0, 100, fixtureBars - 1})
        EXPECT_NEAR(chart->close[bar], fixtureClose(bar), 1e-9) << bar;
    // In the closing display a bar's position is its index.
    EXPECT_EQ(chart->barPositions[57], 57);
    EXPECT_EQ(chart->firstBar, firstJuneBar);
    EXPECT_EQ(chart->lastBar, lastNovemberBar);
    // Labels cover every month of the history: the first is January although the window starts in
    // June, and June's label sits at June's first bar.
    ASSERT_EQ(chart->labels.size(), 12u);
    EXPECT_EQ(chart->labels[0], "Jan 24");
    EXPECT_EQ(chart->labels[5], "Jun 24");
    EXPECT_EQ(chart->labelPositions[5], firstJuneBar);
    // Bollinger bands by default, one band of width 2.0.
    EXPECT_EQ(dialog->settingsMap().at("Bands"), "Bollinger Bands");
    EXPECT_EQ(chart->bandCount, 1);
    EXPECT_DOUBLE_EQ(chart->bandIncrement, 2.0);
}

TEST_F(PlotTest, EachPriceDisplayReachesItsChartOperation)
{
    const std::pair<int, const char*> displays[] = {{mainctl::candlesticks, "candlesticks"},
                                                    {mainctl::bars, "bars"},
                                                    {mainctl::equivolume, "equivolume"},
                                                    {mainctl::candlevolume, "candlevolume"}};
    for (const auto& [radio, name] : displays) {
        chooseDisplay(radio);
        recordingChart* chart = plot();
        ASSERT_NE(chart, nullptr) << name;
        EXPECT_EQ(chart->display, name);
        EXPECT_NEAR(chart->close[3], fixtureClose(3), 1e-9) << name;
    }
}

TEST_F(PlotTest, VolumeDisplaysPlaceBarsAtCumulativeVolumes)
{
    chooseDisplay(mainctl::equivolume);
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    // Positions are running sums of volume: 1000, then 2001, then 3003.
    EXPECT_EQ(chart->barPositions[0], 1000);
    EXPECT_EQ(chart->barPositions[1], 1000 + 1001);
    EXPECT_EQ(chart->barPositions[2], 1000 + 1001 + 1002);
    // February's label stands at the volume through its first bar (bar 23).
    int throughFebruary = 0;
    for (int bar = 0; bar <= 23; ++bar)
        throughFebruary += 1000 + bar;
    EXPECT_EQ(chart->labelPositions[1], throughFebruary);
    EXPECT_NEAR(chart->volume[5], fixtureVolume(5), 1e-9);
}

TEST_F(PlotTest, EachBandTypeHandsThreeLinesAroundTheMiddle)
{
    // Each band type must also be recorded as the Bands setting.
    for (const char* band : {"Bollinger Bands", "ATR Bands", "IRMA Bands"}) {
        chooseBand(band);
        recordingChart* chart = plot();
        ASSERT_NE(chart, nullptr) << band;
        ASSERT_EQ(chart->middleBand.size(), static_cast<std::size_t>(fixtureBars)) << band;
        ASSERT_EQ(chart->upperBand.size(), chart->middleBand.size());
        ASSERT_EQ(chart->lowerBand.size(), chart->middleBand.size());
        // Upper and lower bands are checked on either side of the middle at the shown window's
        // first and last bars.
        for (int bar : {firstJuneBar, lastNovemberBar}) {
            EXPECT_GT(chart->upperBand[bar], chart->middleBand[bar]) << band << " " << bar;
            EXPECT_LT(chart->lowerBand[bar], chart->middleBand[bar]) << band << " " << bar;
        }
        EXPECT_EQ(dialog->settingsMap().at("Bands"), band);
    }
}

TEST_F(PlotTest, IndicatorsWithTwoAndThreeLinesHandTheirComputedLines)
{
    const std::pair<const char*, int> indicators[] = {{"MACD", 2}, {"Directional Movement", 3}};
    for (const auto& [name, lineCount] : indicators) {
        chooseIndicator(name);
        recordingChart* chart = plot();
        ASSERT_NE(chart, nullptr) << name;
        // MACD hands two lines and Directional Movement three; each must match the stand-alone
        // computation at bars 40, 150 and the last.
        ASSERT_EQ(chart->lines.size(), static_cast<std::size_t>(lineCount)) << name;
        const auto expected = referenceLines(name, lineCount);
        for (int line = 0; line < lineCount; ++line) {
            ASSERT_EQ(chart->lines[line].size(), expected[line].size()) << name << " line " << line;
            for (int bar : {40, 150, fixtureBars - 1})
                EXPECT_NEAR(chart->lines[line][bar], expected[line][bar], 1e-9) << name << " " << line << " " << bar;
        }
    }
}

TEST_F(PlotTest, ACustomIndicatorWhoseProgramCannotStartSaysSoOnceAndEndsPlotAndSort)
{
    // A custom indicator definition naming a program that does not exist; restart makes the dialog
    // load it.
    writeFile("custom.ini", {"**Broken", "sortable", "no-such-indicator-program", "1 0 0", "10 0 0", "*Period", "*",
                             "*", "0 0 0 1 0", "1 0 0", "*EMA", "*", "*", "*Average", "1 0 0 0 0", "0 "});
    restart();
    chooseIndicator("Broken");
    const std::string failed = "Cannot start the custom indicator program \"no-such-indicator-program\".";
    // Exactly one answer is queued, so a second message box from the same plot would go unanswered
    // and fail the count below.
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(plot(), nullptr);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    expectMessage(failed, "Indicator Error");

    // Sort over the portfolio's two symbols: the same one message, and the list stays.
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(click(*dialog, mainctl::sort));
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    expectMessage(failed, "Indicator Error");
    // A failed sort leaves the portfolio's order as it was.
    EXPECT_EQ(dialog->portfolioSymbols(), (std::vector<std::string>{"AAA", "BBB"}));
}

TEST_F(PlotTest, CustomIndicatorRunsZarnexForAnAverage)
{
    writeFile("custom.ini", {"**Zarnex Average", ZARNEX_PROGRAM, "1 0 0", "10 0 0", "*Period", "*", "*",
                             "0 0 0 1 0", "1 0 0", "*EMA", "*", "*", "*Average", "1 0 0 0 0", "0 "});
    restart();
    chooseIndicator("Zarnex Average");
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    ASSERT_FALSE(chart->lines.empty());
    ASSERT_EQ(chart->lines[0].size(), static_cast<std::size_t>(fixtureBars));
    // An exponential average of period 10 has long forgotten its start by the last bar.
    double average = fixtureClose(0);
    for (int bar = 1; bar < fixtureBars; ++bar)
        average += (fixtureClose(bar) - average) * 2.0 / 11.0;
    EXPECT_NEAR(chart->lines[0].back(), average, 1e-3);
}

TEST_F(PlotTest, NameWithoutIndicatorObjectIsRefusedAndCreatesNothing)
{
    // Sunspot Index is listed as an indicator name, but no indicator object goes by it.
    writeFile("standard.ini", {"None", "Sunspot Index"});
    restart();
    chooseIndicator("Sunspot Index");
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(plot(), nullptr);
    expectMessage("Please select an indicator from the list.", "PLOT ERROR");
    // The refusal leaves no indicator object made under that name.
    EXPECT_EQ(dialog->indicators().find("Sunspot Index"), nullptr);
}

TEST_F(PlotTest, MissingSymbolDataAndEmptyWindowSayWhy)
{
    typeInto(mainctl::ticker, "ZZZ");
    // Two answers are queued: one for the database's message, one for the dialog's.
    harness.answerMessageBox(IDOK); // the database's own "No records found."
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(plot(), nullptr);
    expectMessage("No current data for this symbol.", "RANGE ERROR");

    // The second entry in the ticker list is BBB, whose missing opens make candlesticks
    // impossible.
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::ticker, 1)); // BBB, which has no opens
    chooseDisplay(mainctl::candlesticks);
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(plot(), nullptr);
    expectMessage("Candlesticks display needs data that are unavailable", "Data Error");

    chooseDisplay(mainctl::closingPrices);
    typeInto(mainctl::startDate, "2601"); // a window after the history: no bar to show
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(plot(), nullptr);
    expectMessage("No current data for this symbol.", "RANGE ERROR");
}

// Another program changes the database for longer than a plot waits: the
// plot ends with the database's one message, making no chart.
TEST_F(PlotTest, APlotTheDatabaseRefusesEndsWithItsOneMessage)
{
    // While another program changes the database, the plot must give up with the database's
    // message alone.
    const std::unique_ptr<kestrova::test::OtherProgram> other = holdDatabaseInAnotherProgram();
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(plot(), nullptr);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    expectMessage("The database is being changed by another program. Try again when it has finished.",
                  "Database Error");
    // letFinish must return 0 once the plot has given up.
    EXPECT_EQ(other->letFinish(), 0);
}

TEST_F(MainDialogTest, PlotWithoutPortfolioSaysSo)
{
    makeDatabase();
    writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = p", "INDEXING = NEVER"});
    // This answer serves the start-up message; the next one is for the plot's refusal.
    harness.answerMessageBox(IDOK); // no registry and no sample database either
    start();
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(plot(), nullptr);
    EXPECT_EQ(harness.messageBoxes().back().text, "Please select or create a portfolio.");
    EXPECT_EQ(harness.messageBoxes().back().caption, "PORTFOLIO ERROR");
}

TEST_F(MainDialogTest, PlotOfAnEmptyPortfolioSaysSo)
{
    makeDatabase();
    writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = p", "INDEXING = NEVER"});
    // A portfolio file holding only spaces counts as empty.
    writeFile("p.txt", {"   "});
    writeFile("portfolios.ini", {"p", "p,p.txt,quotes.nxt"});
    start();
    harness.answerMessageBox(IDOK);
    EXPECT_EQ(plot(), nullptr);
    EXPECT_EQ(harness.messageBoxes().back().text, "Empty portfolio.  Please add symbols.");
    EXPECT_EQ(harness.messageBoxes().back().caption, "PORTFOLIO ERROR");
}

TEST_F(PlotTest, SecondPlotWhilePlottingDoesNothingAndClosingIsRefused)
{
    bool sawRunning = false;
    int chartsDuringPlot = -1;
    // Two answers: one for the refused second plot, one for the refused close.
    harness.answerMessageBox(IDOK);
    harness.answerMessageBox(IDOK);
    // Runs while the first plot is still computing; the click there must make no chart and closing
    // must be refused.
    harness.atPump(5, [&] {
        sawRunning = dialog->computing();
        const int before = recordingChart::madeSoFar();
        click(*dialog, mainctl::plot); // ignored while the first plot runs
        chartsDuringPlot = recordingChart::madeSoFar() - before;
        EXPECT_FALSE(dialog->CanClose());
    });
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(sawRunning);
    EXPECT_EQ(chartsDuringPlot, 0);
    // The busy state ends once the plot is done.
    EXPECT_FALSE(dialog->computing());
    // Both refusals say why.
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Plot must wait: Plot is still running.");
    EXPECT_EQ(harness.messageBoxes()[1].text, "Exit must wait: Plot is still running.");
}

TEST_F(PlotTest, ChartHoldsOnlyAWeakHandleOnTheDatabase)
{
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    // lockDatabase returns a temporary share that ends with this statement.
    EXPECT_EQ(chart->lockDatabase(), dialog->openedDatabase());
    // A count of one means the chart keeps no lasting share of the database.
    EXPECT_EQ(dialog->openedDatabase().use_count(), 1);
}

} // namespace

namespace {

TEST_F(PlotTest, EnterInTheDialogPlotsInsteadOfClosing)
{
    // While Enter is held the dialog refuses to close; releasing it makes one chart.
    harness.pressKey(VK_RETURN);
    const int before = recordingChart::madeSoFar();
    EXPECT_FALSE(dialog->CanClose());
    harness.releaseKey(VK_RETURN);
    EXPECT_EQ(recordingChart::madeSoFar(), before + 1);
}

TEST_F(MainDialogTest, CumulativeVolumesBeyondTheIntRangeStayAtItsEnd)
{
    // Three bars of 2,000,000,000 each: the running sums 4e9 and 6e9 pass INT_MAX (2,147,483,647),
    // so those positions stay at INT_MAX.
    writeFile("big.txt", {"20240603,BIG,10,11,9,10.5,2000000000", "20240604,BIG,10,11,9,10.5,2000000000",
                          "20240605,BIG,10,11,9,10.5,2000000000"});
    HistoricalDataBase creator(dir.file("big.nxt"));
    ASSERT_TRUE(creator.createFromText(dir.file("big.txt"), nullptr));
    writeFile("b.txt", {"BIG"});
    writeFile("portfolios.ini", {"b", "b,b.txt,big.nxt"});
    writeFile("kestrova.ini", {"BANDNUMBER = 0", "BANDPERIOD = 1", "DEFAULTPORTFOLIO = b", "EQUIVOLUME = TRUE",
                               "INDEXING = NEVER", "PLOTLENGTH = 1", "STARTDATE = 2406"});
    start();
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->barPositions, (std::vector<int>{2000000000, INT_MAX, INT_MAX}));
}

} // namespace

namespace {

TEST_F(PlotTest, SymbolSwitchNotificationReplotsIntoTheSameChart)
{
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    // Clearing the display name shows whether the notification really replots into this chart.
    chart->display.clear();
    chart->EnableWindow(false); // as the chart leaves itself while it waits
    const int charts = recordingChart::madeSoFar();
    EXPECT_TRUE(dialog->dispatchCommand(TNotification{chartSwitchNotification, 0, chart}));
    // No new chart is made; the dialog's last plot window remains this chart.
    EXPECT_EQ(recordingChart::madeSoFar(), charts);
    EXPECT_EQ(dialog->lastPlotWindow(), chart);
    EXPECT_EQ(chart->display, "closing");

    // A replot that has nothing to show gives the chart back to the user.
    typeInto(mainctl::startDate, "2601");
    chart->EnableWindow(false);
    harness.answerMessageBox(IDOK);
    dialog->dispatchCommand(TNotification{chartSwitchNotification, 0, chart});
    expectMessage("No current data for this symbol.", "RANGE ERROR");
    // Even a failed replot must re-enable the chart it disabled.
    EXPECT_TRUE(chart->IsWindowEnabled());
}

} // namespace
