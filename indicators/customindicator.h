#pragma once
// The one object that runs every custom indicator: the main dialog attaches
// the selected definition, and each computation hands the whole loaded
// history to the definition's program through the exchange files
// (customexchange.h) and reads its values back into the shared output lines.
//
// A run is beginRun, one or more computations, endRun. The program is started
// at the first computation of a run, and again before a later one when the
// previous wait was cancelled or timed out, or when the program left "cts.txt"
// in place (a program that deletes it stays resident and is woken by the next
// request). A program that cannot be started is reported once, and the run
// computes nothing more: runFailed tells the command to end.

#include "indicators/customparms.h"
#include "indicators/plottype.h"
#include "platform/base/process.h"

#include <chrono>
#include <optional>

class customIndicator : public plotType {
public:
    // How long one computation may wait for the program; the main dialog's
    // timer normally cancels the wait first.
    static constexpr std::chrono::milliseconds defaultTimeLimit{30000};

    void beginRun() override;
    void endRun() override;
    // Ends the wait of the computation in progress (the main dialog's time-out).
    void cancelRun() override;
    bool runFailed() const override { return startFailed; }

    // Computes the whole loaded history in one request (p1 to p3 are handed
    // to the program after its command line).
    void computeBar(int p1, int p2, int p3) override;

    void enableParameterFields(const parameterEdits& edits) override;
    void parameterLabels(std::array<std::string, 3>& labels) const override;
    void setDefaultParameters(const parameterEdits& edits) override;
    // Runs this definition from now on; nullptr leaves the object without one,
    // and then every operation does nothing (or answers "nothing needed").
    void attachParms(customIndicatorParms* definition) override;
    customIndicatorParms* attachedParms() const { return parms; }

    void setupPlot(plotWin* window) override;
    bool hasRequiredData(const Ticker& ticker) const override;
    bool isSortable() const override;
    std::optional<double> computeSeries(const double* open, const double* high, const double* low,
                                        const double* close, const double* volume, int count, int p1, int p2,
                                        int p3) override;

    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit = limit; }

private:
    // Starts the program of the command line; a failure is reported and ends the run.
    bool startProgram(const std::string& commandLine, int p1, int p2, int p3);
    // Waits for "done.txt", pumping messages and sleeping between checks,
    // until it exists, the run is cancelled or the time limit has passed.
    void waitForAnswer(std::chrono::steady_clock::time_point deadline);
    // Ends the program this object started, if it still runs.
    void endStartedProgram();
    // Reads the selected output lines; fewer values than bars in any of them
    // empties the shared series and says so.
    void readOutputs(const std::array<bool, 3>& outputOn, std::size_t bars);

    customIndicatorParms* parms = nullptr; // owned by the main dialog's definition map
    bool restartPending = true;
    bool waitCancelled = false;

    std::optional<platform::ProcessId> startedProgram;
    bool startFailed = false; // in this run: reported, and nothing more is computed
    std::chrono::milliseconds timeLimit = defaultTimeLimit;
};
