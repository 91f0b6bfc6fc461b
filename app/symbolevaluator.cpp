#include "app/symbolevaluator.h"

#include "app/rankinghost.h"
#include "app/sortreads.h"
#include "database/filestate.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/progress.h"
#include "database/waitwin.h"
#include "indicators/plottype.h"
#include "platform/base/uiservices.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr const char* updateMessage = "Please update database.";
constexpr const char* oldDataCaption = "Insufficient or old data";
constexpr int progressDialogId = 1;

// A begun run is always ended, however the ranking ends (the built-in
// indicators ignore both calls).
class indicatorRun {
public:
    explicit indicatorRun(plotType& indicator) : indicator_(indicator) { indicator_.beginRun(); }
    ~indicatorRun() { indicator_.endRun(); }
    indicatorRun(const indicatorRun&) = delete;
    indicatorRun& operator=(const indicatorRun&) = delete;

private:
    plotType& indicator_;
};

// The host's custom-run timer, armed for one custom computation.
class armedTimer {
public:
    armedTimer(rankingHost& host, bool custom) : host_(custom ? &host : nullptr)
    {
        if (host_)
            host_->armCustomRunTimer();
    }
    ~armedTimer()
    {
        if (host_)
            host_->disarmCustomRunTimer();
    }
    armedTimer(const armedTimer&) = delete;
    armedTimer& operator=(const armedTimer&) = delete;

private:
    rankingHost* host_;
};

// The progress window of one ranking, lent to the host while it exists, and
// the wait cursor over the windows, which take no input meanwhile.
class progressScope {
public:
    explicit progressScope(rankingHost& host) : host_(host), window_(host.rankingOwner(), progressDialogId)
    {
        window_.Create();
        host_.rankingProgress(&window_);
    }
    ~progressScope()
    {
        host_.rankingProgress(nullptr);
        if (window_.IsWindow())
            window_.Destroy(IDCANCEL);
    }
    progressScope(const progressScope&) = delete;
    progressScope& operator=(const progressScope&) = delete;

    TWaitWin& window() { return window_; }

private:
    const platform::WaitCursor waitCursor_;
    rankingHost& host_;
    TWaitWin window_;
};
// Whether every price and volume of the bars read is a finite number.
bool allFinite(const sortReads& reads)
{
    for (const double* series : {reads.open(), reads.high(), reads.low(), reads.close(), reads.volume()})
        if (!std::all_of(series, series + reads.bars(), [](double v) { return std::isfinite(v); }))
            return false;
    return true;
}
} // namespace

symbolEvaluator::symbolEvaluator(std::shared_ptr<HistoricalDataBase> db, rankingHost& rankingHost)
    : database(std::move(db)), host(rankingHost)
{
}

void symbolEvaluator::warn(const std::string& text, const char* caption)
{
    MessageBox(host.rankingOwner(), text, caption, MB_OK | MB_ICONWARNING);
}

symbolRanking symbolEvaluator::evaluate(const rankingRequest& request)
{
    plotType* indicator = request.indicator.object;
    if (!database || !indicator)
        return {};
    const std::set<std::string> dates = database->dates();
    if (database->lastRefused())
        return {}; // the database said so itself
    if (dates.count(request.sortDate) == 0) {
        warn(updateMessage, oldDataCaption);
        return {};
    }
    const auto p = rankingParameters(request.parameters, host.rankingOwner());
    if (!p)
        return {};
    const int bars = indicator->barsNeeded((*p)[0], (*p)[1], (*p)[2]);
    if (bars < 1) {
        warn("These parameters leave the indicator no bars to compute.", "Sort Error");
        return {};
    }
    if (static_cast<int>(dates.size()) < bars) {
        warn(updateMessage, oldDataCaption);
        return {};
    }

    progressScope progress(host);
    const indicatorRun run(*indicator);
    symbolRanking ranking;
    if (!rankEach(request, *p, bars, progress.window(), ranking))
        return {};
    return ranking;
}

bool symbolEvaluator::rankEach(const rankingRequest& request, const std::array<int, 3>& p, int bars,
                               TWaitWin& progress, symbolRanking& ranking)
{
    // A ranking reads each symbol under the lock, but its files stay open from
    // one symbol to the next: they are opened, and their states taken, under
    // the lock, once an interrupted change has been undone (undoing it is no
    // other program's change), and any later change is another program's.
    std::optional<DatabaseFileStates> files;
    std::optional<sortReads> opened;
    if (!database->readLocked([&] {
            files = databaseFileStatesOf(database->fileName());
            opened.emplace(*database, bars, request.symbols, request.sortDate);
        }))
        return false; // refused, and the user told why
    sortReads& reads = *opened;
    if (!reads.isOpen()) {
        warn("Cannot read the quote database " + database->fileName() + ".", "Kestrova error");
        return false;
    }
    const int total = static_cast<int>(request.symbols.size());
    int counter = 0;
    int shownPercent = 0;
    PumpPacer pacer; // a pump per symbol would cost more than its read
    bool damageTold = false;
    for (const std::string& symbol : request.symbols) {
        if (waitWinClosed(&progress))
            return false;
        pacer.pump();
        if (f4Held() || waitWinClosed(&progress))
            return false;
        progress.setMessage("Calculating " + request.indicator.name + " for " + symbol);
        const int percent = ++counter * 100 / total;
        if (percent != shownPercent) {
            progress.setPercent(percent);
            shownPercent = percent;
        }

        const sortReads::outcome outcome = reads.read(symbol);
        // Refused (after one wait and one message), the next symbol would be too.
        if (outcome != sortReads::outcome::read && database->lastRefused())
            return false;
        // Changed by another program since the ranking began, the files open
        // may no longer be those the indexes describe, and the symbols read
        // so far would rank against others read after the change.
        if (databaseFileStatesOf(database->fileName()) != files) {
            warn("The database was changed by another program during the sort. Please sort again.", "Sort Error");
            return false;
        }
        // Once, here: only now is it known that the damage is the files' own,
        // not a mix of the files opened and those another program put in place.
        if (outcome == sortReads::outcome::damaged && !damageTold) {
            reportCorruptedIndex();
            damageTold = true;
        }
        if (outcome == sortReads::outcome::notIndexed || outcome == sortReads::outcome::damaged)
            continue;
        // Non-finite quotes are no data: the indicator engine's guards would
        // turn them into an invented value that ranks like a real one.
        if (outcome == sortReads::outcome::insufficient || !allFinite(reads)) {
            progress.setMessage("Insufficient data for " + symbol);
            continue;
        }
        if (request.minimumVolume > reads.lastVolume())
            continue;
        std::optional<double> value;
        {
            const armedTimer timer(host, request.indicator.custom);
            value = request.indicator.object->computeSeries(reads.open(), reads.high(), reads.low(), reads.close(),
                                                            reads.volume(), bars, p[0], p[1], p[2]);
        }
        if (request.indicator.object->runFailed())
            return false; // said once by the indicator: the sort ends there
        if (value)
            ranking.add(*value, symbol); // a value that is not finite ranks nothing
    }
    // A custom computation pumps messages: the window may have gone during the last one.
    return !waitWinClosed(&progress);
}
