#pragma once
// The two ranking commands of the main dialog, apart from the dialog itself:
// the Sort button (the current portfolio's symbols in ranking order) and Sort
// Database (every symbol of the open database, with the options of TSortWin,
// into "sortres.txt" and the portfolio file "sortport.txt"). The main dialog
// hands over its choices and lends its database, indicator objects and timer;
// it applies the outcome to its own lists and portfolios.

#include "app/rankingparameters.h"
#include "app/symbolevaluator.h"
#include "indicators/customparms.h"

#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class HistoricalDataBase;
class customIndicator;
class indicatorRegistry;
class rankingHost;

// The objects that can compute a ranking: the built-in indicators and the
// one custom indicator object with the definitions it may run.
struct rankingIndicators {
    const indicatorRegistry& registry;
    const customIndicatorMap& definitions;
    customIndicator& customInstance;
};

// What the user chose in the main dialog.
struct rankingChoice {
    std::string indicatorName; // the indicator box's text
    rankingParameterInput parameters;
};

class rankingCommands {
public:
    // `database` may be empty (no database open); the commands then say so.
    rankingCommands(rankingHost& host, std::shared_ptr<HistoricalDataBase> database, rankingIndicators indicators);

    // The Sort button. `sortDate` is the main dialog's: the database's latest
    // date when empty. Returns the portfolio's symbols in ranking order
    // (those without a value left out); empty when nothing is to change.
    std::vector<std::string> sortPortfolio(const rankingChoice& choice, std::string& sortDate,
                                           const std::set<std::string>& portfolioSymbols, bool ascending);

    // Sort Database. `sortDate` becomes the proposed date (yesterday), then
    // the one the user confirmed. The files go to `directory` (empty or ending
    // in "/"). True when "sortport.txt" was written there: the caller then
    // makes it the portfolio "sort results" on this database and selects it.
    bool sortDatabase(const rankingChoice& choice, std::string& sortDate, const std::string& directory);

private:
    // The indicator of the name, when it can rank; else a message where one is due.
    std::optional<rankingIndicator> sortableIndicator(const std::string& boxText);
    bool databaseOpen();
    void warn(const std::string& text, const char* caption);

    rankingHost& host;
    std::shared_ptr<HistoricalDataBase> database;
    rankingIndicators indicators;
};

// The calendar day before `today`, as yyyymmdd.
std::string previousCalendarDay(const std::tm& today);
