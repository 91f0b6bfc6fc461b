// Speed of ranking a whole database: 2,000 symbols over two and over six
// years ranked by RSI(14) as Sort Database does it (the evaluation and both
// result files) beside its floor, a plain program that reads each file once
// and computes the same values (plainranking.h), and the sort reads alone,
// each with and without the full index loaded. Reported as symbols per second
// and, for Sort Database, as its ratio to the floor. With the full index only
// each symbol's newest bars are looked up; without it each chain is still
// walked whole, chains not being in date order, all of them down the file together.

#include "app/rankinghost.h"
#include "app/rankingresults.h"
#include "app/sortreads.h"
#include "bench/support/besidefloor.h"
#include "app/symbolevaluator.h"
#include "bench/ranking/plainranking.h"
#include "database/createdatabase.h"
#include "database/fullindex.h"
#include "database/historicaldatabase.h"
#include "database/ticker.h"
#include "indicators/indicatorregistry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kSymbols = 2000;
constexpr int kDaysPerYear = 252;
constexpr int kPeriod = 14;

class benchHost : public rankingHost {
public:
    TWindow* rankingOwner() override { return nullptr; }
    void rankingProgress(TWaitWin*) override {}
    void armCustomRunTimer() override {}
    void disarmCustomRunTimer() override {}
};

// A scratch folder for the run, made current (the result files go there) and removed at exit.
const fs::path& scratch()
{
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("kestrova-rank-bench-" + std::to_string(::getpid()));
        Folder()
        {
            fs::create_directories(path);
            fs::current_path(path);
        }
        ~Folder()
        {
            std::error_code ignored;
            fs::current_path(fs::temp_directory_path(), ignored);
            fs::remove_all(path, ignored);
        }
    };
    static Folder folder;
    return folder.path;
}

// Weekdays from 2023-01-02, as yyyymmdd.
std::vector<std::string> weekdays(int count)
{
    std::vector<std::string> days;
    for (int offset = 0; static_cast<int>(days.size()) < count; ++offset) {
        std::tm t{};
        t.tm_year = 123;
        t.tm_mday = 2 + offset;
        t.tm_hour = 12;
        std::mktime(&t);
        if (t.tm_wday != 0 && t.tm_wday != 6)
            days.push_back(std::to_string((t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday));
    }
    return days;
}

// Symbols of letters only: AAAA, AAAB, ...
std::string symbolName(int i)
{
    return {char('A' + i / 17576 % 26), char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)};
}

// The database of `years` of history, made once from seeded random walks,
// day by day as a database grows.
std::string makeDatabase(int years)
{
    const std::string name = "walks" + std::to_string(years);
    const fs::path text = scratch() / (name + ".txt");
    {
        std::FILE* out = std::fopen(text.c_str(), "wb");
        std::mt19937 random(20240628);
        std::normal_distribution<double> step(0.0, 0.02);
        std::vector<double> price(kSymbols);
        for (int s = 0; s < kSymbols; ++s)
            price[s] = 10.0 + s % 90;
        for (const std::string& day : weekdays(years * kDaysPerYear))
            for (int s = 0; s < kSymbols; ++s) {
                price[s] *= std::exp(step(random));
                std::fprintf(out, "%s,%s,%.2f,%.2f,%.2f,%.2f,%d\r\n", day.c_str(), symbolName(s).c_str(),
                             price[s] * 0.995, price[s] * 1.01, price[s] * 0.99, price[s],
                             10000 + static_cast<int>(random() % 90000));
            }
        std::fclose(out);
    }
    createDatabase(text.string(), nullptr);
    fs::remove(text);
    return (scratch() / (name + ".nxt")).string();
}

const std::string& database(int years)
{
    static std::map<int, std::string> made;
    auto [entry, isNew] = made.try_emplace(years);
    if (isNew)
        entry->second = makeDatabase(years);
    return entry->second;
}

// state.range(0): years of history; state.range(1): whether the full index is loaded.
std::shared_ptr<HistoricalDataBase> openDatabase(const benchmark::State& state)
{
    auto db = std::make_shared<HistoricalDataBase>(database(static_cast<int>(state.range(0))));
    const bool fullIndex = state.range(1) != 0;
    if (fullIndex)
        db->loadFullIndex(nullptr);
    return db;
}

std::string label(const benchmark::State& state)
{
    return "symbols/s; " + std::to_string(state.range(0)) + " years; full index " +
           (state.range(1) != 0 ? "loaded" : "not loaded");
}

rankingRequest rsiRequest(plotType& rsi, HistoricalDataBase& db)
{
    rankingRequest request;
    request.indicator = {"Relative Strength Index", &rsi, false};
    request.parameters.texts = {std::to_string(kPeriod), "0", "0"};
    request.parameters.enabled = {true, false, false};
    request.sortDate = *db.dates().rbegin();
    request.symbols = db.symbols();
    return request;
}

