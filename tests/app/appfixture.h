#pragma once
// A program folder for the main dialog's tests: a small quote database made
// by the program's own creation code, a portfolio, the settings files, and the
// main frame with its dialog made in it. Chart windows are recordingChart
// objects, which keep what the plot handed them.

#include "app/application.h"
#include "app/maindialog.h"
#include "chartwindow/xyplotwin.h"
#include "tests/support/otherprogram.h"
#include "tests/support/tempdir.h"
#include "platform/ui/frame.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A chart window that records the series a plot hands it.
class recordingChart : public xyPlotWin {
public:
    explicit recordingChart(TWindow* parent) : xyPlotWin(parent) { ++made; }

    // How many chart windows this program has made. A command made one when
    // the count grew: a closed chart's address is soon given to the next
    // one, so comparing addresses cannot tell.
    static int madeSoFar() { return made; }

    std::string display;
    std::vector<int> barPositions, labelPositions;
    std::vector<std::string> labels;
    int firstBar = -1, lastBar = -1;
    std::vector<double> close, volume, upperBand, middleBand, lowerBand;
    double bandIncrement = 0.0;
    int bandCount = 0;
    std::vector<std::vector<double>> lines;
    std::vector<std::string> legends;

    void plotCandlesticks(const std::vector<int>& lp, const std::vector<int>& bp, const std::vector<std::string>& lb,
                          int first, int last, const std::vector<double>& o, const std::vector<double>& h,
                          const std::vector<double>& l, const std::vector<double>& c, const std::vector<double>& ub,
                          const std::vector<double>& mb, const std::vector<double>& lw, double inc, int count,
                          const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override;
    void plotBars(const std::vector<int>& lp, const std::vector<int>& bp, const std::vector<std::string>& lb,
                  int first, int last, const std::vector<double>& o, const std::vector<double>& h,
                  const std::vector<double>& l, const std::vector<double>& c, const std::vector<double>& ub,
                  const std::vector<double>& mb, const std::vector<double>& lw, double inc, int count,
                  const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override;
    void plotClosing(const std::vector<int>& lp, const std::vector<int>& bp, const std::vector<std::string>& lb,
                     int first, int last, const std::vector<double>& c, const std::vector<double>& ub,
                     const std::vector<double>& mb, const std::vector<double>& lw, double inc, int count,
                     const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override;
    void plotEquivolume(const std::vector<int>& lp, const std::vector<int>& bp, const std::vector<std::string>& lb,
                        int first, int last, const std::vector<double>& h, const std::vector<double>& l,
                        const std::vector<double>& c, const std::vector<double>& v, const std::vector<double>& ub,
                        const std::vector<double>& mb, const std::vector<double>& lw, double inc, int count,
                        const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override;
    void plotCandlevolume(const std::vector<int>& lp, const std::vector<int>& bp, const std::vector<std::string>& lb,
                          int first, int last, const std::vector<double>& o, const std::vector<double>& h,
                          const std::vector<double>& l, const std::vector<double>& c, const std::vector<double>& v,
                          const std::vector<double>& ub, const std::vector<double>& mb, const std::vector<double>& lw,
                          double inc, int count, const std::vector<int>& dates, std::string* symbol, bool grid,
                          bool newData) override;
    void plotDouble(const std::vector<double>& l1, const std::vector<double>& l2, const std::string& n1,
                    const std::string& n2, const std::string& title, double mn, double inc, double mx, bool ps,
                    bool ss, bool ro) override;
    void plotTriple(const std::vector<double>& l1, const std::vector<double>& l2, const std::vector<double>& l3,
                    const std::string& n1, const std::string& n2, const std::string& n3, const std::string& title,
                    double mn, double inc, double mx, bool ps, bool ss, bool ro) override;

private:
    static inline int made = 0;

    void record(const char* name, const std::vector<int>& lp, const std::vector<int>& bp,
                const std::vector<std::string>& lb, int first, int last, const std::vector<double>& c,
                const std::vector<double>& v, const std::vector<double>& ub, const std::vector<double>& mb,
                const std::vector<double>& lw, double inc, int count);
};

// The fixture history: symbol AAA with every field and BBB without opens,
// each on every weekday of 2024; bar i has open 20 + 0.05 i, high open + 1,
// low open - 1, close open + 0.5 and volume 1000 + i.
constexpr int fixtureBars = 262;
double fixtureOpen(int bar);
double fixtureClose(int bar);
double fixtureVolume(int bar);

class MainDialogTest : public ::testing::Test {
protected:
    MainDialogTest();
    ~MainDialogTest() override;

    // Writes the quote text file and makes the database "quotes.nxt" from it.
    void makeDatabase();
    // Writes a file of the program folder.
    void writeFile(const std::string& name, const std::vector<std::string>& lines);
    // The usual folder: database, portfolio "main" (AAA, BBB), settings
    // showing 2024-06 to 2024-11 with the index never read.
    void writeStandardFolder();
    // Makes the frame and its main dialog (the whole start-up runs).
    void start();
    // Ends the program's windows and starts again on the folder's files.
    void restart();

    // Acting as the user.
    void chooseIndicator(const std::string& name);
    void chooseBand(const std::string& name);
    void chooseDisplay(int radioId);
    void typeInto(int id, const std::string& text);
    // Presses Plot; the chart it made, or nullptr.
    recordingChart* plot();

    // Another program that holds "quotes.nxt" alone, as amid its commit,
    // from its return until the test lets it finish.
    std::unique_ptr<kestrova::test::OtherProgram> holdDatabaseInAnotherProgram();

    kestrova::test::TempDir dir;
    kestrova::test::UiHarness harness;
    TFrameWindow* frame = nullptr;
    TQuorvelDlgClient* dialog = nullptr;
};
