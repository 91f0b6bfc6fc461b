// Speed of database creation, updates and history loads on generated quotes.

#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/updatedatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Symbols of letters only (creation refuses digits): AAA, AAB, ...
std::vector<std::string> symbolNames(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back({char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)});
    return names;
}

// Trading days as yyyymmdd: the first 21 days of every month from `firstYear`.
std::vector<std::string> tradingDays(int firstYear, int count)
{
    std::vector<std::string> days;
    for (int year = firstYear; static_cast<int>(days.size()) < count; ++year)
        for (int month = 1; month <= 12 && static_cast<int>(days.size()) < count; ++month)
            for (int day = 1; day <= 21 && static_cast<int>(days.size()) < count; ++day)
                days.push_back(std::to_string(year * 10000 + month * 100 + day));
    return days;
}

void writeQuotes(const fs::path& path, const std::vector<std::string>& days, const std::vector<std::string>& symbols)
{
    std::ofstream out(path, std::ios::binary);
    int n = 0;
    for (const auto& day : days)
        for (const auto& symbol : symbols) {
            const int cents = 1000 + (n++ % 997);
            out << day << ',' << symbol << ',' << cents / 100 << '.' << cents % 100 << ',' << cents / 100 + 1 << ".05,"
                << cents / 100 - 1 << ".95," << cents / 100 << ".50," << 100000 + n % 50000 << "\r\n";
        }
}

// A scratch folder for the run, removed at exit.
const fs::path& scratch()
{
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("kestrova-bench-" + std::to_string(::getpid()));
        Folder() { fs::create_directories(path); }
        ~Folder() { fs::remove_all(path); }
    };
    static Folder folder;
    return folder.path;
}

// 2,000 symbols over two years (1,008,000 lines), created once.
const fs::path& twoYearDatabase()
{
    static const fs::path text = [] {
        const fs::path path = scratch() / "base.txt";
        writeQuotes(path, tradingDays(2022, 504), symbolNames(2000));
        createDatabase(path.string(), nullptr);
        return path;
    }();
    return text;
}

// Copies the database and puts the copy on disk, so that the sync at the end of
// a timed update does not also write out the copy, as it never has to for a
// database at rest.
void copyDatabase(const fs::path& fromText, const fs::path& toStem)
{
    for (const char* extension : {".nxt", ".idx", ".fdx"}) {
        const std::string copy = toStem.string() + extension;
        fs::copy_file(fs::path(fromText).replace_extension(extension), copy, fs::copy_options::overwrite_existing);
        const int fd = ::open(copy.c_str(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
}

void BM_CreateDatabase(benchmark::State& state)
{
    const fs::path text = twoYearDatabase();
    const double lines = 504.0 * 2000;
    const fs::path copy = scratch() / "create.txt";
    fs::copy_file(text, copy, fs::copy_options::overwrite_existing);
    for (auto _ : state)
        benchmark::DoNotOptimize(createDatabase(copy.string(), nullptr));
    state.counters["lines/s"] = benchmark::Counter(lines * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CreateDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UpdateOneDay(benchmark::State& state)
{
    const bool withFullIndex = state.range(0) != 0;
    const fs::path update = scratch() / "day.txt";
    writeQuotes(update, tradingDays(2024, 1), symbolNames(2000));
    const fs::path stem = scratch() / "upd";
    std::optional<HistoricalDataBase> db;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset(); // the previous run's database goes outside the timing
        copyDatabase(twoYearDatabase(), stem);
        db.emplace(stem.string() + ".nxt");
        if (withFullIndex)
            db->loadFullIndex(nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(db->updateFromText(update.string(), nullptr));
    }
    state.counters["records/s"] = benchmark::Counter(2000.0 * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateOneDay)->Arg(1)->Arg(0)->ArgName("fullIndex")->Unit(benchmark::kMillisecond)->Iterations(5);

// 400 symbols over 500 days (200,000 records), created once.
const fs::path& wideDatabase()
{
    static const fs::path text = [] {
        const fs::path path = scratch() / "wide.txt";
        writeQuotes(path, tradingDays(2010, 500), symbolNames(400));
        createDatabase(path.string(), nullptr);
        return path;
    }();
    return text;
}

// 40,000 lines into the 200,000-record database: the last 50 stored days of
// every symbol rewritten in place and 50 new days appended.
void BM_Update40000Lines(benchmark::State& state)
{
    const bool withFullIndex = state.range(0) != 0;
    const fs::path update = scratch() / "forty.txt";
    auto days = tradingDays(2010, 550);
    days.erase(days.begin(), days.end() - 100);
    writeQuotes(update, days, symbolNames(400));
    const fs::path stem = scratch() / "upd40";
    std::optional<HistoricalDataBase> db;
    for (auto _ : state) {
        state.PauseTiming();
        db.reset();
        copyDatabase(wideDatabase(), stem);
        db.emplace(stem.string() + ".nxt");
        if (withFullIndex)
            db->loadFullIndex(nullptr);
        state.ResumeTiming();
        if (!db->updateFromText(update.string(), nullptr))
            state.SkipWithError("update failed");
    }
    if (fs::file_size(stem.string() + ".nxt") != 220000u * 56u)
        state.SkipWithError("wrong record count after the update");
    state.counters["lines/s"] = benchmark::Counter(40000.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Update40000Lines)->Arg(1)->Arg(0)->ArgName("fullIndex")->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadFullIndex(benchmark::State& state)
{
    const fs::path stem = scratch() / "full";
    copyDatabase(twoYearDatabase(), stem);
    for (auto _ : state) {
        HistoricalDataBase db(stem.string() + ".nxt");
        db.loadFullIndex(nullptr);
        benchmark::DoNotOptimize(db.hasFullIndex());
    }
}
BENCHMARK(BM_LoadFullIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetTicker5000Bars(benchmark::State& state)
{
    const fs::path text = scratch() / "long.txt";
    writeQuotes(text, tradingDays(2000, 5000), {"LNG", "OTH"});
    createDatabase(text.string(), nullptr);
    const bool withFullIndex = state.range(0) != 0;
    HistoricalDataBase db((scratch() / "long.nxt").string());
    if (withFullIndex)
        db.loadFullIndex(nullptr);
    for (auto _ : state) {
        Ticker ticker;
        db.getTicker(ticker, "LNG");
        if (ticker.date.size() != 5000)
            state.SkipWithError("wrong bar count");
    }
    state.counters["bars/s"] = benchmark::Counter(5000.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetTicker5000Bars)->Arg(1)->Arg(0)->ArgName("fullIndex")->Unit(benchmark::kMillisecond);

} // namespace
