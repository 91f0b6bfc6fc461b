#include "indicators/customindicator.h"

#include "indicators/plotwin.h"
#include "database/ticker.h"
#include "indicators/customcommandline.h"
#include "indicators/customexchange.h"
#include "platform/base/uiservices.h"

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr const char* errorCaption = "Indicator Error";
// Between two looks for "done.txt" the wait sleeps this long, so it never
// keeps a processor busy.
constexpr std::chrono::milliseconds pollInterval{20};

void removeIfPresent(const char* file)
{
    std::error_code ignored;
    fs::remove(file, ignored);
}

void warn(const std::string& text)
{
    MessageBox(nullptr, text, errorCaption, MB_OK | MB_ICONWARNING);
}

} // namespace

void customIndicator::beginRun()
{
    restartPending = true;
    startFailed = false;
    removeIfPresent(customSignalFile);
}

void customIndicator::endRun()
{
    restartPending = true;
    writeCustomSignal("done");
}

void customIndicator::cancelRun()
{
    waitCancelled = true;
}

void customIndicator::computeBar(int p1, int p2, int p3)
{
    if (!parms)
        return;
    if (startFailed) { // said once; the rest of the run computes nothing
        calcState.clearOutputLines();
        return;
    }
    // The limit holds from the start of the computation, so a cancel or a
    // time-out that comes while the inputs are written still ends the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    waitCancelled = false;
    // Messages are pumped below; a copy keeps the definition steady meanwhile.
    const customIndicatorParms d = *parms;

    if (!writeCustomInputs({open, high, low, close, volume}, d.input)) {
        warn(std::string("Cannot write ") + customInputsFile + ".");
        return;
    }
    removeIfPresent(customDoneFile);
    removeIfPresent(customOutputsFile);
    writeCustomSignal("Clear to send.");

    if (restartPending && !startProgram(d.commandLine, p1, p2, p3)) {
        calcState.clearOutputLines();
        return;
    }
    waitForAnswer(deadline);
    restartPending = waitCancelled || fs::exists(customSignalFile);

    if (d.outputOn[0])
        readOutputs(d.outputOn, close.size());
}

bool customIndicator::startProgram(const std::string& commandLine, int p1, int p2, int p3)
{
    const std::vector<std::string> arguments = customProgramArguments(commandLine, p1, p2, p3);
    startedProgram = platform::startDetachedProcess(arguments);
    if (!startedProgram) {
        startFailed = true;
        warn("Cannot start the custom indicator program \"" + arguments[0] + "\".");
    }
    return startedProgram.has_value();
}

void customIndicator::waitForAnswer(std::chrono::steady_clock::time_point deadline)
{
    // The windows take no input while the program computes, however long it takes.
    const platform::WaitCursor waitCursor;
    while (!fs::exists(customDoneFile)) {
        if (waitCancelled || std::chrono::steady_clock::now() >= deadline) {
            waitCancelled = true;
            // A late answer must never be taken for the next request.
            endStartedProgram();
            return;
        }
        platform::pumpWaitingMessages();
        std::this_thread::sleep_for(pollInterval);
    }
}

void customIndicator::endStartedProgram()
{
    if (!startedProgram)
        return;
    if (platform::endProcess(*startedProgram)) {
        // The kill takes effect at once; give the reaper a moment so that the
        // process is surely gone before the next request is written.
        for (int i = 0; i < 100 && platform::isProcessRunning(*startedProgram); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    startedProgram.reset();
}

void customIndicator::readOutputs(const std::array<bool, 3>& outputOn, std::size_t bars)
{
    const customOutputs read = readCustomOutputs(outputOn);
    if (!read.refusal.empty()) {
        warn(std::string("Cannot read ") + customOutputsFile + ": " + read.refusal + ".");
        calcState.clearOutputLines();
        return;
    }
    const std::array<std::size_t, 3>& counts = read.counts;
    // Every line that is read needs a value for every bar, not only the first.
    bool insufficient = counts[0] < bars;
    if (outputOn[1])
        insufficient = insufficient || counts[1] < bars || (outputOn[2] && counts[2] < bars);
    if (insufficient) {
        warn("Insufficient output data.");
        calcState.clearOutputLines(); // the band series belong to the plot, not to this run
    }
}

void customIndicator::enableParameterFields(const parameterEdits& edits)
{
    if (parms)
        enableFields(edits, parms->paramOn[0], parms->paramOn[1], parms->paramOn[2]);
    else
        enableFields(edits, false, false, false);
}

void customIndicator::parameterLabels(std::array<std::string, 3>& labels) const
{
    if (parms)
        labels = parms->paramLabel;
    else
        plotType::parameterLabels(labels);
}

void customIndicator::setDefaultParameters(const parameterEdits& edits)
{
    if (!parms)
        return;
    for (int k = 0; k < 3; ++k)
        if (parms->paramOn[k])
            setDefault(edits, k, parms->paramDefault[k]);
}

void customIndicator::attachParms(customIndicatorParms* definition)
{
    parms = definition;
}

void customIndicator::setupPlot(plotWin* window)
{
    if (!parms || !window || !parms->outputOn[0])
        return;
    const customIndicatorParms& d = *parms;
    if (!d.outputOn[1])
        window->plotDouble(calcState.outputLine1, {}, d.legend[0], "", d.axisLabel, d.scaleMin, d.scaleIncrement,
                           d.scaleMax, d.usePriceScale, d.showScale, false);
    else if (!d.outputOn[2])
        window->plotDouble(calcState.outputLine1, calcState.outputLine2, d.legend[0], d.legend[1], d.axisLabel,
                           d.scaleMin, d.scaleIncrement, d.scaleMax, d.usePriceScale, d.showScale, false);
    else
        window->plotTriple(calcState.outputLine1, calcState.outputLine2, calcState.outputLine3, d.legend[0],
                           d.legend[1], d.legend[2], d.axisLabel, d.scaleMin, d.scaleIncrement, d.scaleMax,
                           d.usePriceScale, d.showScale, false);
    for (double value : d.lineAt)
        window->addHorizontalLine(value);
}

bool customIndicator::hasRequiredData(const Ticker& ticker) const
{
    if (!parms)
        return true;
    const bool has[5] = {ticker.hasOpen, ticker.hasHigh, ticker.hasLow, ticker.hasClose, ticker.hasVolume};
    for (int k = 0; k < 5; ++k)
        if (parms->input[k] && !has[k])
            return false;
    return true;
}

bool customIndicator::isSortable() const
{
    return parms && parms->sortable;
}

std::optional<double> customIndicator::computeSeries(const double* openIn, const double* highIn,
                                                     const double* lowIn, const double* closeIn,
                                                     const double* volumeIn, int count, int p1, int p2, int p3)
{
    loadArrays(openIn, highIn, lowIn, closeIn, volumeIn, count);
    calcState.currentBar = 0;
    // The program computes the whole series in one request.
    computeBar(p1, p2, p3);
    return finalValue();
}
