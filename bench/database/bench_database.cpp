// Speed of database creation, updates and history loads on generated quotes;
// the updates beside SQLite doing the same work, a history load beside a
// plain read of its records.

#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "bench/database/sqlitefloor.h"
#include "bench/support/besidefloor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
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
void syncFile(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void copyDatabase(const fs::path& fromText, const fs::path& toStem)
{
    for (const char* extension : {".nxt", ".idx", ".fdx"}) {
        const std::string copy = toStem.string() + extension;
        fs::copy_file(fs::path(fromText).replace_extension(extension), copy, fs::copy_options::overwrite_existing);
        syncFile(copy);
    }
}

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The creation beside SQLite creating the same quotes, synced as durably;
// each must hold every line.
void BM_CreateDatabase(benchmark::State& state)
{
    const fs::path text = twoYearDatabase();
    const long long lines = 504LL * 2000;
    const fs::path copy = scratch() / "create.txt";
    const fs::path sqlite = scratch() / "create.sqlite";
    fs::copy_file(text, copy, fs::copy_options::overwrite_existing);
    bool ok = true;
    const auto create = [&] { ok = createDatabase(copy.string(), nullptr) && ok; };
    const auto floor = [&] { ok = sqlitefloor::create(sqlite.string(), copy.string(), sqlitefloor::Sync::Full) && ok; };
    const benchsupport::FastestPasses fastest =
        benchsupport::fastestPasses(state, create, floor, [] {}, benchsupport::IterationTime::Subject);
    if (!ok || fs::file_size(fs::path(copy).replace_extension(".nxt")) != static_cast<std::uintmax_t>(lines) * 56u ||
        sqlitefloor::rowCount(sqlite.string()) != lines) {
        state.SkipWithError("a creation failed, or it or SQLite lost lines");
        return;
    }
    benchsupport::reportMilliseconds(state, fastest);
    state.counters["lines/s"] = static_cast<double>(lines) / std::chrono::duration<double>(fastest.subject).count();
}
BENCHMARK(BM_CreateDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The same quotes as the base database of `text`, kept in SQLite, created once per base.
fs::path sqliteCopyOf(const fs::path& text)
{
    const fs::path made = fs::path(text).replace_extension(".sqlite");
    if (!fs::exists(made) && !sqlitefloor::create(made.string(), text.string()))
        fs::remove(made);
    return made;
}

double secondsOf(const std::function<bool()>& work, bool& ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = work() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One update timed three ways on fresh copies of the same base in each
// iteration: without the full index (the time reported), with it, and SQLite
// inserting or replacing the same lines. The counters are the ratios; the two
// database updates must leave byte-identical files and SQLite the expected rows.
void updateBesideSqlite(benchmark::State& state, const fs::path& base, const fs::path& update, double lines,
                        long long records, long long rows)
{
    const fs::path sqliteBase = sqliteCopyOf(base);
    const fs::path chains = scratch() / "chains";
    const fs::path full = scratch() / "withfull";
    const fs::path sqlite = scratch() / "floor.sqlite";
    double withFull = 0;
    double without = 0;
    double floor = 0;
    bool ok = fs::exists(sqliteBase);
    for (auto _ : state) {
        copyDatabase(base, chains);
        copyDatabase(base, full);
        fs::copy_file(sqliteBase, sqlite, fs::copy_options::overwrite_existing);
        syncFile(sqlite);
        {
            HistoricalDataBase db(chains.string() + ".nxt");
            const double seconds = secondsOf([&] { return db.updateFromText(update.string(), nullptr); }, ok);
            state.SetIterationTime(seconds);
            without += seconds;
        }
        {
            HistoricalDataBase db(full.string() + ".nxt");
            db.loadFullIndex(nullptr);
            ok = db.hasFullIndex() && ok;
            withFull += secondsOf([&] { return db.updateFromText(update.string(), nullptr); }, ok);
        }
        floor += secondsOf([&] { return sqlitefloor::update(sqlite.string(), update.string()); }, ok);
    }
    for (const char* extension : {".nxt", ".idx", ".fdx"})
        ok = ok && readAll(chains.string() + extension) == readAll(full.string() + extension);
    if (!ok || fs::file_size(chains.string() + ".nxt") != static_cast<std::uintmax_t>(records) * 56u ||
        sqlitefloor::rowCount(sqlite.string()) != rows)
        state.SkipWithError("an update failed, or the two ways or SQLite disagree");
    state.counters["lines/s"] = benchmark::Counter(lines * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["x_sqlite"] = without / floor;
    state.counters["x_fullIndex"] = without / withFull;
    state.counters["fullIndex_x_sqlite"] = withFull / floor;
}

// One new day of 2,000 symbols into their two years.
void BM_UpdateOneDay(benchmark::State& state)
{
    const fs::path update = scratch() / "day.txt";
    writeQuotes(update, tradingDays(2024, 1), symbolNames(2000));
    updateBesideSqlite(state, twoYearDatabase(), update, 2000, 505LL * 2000, 505LL * 2000);
}
BENCHMARK(BM_UpdateOneDay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The last `kept` of `days` trading days from `firstYear` for every one of
// `symbols` symbols, into `base`: its stored days among them are rewritten in
// place, the others appended, day by day.
void updateLastDays(benchmark::State& state, const fs::path& base, const char* name, int firstYear, int days, int kept,
                    int symbols)
{
    const fs::path update = scratch() / name;
    auto dates = tradingDays(firstYear, days);
    dates.erase(dates.begin(), dates.end() - kept);
    writeQuotes(update, dates, symbolNames(symbols));
    const long long records = static_cast<long long>(days) * symbols;
    updateBesideSqlite(state, base, update, static_cast<double>(kept) * symbols, records, records);
}

// 100,000 lines into the two-year database: the last 25 stored days of every
// symbol rewritten and 25 new days appended.
void BM_Update100000Lines(benchmark::State& state)
{
    updateLastDays(state, twoYearDatabase(), "hundred.txt", 2022, 529, 50, 2000);
}
BENCHMARK(BM_Update100000Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// 40,000 lines into 400 symbols of 500 days: 50 stored days rewritten, 50 appended.
void BM_Update40000Lines(benchmark::State& state)
{
    updateLastDays(state, wideDatabase(), "forty.txt", 2010, 550, 100, 400);
}
BENCHMARK(BM_Update40000Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The load of the full index of 1,008,000 records beside SQLite loading the
// place of each of the same quotes by symbol in date order; both must know
// every record (a full index that leaves one out is not taken).
void BM_LoadFullIndex(benchmark::State& state)
{
    const fs::path stem = scratch() / "full";
    copyDatabase(twoYearDatabase(), stem);
    const std::string sqlite = sqliteCopyOf(twoYearDatabase()).string();
    const std::size_t records = 504u * 2000u;
    bool loaded = true;
    std::size_t floorPlaces = 0;
    const auto load = [&] {
        HistoricalDataBase db(stem.string() + ".nxt");
        db.loadFullIndex(nullptr);
        loaded = db.hasFullIndex() && loaded;
    };
    const auto floor = [&] {
        floorPlaces = 0;
        for (const auto& [symbol, places] : sqlitefloor::loadPlaces(sqlite))
            floorPlaces += places.size();
    };
    benchsupport::timeBesideFloor(state, load, floor);
    if (!loaded || floorPlaces != records)
        state.SkipWithError("the full index or SQLite did not load every record");
}
BENCHMARK(BM_LoadFullIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor of a history load: what a plain program does that knows where the
// records are, one read of the stretch of X.nxt that holds them and a textbook
// loop over their fields.
Ticker plainHistoryLoad(const std::string& recordPath, const std::vector<FileOffset>& offsets)
{
    Ticker ticker;
    const auto [first, last] = std::minmax_element(offsets.begin(), offsets.end());
    std::vector<char> bytes(static_cast<std::size_t>(*last - *first + 56));
    const int fd = ::open(recordPath.c_str(), O_RDONLY);
    const bool read = fd >= 0 && ::pread(fd, bytes.data(), bytes.size(), *first) == static_cast<ssize_t>(bytes.size());
    if (fd >= 0)
        ::close(fd);
    if (!read)
        return ticker;
    for (auto* series : {&ticker.open, &ticker.high, &ticker.low, &ticker.close, &ticker.volume})
        series->reserve(offsets.size());
    ticker.date.reserve(offsets.size());
    const auto number = [](const char*& p) {
        std::uint64_t digits = 0;
        double scale = 1;
        bool point = false;
        for (; *p != ',' && *p != '\r'; ++p) {
            if (*p == '.')
                point = true;
            else {
                digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
                scale *= point ? 10 : 1;
            }
        }
        ++p;
        return static_cast<double>(digits) / scale;
    };
    for (const FileOffset offset : offsets) {
        const char* p = bytes.data() + (offset - *first);
        while (*p == ' ')
            ++p;
        ticker.date.push_back(static_cast<std::int32_t>(number(p)));
        while (*p++ != ',') {
        }
        ticker.open.push_back(number(p));
        ticker.high.push_back(number(p));
        ticker.low.push_back(number(p));
        ticker.close.push_back(number(p));
        ticker.volume.push_back(number(p));
    }
    return ticker;
}

// The load of a 5,000-bar symbol whose records stand among those of other
// symbols, day by day, beside the plain load of the same records; the two must agree.
void BM_GetTicker5000Bars(benchmark::State& state)
{
    const std::string name = "long" + std::to_string(state.range(1));
    const fs::path text = scratch() / (name + ".txt");
    std::vector<std::string> symbols = symbolNames(static_cast<int>(state.range(1)));
    symbols.insert(symbols.begin(), "LNG");
    writeQuotes(text, tradingDays(2000, 5000), symbols);
    createDatabase(text.string(), nullptr);
    const bool withFullIndex = state.range(0) != 0;
    HistoricalDataBase db((scratch() / (name + ".nxt")).string());
    if (withFullIndex)
        db.loadFullIndex(nullptr);
    Ticker loaded;
    db.getTicker(loaded, "LNG");
    std::vector<FileOffset> offsets;
    for (const std::string& date : db.dates())
        offsets.push_back(dbfile::seekForm(db.recordOffset("LNG", date).value_or(-1)));
    const Ticker plain = plainHistoryLoad(db.fileName(), offsets);
    if (loaded.date.size() != 5000 || plain.date != loaded.date || plain.close != loaded.close ||
        plain.volume != loaded.volume) {
        state.SkipWithError("the load and the plain load disagree");
        return;
    }
    const auto load = [&] {
        Ticker ticker;
        db.getTicker(ticker, "LNG");
        benchmark::DoNotOptimize(ticker.close.data());
    };
    const auto floor = [&] {
        const Ticker ticker = plainHistoryLoad(db.fileName(), offsets);
        benchmark::DoNotOptimize(ticker.close.data());
    };
    benchsupport::timeBesideFloor(state, load, floor);
}
BENCHMARK(BM_GetTicker5000Bars)
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 20})
    ->ArgNames({"fullIndex", "others"})
    ->Unit(benchmark::kMillisecond);

} // namespace
