/*
 * Runs the two ranking commands against a database and indicator objects lent by the host. Each
 * command checks that a database is open, turns the indicator box text into a sortable indicator
 * object, builds a rankingRequest and passes it to symbolEvaluator. The portfolio sort returns
 * symbols in ranking order. The database sort first has the user confirm options in TSortWin, then
 * writes the results file and the portfolio file under the given directory. Refusals are shown in
 * warning boxes owned by the host's window.
 */
#include "app/rankingcommands.h"

#include "app/rankinghost.h"
#include "app/sortwin.h"
#include "database/historicaldatabase.h"
#include "indicators/customindicator.h"
#include "indicators/indicatorregistry.h"
#include "platform/base/clock.h"
#include "platform/base/uiservices.h"


namespace {
// The box text is cut to this many characters before the lookup.
constexpr std::size_t indicatorNameLength = 39;
} // namespace

rankingCommands::rankingCommands(rankingHost& rankingHost, std::shared_ptr<HistoricalDataBase> db,
                                 rankingIndicators objects)
    : host(rankingHost), database(std::move(db)), indicators(objects)
{
}

void rankingCommands::warn(const std::string& text, const char* caption)
{
    MessageBox(host.rankingOwner(), text, caption, MB_OK | MB_ICONWARNING);
}

bool rankingCommands::databaseOpen()
{
    if (database)
        return true;
    warn("No database is currently open.", "Kestrova error");
    return false;
}

// For example, "None" finds no object and gets the not-sortable warning. An unknown name other
// than "None" returns nullopt with no warning, because the registry finds nothing.
std::optional<rankingIndicator> rankingCommands::sortableIndicator(const std::string& boxText)
{
    const std::string name = boxText.substr(0, indicatorNameLength);
    if (name.empty())
        return std::nullopt;
    // The same object a plot of this name would use: an enabled custom
    // definition comes before a built-in indicator of that name.
    rankingIndicator chosen{name, nullptr, false};
    if (isActiveCustomIndicator(indicators.definitions, name)) {
        // The one shared custom object is given this definition, so the pointer handed out refers
        // to whichever definition was attached last.
        indicators.customInstance.attachParms(findCustomIndicator(indicators.definitions, name));
        chosen.object = &indicators.customInstance;
        chosen.custom = true;
    } else if (name != "None") {
        chosen.object = indicators.registry.find(name);
        if (!chosen.object)
            return std::nullopt;
    }
    if (!chosen.object || !chosen.object->isSortable()) {
        warn("Selected indicator is not sortable.", "Select Indicator");
        return std::nullopt;
    }
    return chosen;
}

std::vector<std::string> rankingCommands::sortPortfolio(const rankingChoice& choice, std::string& sortDate,
                                                        const std::set<std::string>& portfolioSymbols,
                                                        bool ascending)
{
    if (!databaseOpen())
        return {};
    // An empty date is filled with the newest date the database lists and written back to the
    // caller's sortDate. If the database lists no dates, it stays empty.
    if (sortDate.empty()) {
        const std::set<std::string> dates = database->dates();
        if (database->lastRefused())
            return {}; // the database said why
        if (!dates.empty())
            sortDate = *dates.rbegin();
    }
    const auto indicator = sortableIndicator(choice.indicatorName);
    if (!indicator)
        return {};
    const rankingRequest request{*indicator, choice.parameters, sortDate, 0, portfolioSymbols};
    return symbolEvaluator(database, host).evaluate(request).symbols(ascending);
}

bool rankingCommands::sortDatabase(const rankingChoice& choice, std::string& sortDate, const std::string& directory)
{
    // The proposal is set before the open-database check, so the caller's date changes even when
    // the command is refused.
    sortDate = previousCalendarDay(platform::localNow());
    if (!databaseOpen())
        return false;
    const auto indicator = sortableIndicator(choice.indicatorName);
    if (!indicator)
        return false;
    sortOptions options;
    options.date = sortDate;
    if (TSortWin(host.rankingOwner(), options).Execute() != IDOK)
        return false;
    sortDate = options.date;

    const rankingRequest request{*indicator, choice.parameters, sortDate, options.minimumVolume,
                                 database->symbols()};
    if (database->lastRefused())
        return false; // the database said why
    const symbolRanking ranking = symbolEvaluator(database, host).evaluate(request);
    if (ranking.empty())
        return false;
    const std::string results = directory + sortResultsFileName;
    // A failed results file is only warned about; the portfolio file is still attempted.
    if (options.writeToFile)
        if (const platform::Rewrite written = writeSortResults(results, ranking, options.ascending); !written)
            warn(written.cannotWrite(results) + ".", "Sort Error");
    // When no portfolio was asked for, the result is false without a warning, so the caller
    // registers nothing.
    if (!options.sortToPortfolio)
        return false;
    const std::string portfolio = directory + sortPortfolioFileName;
    if (const platform::Rewrite written = writeSortPortfolio(portfolio, ranking, options.ascending, options.count);
        !written) {
        warn(written.cannotWrite(portfolio) + ".", "Sort Error");
        return false;
    }
    return true;
}

std::string previousCalendarDay(const std::tm& today)
{
    std::tm day{};
    day.tm_year = today.tm_year;
    day.tm_mon = today.tm_mon;
    // On the first of a month this gives tm_mday 0, and mktime turns that into the last day of the
    // previous month, stepping back a year from the first of January.
    day.tm_mday = today.tm_mday - 1;
    day.tm_hour = 12; // noon: no daylight-saving change moves it to another day
    day.tm_isdst = -1;
    std::mktime(&day);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; the sum packs year, month and
    // day into eight digits.
    return std::to_string((day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday);
}
