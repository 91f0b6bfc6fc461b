// The Plot command: the user's choices become a chart window. It loads the
// symbol's history, steps the price display, the band overlay and a built-in
// indicator through every bar (a custom indicator runs once for the whole
// history), collects the month labels and the bars to show, and hands
// everything to a new chart window, or to the chart that asked for a replot.

#include "app/maindialog.h"
#include "app/monthwindow.h"

#include "chartelements/coordinate.h"
#include "chartwindow/plottablesymbol.h"
#include "chartwindow/xyplotwin.h"
#include "database/historicaldatabase.h"
#include "database/progress.h"
#include "database/ticker.h"
#include "indicators/plotwindowfactory.h"
#include "platform/base/clock.h"
#include "platform/base/uiservices.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct TQuorvelDlgClient::PlotChoices {
    // Shared with the display, the band and the indicator, which read it
    // rather than copy it, up to their next plot.
    std::shared_ptr<Ticker> history = std::make_shared<Ticker>();
    Ticker& ticker = *history;
    int p1 = 0, p2 = 0, p3 = 0;
    int bandPeriod = 1;
    double bandWidth = 0.0;
    int bandNumber = 0;
    int plotLength = 0;
    monthWindow window;
    std::string symbol; // as it stood when the plot began
    std::string indicatorName;
    std::string bandName;
    plotType* indicator = nullptr; // null for "None"
    plotType* band = nullptr;
    priceDisplay* display = nullptr;
    bool volumeDisplay = false;
    bool customRun = false;
    bool grid = false;
    bool smoothed = false;
    int maxPeriod = 0;
    std::vector<int> labelPositions;
    std::vector<int> barPositions;
    std::vector<std::string> labels;
    int firstBar = -1;
    int lastBar = -1;
};

namespace {
constexpr const char* defaultBand = "Bollinger Bands";
constexpr const char* plotDataFileName = "kelnora"; // in the program directory

// Makes the file, or empties it when it holds anything (emptying an empty
// file would still cost a journaled change of its times). The file is looked
// at before it is opened: on most plots it is there and empty, and a look
// costs a fraction of an opening. Without a stream, whose buffer would cost
// more than the opening. A link in its place is left alone rather than
// followed to empty another file, and a pipe with no reader does not hold
// the caller up.
void makeOrEmpty(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && (!S_ISREG(status.st_mode) || status.st_size == 0))
        return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
        return;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        (void)::ftruncate(fd, 0); // nothing reads the file: a failure harms nothing
    ::close(fd);
}
} // namespace

static_assert(chartSwitchNotification == symbolSwitchNotification, "the chart's switch reaches the dialog's handler");

priceDisplay& TQuorvelDlgClient::selectedPriceDisplay()
{
    const std::pair<TRadioButton*, priceDisplay*> displays[] = {
        {barsRadio, &barsDisplay}, {closingPricesRadio, &closingPricesDisplay},
        {candleSticksRadio, &candleSticksDisplay}, {equivolumeRadio, &equivolumeDisplay},
        {candleVolumeRadio, &candleVolumeDisplay}};
    for (const auto& [radio, display] : displays)
        if (radio->GetCheck() == BF_CHECKED)
            return *display;
    return closingPricesDisplay;
}

bool TQuorvelDlgClient::chartStillOpen(const xyPlotWin* chart) const
{
    const auto& list = children();
    return chart && std::find(list.begin(), list.end(), chart) != list.end() && chart->IsWindow();
}

void TQuorvelDlgClient::plotSelected()
{
    const auto running = computations.tryStart("Plot");
    if (!running)
        return;
    // Every window but a box takes no input until the chart is drawn: none
    // may look as if it would.
    const platform::WaitCursor waitCursor;
    const std::shared_ptr<HistoricalDataBase> held = database.handle(); // alive for the whole plot
    makeOrEmpty(programDir + plotDataFileName); // nothing is ever written to it

    PlotChoices choices;
    const bool plotted = readPlotChoices(choices) && runBarLoop(choices);
    if (plotted)
        handToChart(choices);
    else if (replotRequested && chartStillOpen(lastChart))
        lastChart->enablePlot();
    std::error_code error;
    std::filesystem::current_path(programDir, error);
}

