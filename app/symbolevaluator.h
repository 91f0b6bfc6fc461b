#pragma once
// Ranking symbols by an indicator: the indicator's final value over each
// symbol's newest bars, read straight from the database files, for every
// symbol of a set, under a progress window. F4 held down or the progress
// window closed stops it with no result at all. A custom indicator is one run
// of the custom-indicator protocol for the whole ranking, with the host's
// timer armed around each symbol's computation, and always ended.

#include "app/rankingparameters.h"
#include "app/rankingresults.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class HistoricalDataBase;
class TWaitWin;
class plotType;
class rankingHost;

struct rankingIndicator {
    std::string name;           // as the progress messages name it
    plotType* object = nullptr; // computes the values; must be sortable
    bool custom = false;        // the custom indicator object: timer and run
};

struct rankingRequest {
    rankingIndicator indicator;
    rankingParameterInput parameters;
    std::string sortDate;             // yyyymmdd: a database date each ranked symbol has a record on
    std::int32_t minimumVolume = 0;   // compared with the newest stored volume as it is
    std::set<std::string> symbols;
};

class symbolEvaluator {
public:
    // Keeps its own handle of the database for as long as it lives.
    symbolEvaluator(std::shared_ptr<HistoricalDataBase> database, rankingHost& host);

    // The ranking; empty when nothing could be ranked, the user stopped it or
    // the database refused a read (after a message where there is something
    // to say: one, however many symbols are left). Symbols whose index is
    // damaged are left out, told once a ranking; files changed by another
    // program end it with that message alone.
    symbolRanking evaluate(const rankingRequest& request);

private:
    // The loop over the symbols; false when the user stopped it.
    bool rankEach(const rankingRequest& request, const std::array<int, 3>& p, int bars, TWaitWin& progress,
                  symbolRanking& ranking);
    void warn(const std::string& text, const char* caption);

    std::shared_ptr<HistoricalDataBase> database;
    rankingHost& host;
};