// A fast wrong answer must not be timed: every symbol is ranked, and a sample
// of values agrees with the indicator over each symbol's loaded history.
bool rankingIsRight(const symbolRanking& ranking, plotType& rsi, HistoricalDataBase& db)
{
    std::map<std::string, double> valueOf;
    for (const rankingGroup& group : ranking.groups(true))
        for (const std::string& symbol : group.symbols)
            valueOf[symbol] = group.value;
    if (valueOf.size() != static_cast<std::size_t>(kSymbols))
        return false;
    const int bars = rsi.barsNeeded(kPeriod, 0, 0);
    for (int s = 0; s < kSymbols; s += 97) {
        Ticker history;
        db.getTicker(history, symbolName(s));
        const std::size_t first = history.close.size() - static_cast<std::size_t>(bars);
        const auto value = rsi.computeSeries(&history.open[first], &history.high[first], &history.low[first],
                                             &history.close[first], &history.volume[first], bars, kPeriod, 0, 0);
        if (!value || *value != valueOf[symbolName(s)])
            return false;
    }
    return true;
}

// The floor's values agree with the ranking's, symbol for symbol.
bool floorAgrees(const std::map<std::string, double>& floor, const symbolRanking& ranking)
{
    std::size_t ranked = 0;
    for (const rankingGroup& group : ranking.groups(true))
        for (const std::string& symbol : group.symbols) {
            ++ranked;
            const auto value = floor.find(symbol);
            if (value == floor.end() || !(std::fabs(value->second - group.value) <= 1e-9 * std::max(1.0, group.value)))
                return false;
        }
    return ranked == floor.size();
}

// Sort Database and its floor take turns, each keeping its fastest run, so
// that on a loaded machine both see the same load.
void BM_SortDatabaseByRsi(benchmark::State& state)
{
    const auto db = openDatabase(state);
    indicatorRegistry registry;
    plotType& rsi = *registry.find("Relative Strength Index");
    benchHost host;
    const rankingRequest request = rsiRequest(rsi, *db);
    const symbolRanking checked = symbolEvaluator(db, host).evaluate(request);
    if (!rankingIsRight(checked, rsi, *db)) {
        state.SkipWithError("the ranking disagrees with the indicator over the loaded histories");
        return;
    }
    plainFullIndex fullIndex;
    if (state.range(1) != 0)
        readFullIndex(dbfile::fullIndexPath(db->fileName()), db->fileName(), nullptr, fullIndex.table, fullIndex.columns);
    const plainFullIndex* floorIndex = state.range(1) != 0 ? &fullIndex : nullptr;
    const int bars = rsi.barsNeeded(kPeriod, 0, 0);
    if (!floorAgrees(plainRanking(db->fileName(), floorIndex, request.sortDate, bars, kPeriod), checked)) {
        state.SkipWithError("the floor disagrees with the ranking");
        return;
    }
    const auto sort = [&] {
        const symbolRanking ranking = symbolEvaluator(db, host).evaluate(request);
        const bool written = writeSortResults(sortResultsFileName, ranking, false) &&
                             writeSortPortfolio(sortPortfolioFileName, ranking, false, 50);
        if (!written)
            state.SkipWithError("the result files could not be written");
        benchmark::DoNotOptimize(ranking);
    };
    const auto floor = [&] {
        benchmark::DoNotOptimize(plainRanking(db->fileName(), floorIndex, request.sortDate, bars, kPeriod));
    };
    benchsupport::reportMilliseconds(
        state, benchsupport::fastestPasses(state, sort, floor, [] {}, benchsupport::IterationTime::Subject));
    state.SetItemsProcessed(state.iterations() * kSymbols);
    state.SetLabel(label(state));
}
BENCHMARK(BM_SortDatabaseByRsi)->ArgsProduct({{2, 6}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SortReadsAlone(benchmark::State& state)
{
    const auto db = openDatabase(state);
    indicatorRegistry registry;
    const int bars = registry.find("Relative Strength Index")->barsNeeded(kPeriod, 0, 0);
    const std::string date = *db->dates().rbegin();
    const std::set<std::string> symbols = db->symbols();
    for (auto _ : state) {
        sortReads reads(*db, bars, symbols, date);
        int read = 0;
        for (const std::string& symbol : symbols)
            read += reads.read(symbol) == sortReads::outcome::read;
        if (read != kSymbols)
            state.SkipWithError("a symbol could not be read");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * kSymbols);
    state.SetLabel(label(state));
}
BENCHMARK(BM_SortReadsAlone)->ArgsProduct({{2, 6}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