// Steps 2 to 12: the portfolio, symbol, history, edits and objects of the plot.
bool TQuorvelDlgClient::readPlotChoices(PlotChoices& c)
{
    const auto stop = [this](const std::string& text, const char* caption) {
        MessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
        return false;
    };
    if (!replotRequested)
        currentSymbol = tickerBox->GetText();
    if (currentPortfolioFile.empty())
        return stop("Please select or create a portfolio.", "PORTFOLIO ERROR");
    if (portfolioTickers.empty())
        return stop("Empty portfolio.  Please add symbols.", "PORTFOLIO ERROR");
    if (!isPlottableSymbol(currentSymbol))
        currentSymbol = portfolioTickers.front();
    const std::tm now = platform::localNow();
    std::transform(currentSymbol.begin(), currentSymbol.end(), currentSymbol.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (!database)
        return stop("No database is currently open.", "Kestrova error");
    c.symbol = currentSymbol;
    database->getTicker(c.ticker, c.symbol);
    if (database->lastRefused())
        return false; // the database has told why it was not read
    if (database->lastLoadMetDamage() && c.ticker.date.empty())
        return false; // it has told that its index is corrupted: that is why there is no data

    c.p3 = readEditInt(*parameterEdit3);
    c.p1 = readEditInt(*parameterEdit1);
    c.bandPeriod = std::max(1, readEditInt(*bandPeriodEdit));
    c.bandWidth = std::atof(bandWidthEdit->GetText().substr(0, 4).c_str());
    c.p2 = readEditInt(*parameterEdit2);
    c.plotLength = readEditInt(*plotLengthEdit);
    if (c.plotLength < 0)
        c.plotLength = 300;
    c.bandNumber = readEditInt(*bandNumberEdit);
    c.window = plotMonthWindow(c.plotLength, readEditInt(*startDateEdit), now.tm_mon + 1, now.tm_year % 100);

    c.indicatorName = indicatorBox->GetSelString().substr(0, 49);
    c.bandName = bandList->GetSelString().substr(0, 19);
    if (c.bandName.empty()) {
        c.bandName = defaultBand;
        bandList->SetSelIndex(bandList->FindExactString(defaultBand, -1));
    }
    settings["Bands"] = c.bandName;

    // A name without an indicator object is no indicator, whatever the box holds.
    c.indicator = c.indicatorName == "None" ? nullptr : indicatorObject(c.indicatorName);
    if (c.indicatorName != "None" && !c.indicator)
        return stop("Please select an indicator from the list.", "PLOT ERROR");
    c.customRun = c.indicator == &customInstance;
    c.band = findBand(c.bandName);
    c.display = &selectedPriceDisplay();
    c.volumeDisplay = c.display == &equivolumeDisplay || c.display == &candleVolumeDisplay;
    c.grid = gridCheck->GetCheck() == BF_CHECKED;
    c.smoothed = smoothedCheck->GetCheck() == BF_CHECKED;

    if (c.indicator)
        c.indicator->setDateWindow(c.window.startMonth, c.window.endMonth);
    if (c.band)
        c.band->loadSeries(c.history);
    c.display->loadSeries(c.history);
    if (c.bandNumber != 0) {
        calcState.bandCount = c.bandNumber;
    } else {
        c.bandPeriod = 1;
        calcState.bandCount = 0;
    }
    calcState.bandWidth = c.bandWidth;
    if (c.indicator) {
        c.indicator->setParameters(c.p1, c.p2, c.p3);
        c.indicator->loadSeries(c.history);
        if (!c.indicator->hasRequiredData(c.ticker))
            return stop(c.indicatorName + " needs data that are unavailable", "Data Error");
    }
    c.maxPeriod = std::max(c.bandPeriod, c.p1);
    if (c.p1 == 0 && c.p2 == 0 && c.p3 == 0)
        c.p1 = c.plotLength * 21;
    return true;
}

// Steps 13 to 15: every bar through the display, the bands and a built-in
// indicator; then a custom indicator's run; false when there is nothing to show.
bool TQuorvelDlgClient::runBarLoop(PlotChoices& c)
{
    const auto stop = [this](const std::string& text, const char* caption) {
        MessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
        return false;
    };
    const std::vector<std::int32_t>& dates = c.ticker.date;
    const std::vector<double>& volumes = c.ticker.volume;
    const int barCount = static_cast<int>(dates.size());
    // Nothing in the loop changes the history: each object's answer is asked
    // once, and still told at the bar where it always was.
    const bool displayHasData = c.display->hasRequiredData(c.ticker);
    const bool bandHasData = !c.band || c.band->hasRequiredData(c.ticker);
    double volumeSum = 0.0;
    int lastMonthNumber = 0;
    c.barPositions.reserve(dates.size());
    PumpPacer pacer; // a pump per bar would cost more than the bars' computation
    for (calcState.currentBar = 0; calcState.currentBar < barCount; ++calcState.currentBar) {
        const int bar = calcState.currentBar;
        pacer.pump();
        calcState.currentBar = bar; // nothing run by the pump may move the loop

        if (!displayHasData)
            return stop(c.display->missingDataMessage(), "Data Error");
        c.display->prepareBar(c.p1);
        const double barVolume = bar < static_cast<int>(volumes.size()) ? volumes[bar] : 0.0;
        c.barPositions.push_back(c.volumeDisplay ? toCoordinate(volumeSum + barVolume) : bar);

        if (c.band) {
            if (!bandHasData)
                return stop(c.bandName + " need data that are unavailable", "Data Error");
            c.band->computeBandsInTurn(c.bandPeriod, c.smoothed);
        }
        if (c.indicator && !c.customRun)
            c.indicator->computeBarInTurn(c.p1, c.p2, c.p3);

        const int month = dates[bar] / 100;
        volumeSum += barVolume;
        if (month >= c.window.startMonth && month <= c.window.endMonth) {
            c.lastBar = bar;
            if (bar >= c.maxPeriod - 1 && c.firstBar < 0)
                c.firstBar = bar;
        }
        if (month % 100 != lastMonthNumber) {
            c.labelPositions.push_back(c.volumeDisplay ? toCoordinate(volumeSum) : bar);
            c.labels.push_back(monthLabel(month));
            lastMonthNumber = month % 100;
        }
    }

    if (c.customRun) {
        SetTimer(customRunTimer, customRunMilliseconds);
        customInstance.beginRun();
        customInstance.computeBar(c.p1, c.p2, c.p3);
        customInstance.endRun();
        KillTimer(customRunTimer);
        if (customInstance.runFailed())
            return false; // the indicator has said why
    }
    if (c.firstBar < 0)
        return stop("No current data for this symbol.", "RANGE ERROR");
    return true;
}

// Steps 16 to 20: a new chart window (or the one that asked for a replot)
// receives the symbols, prices, bands and the indicator's lines.
void TQuorvelDlgClient::handToChart(PlotChoices& c)
{
    xyPlotWin* chart = nullptr;
    if (replotRequested) {
        if (!chartStillOpen(lastChart))
            return;
        chart = lastChart;
    } else {
        plotWin* made = c.indicator ? c.indicator->createPlotWindow(this) : makePlotWindow(this);
        chart = dynamic_cast<xyPlotWin*>(made);
        if (!chart)
            return; // no chart window maker is registered
        lastChart = chart;
        chart->createWindow(database.handle());
        chart->setSymbolList(&currentSymbol, portfolioTickers);
    }
    c.display->plotPrices(chart, c.labelPositions, c.barPositions, c.labels, c.firstBar, c.lastBar, c.ticker.date,
                          &c.symbol, c.grid);
    chart->addOverlays(true);
    if (c.indicator && !calcState.outputLine1.empty())
        c.indicator->setupPlot(chart);
    chart->refreshReadout();
}
