// The ranking commands as the main dialog runs them: the Sort button reorders
// the ticker box, Sort Database makes "sort results" a selectable portfolio,
// both wait for and hold off other computations, and Sort Database is offered
// exactly for the indicators a ranking accepts.

#include "tests/app/appfixture.h"
#include "tests/app/rankingfixture.h"

#include "app/rankingresults.h"
#include "app/sortwin.h"
#include "database/historicaldatabase.h"
#include "database/ticker.h"
#include "database/waitwin.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/menu.h"
#include "platform/ui/progressview.h"
#include "resources/commandids.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using kestrova::test::chooseMenuItem;
using kestrova::test::click;
using kestrova::test::readBytes;
using kestrova::test::retype;
using Symbols = std::vector<std::string>;

// The standard folder with three more symbols whose closes wave at their own
// pace, so each has an RSI of its own; the portfolio "main" holds them, AAA
// (whose steady rise ties nothing) and ZZZ, which the database lacks.
class MainRankingTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        HistoricalDataBase db(dir.file("quotes.nxt"));
        std::vector<std::string> lines;
        int day = 0;
        for (const std::string& date : db.dates()) {
            for (int seed = 1; seed <= 3; ++seed) {
                const double close = 40.0 + 5.0 * std::sin(day / (2.0 + seed)) + 0.02 * seed * day;
                char row[160];
                std::snprintf(row, sizeof row, "%s,%s,%.2f,%.2f,%.2f,%.2f,%d", date.c_str(),
                              std::string(3, static_cast<char>('B' + seed)).c_str(), close - 0.2, close + 1.0,
                              close - 1.0, close, 2000 + day);
                lines.push_back(row);
            }
            if (withInfiniteClose && day == static_cast<int>(db.dates().size()) - 3)
                lines.push_back(date + ",FFF,40,41,39,1e999,2000");
            else if (withInfiniteClose)
                lines.push_back(date + ",FFF,40,41,39,40,2000");
            ++day;
        }
        writeFile("more.txt", lines);
        ASSERT_TRUE(db.updateFromText(dir.file("more.txt"), nullptr));
        writeFile("main.txt", withInfiniteClose ? Symbols{"AAA", "CCC", "DDD", "EEE", "FFF", "ZZZ"}
                                                : Symbols{"AAA", "CCC", "DDD", "EEE", "ZZZ"});
#ifdef ZARNEX_PROGRAM
        // Two enabled custom indicators through the sample program, one marked sortable.
        std::vector<std::string> custom;
        for (const bool sortable : {true, false}) {
            custom.push_back(sortable ? "**Zarnex Average" : "**Zarnex Unranked");
            if (sortable)
                custom.push_back("sortable");
            for (const char* line : {ZARNEX_PROGRAM, "1 0 0", "10 0 0", "*Period", "*", "*", "0 0 0 1 0", "1 0 0",
                                     "*EMA", "*", "*", "*Average", "1 0 0 0 0", "0 "})
                custom.push_back(line);
        }
        writeFile("custom.ini", custom);
#endif
        writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = main", "INDEXING = NEVER", "INDICATOR = None",
                                   "PLOTLENGTH = 6", "PORTFOLIO = main.txt", "STARTDATE = 2406"});
        start();
        chooseIndicator("Relative Strength Index");
        typeInto(mainctl::param1, "14");
    }

    Symbols tickerItems()
    {
        auto& box = kestrova::test::control<TComboBox>(*dialog, mainctl::ticker);
        Symbols items;
        for (int i = 0; i < box.GetCount(); ++i)
            items.push_back(box.GetString(i));
        return items;
    }
    int editValue(int id) { return std::atoi(kestrova::test::control<TEdit>(*dialog, id).GetText().c_str()); }

    // The symbols grouped and ordered by the values the indicator's own
    // computeSeries gives their newest bars, with the parameters shown.
    ranktest::groupList expectedGroups(const Symbols& symbols, bool ascending,
                                       const std::string& indicator = "Relative Strength Index")
    {
        plotType& rsi = *dialog->indicators().find(indicator);
        const int p1 = editValue(mainctl::param1), p2 = editValue(mainctl::param2), p3 = editValue(mainctl::param3);
        const int bars = rsi.barsNeeded(p1, p2, p3);
        // A series the symbol lacks (BBB has no opens) is handed over as zeros.
        const auto newest = [bars](const std::vector<double>& series) {
            std::vector<double> tail(static_cast<std::size_t>(bars));
            if (series.size() >= tail.size())
                std::copy(series.end() - bars, series.end(), tail.begin());
            return tail;
        };
        std::vector<std::pair<std::string, double>> values;
        for (const std::string& symbol : symbols) {
            Ticker history;
            dialog->openedDatabase()->getTicker(history, symbol);
            std::vector<double> o = newest(history.open), h = newest(history.high), l = newest(history.low),
                                c = newest(history.close), v = newest(history.volume);
            const auto value = rsi.computeSeries(o.data(), h.data(), l.data(), c.data(), v.data(), bars, p1, p2, p3);
            EXPECT_TRUE(value) << symbol;
            values.push_back({symbol, value.value_or(0.0)});
        }
        return ranktest::expectedGroups(values, ascending);
    }
    // The symbols in descending ranking order, and as "sortport.txt" lists them.
    Symbols rankedOrder(const Symbols& symbols, const std::string& indicator = "Relative Strength Index")
    {
        Symbols order;
        for (const auto& group : expectedGroups(symbols, false, indicator))
            order.insert(order.end(), group.second.begin(), group.second.end());
        return order;
    }
    std::string rankedLines(const Symbols& symbols, const std::string& indicator = "Relative Strength Index")
    {
        std::string lines;
        for (const std::string& symbol : rankedOrder(symbols, indicator))
            lines += symbol + "\r\n";
        return lines;
    }
    // Sort Database on the last date, writing "sortres.txt" too.
    void sortDatabaseToFiles()
    {
        harness.scriptDialog(TSortWin::resourceId, [&](TWindow& options) {
            EXPECT_TRUE(retype(options, TSortWin::dateId, lastDate()));
            EXPECT_TRUE(click(options, TSortWin::writeToFileId));
            EXPECT_TRUE(click(options, IDOK));
            return IDOK;
        });
        ASSERT_TRUE(chooseMenuItem(*frame, cmd::sortDatabase));
    }
    // The portfolio's symbols in ranking order (ZZZ has no data).
    Symbols expectedOrder(bool ascending)
    {
        Symbols order;
        for (const auto& group : expectedGroups({"AAA", "CCC", "DDD", "EEE"}, ascending))
            order.insert(order.end(), group.second.begin(), group.second.end());
        return order;
    }
    std::string lastDate() { return *dialog->openedDatabase()->dates().rbegin(); }

    // Adds FFF, whose close three days before the last is infinite, to the
    // database and the portfolio.
    bool withInfiniteClose = false;
};

class MainRankingInfiniteClose : public MainRankingTest {
protected:
    MainRankingInfiniteClose() { withInfiniteClose = true; }
};

// The engine's guards turn the non-finite quotients of FFF's MACD into 0, a
// value that would rank like a real one: both rankings leave FFF out instead,
// as a symbol without enough bars, whichever index serves the reads.
TEST_F(MainRankingInfiniteClose, ASymbolWithAnInfiniteCloseIsLeftOutOfBothRankings)
{
    Ticker fff;
    dialog->openedDatabase()->getTicker(fff, "FFF");
    ASSERT_GE(fff.close.size(), 3u);
    ASSERT_TRUE(std::isinf(fff.close[fff.close.size() - 3])); // "1e999" is stored as infinity
    chooseIndicator("MACD");
    for (const bool fullIndex : {false, true}) {
        SCOPED_TRACE(fullIndex ? "full index" : "index chains");
        if (fullIndex)
            dialog->openedDatabase()->loadFullIndex(nullptr);
        ASSERT_EQ(dialog->openedDatabase()->hasFullIndex(), fullIndex);

        ASSERT_TRUE(click(*dialog, mainctl::sort));
        EXPECT_EQ(tickerItems(), rankedOrder({"AAA", "CCC", "DDD", "EEE"}, "MACD"));
        sortDatabaseToFiles();
        EXPECT_EQ(readBytes(dir.file(sortPortfolioFileName)), rankedLines({"AAA", "BBB", "CCC", "DDD", "EEE"}, "MACD"));
        EXPECT_EQ(readBytes(dir.file(sortResultsFileName)).find("FFF"), std::string::npos);
        EXPECT_TRUE(harness.messageBoxes().empty());
        // Back to the portfolio for the next round's Sort.
        auto& portfolios = kestrova::test::control<TComboBox>(*dialog, mainctl::portfolio);
        ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::portfolio, portfolios.FindExactString("main", -1)));
    }
}

TEST_F(MainRankingTest, SortReordersTheTickerBoxByTheIndicatorsOwnValues)
{
    const std::string portfolioFile = readBytes(dir.file("main.txt"));
    for (const bool ascending : {false, true}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        if (ascending) {
            ASSERT_TRUE(click(*dialog, mainctl::ascending));
        }
        ASSERT_TRUE(click(*dialog, mainctl::sort));
        const Symbols expected = expectedOrder(ascending);
        ASSERT_EQ(expected.size(), 4u);
        EXPECT_NE(expected, (Symbols{"AAA", "CCC", "DDD", "EEE"})); // the order shows the ranking
        EXPECT_EQ(tickerItems(), expected);
        EXPECT_EQ(dialog->portfolioSymbols(), expected);
    }
    EXPECT_EQ(dialog->rankingDate(), lastDate());
    EXPECT_EQ(readBytes(dir.file("main.txt")), portfolioFile);
    EXPECT_FALSE(dialog->computing());
    EXPECT_EQ(dialog->progressWindow(), nullptr);
}

TEST_F(MainRankingTest, SortDatabaseRegistersSortResultsAndItIsSelectable)
{
    harness.scriptDialog(TSortWin::resourceId, [&](TWindow& options) {
        EXPECT_TRUE(retype(options, TSortWin::dateId, lastDate()));
        EXPECT_TRUE(retype(options, TSortWin::countId, "2"));
        EXPECT_TRUE(click(options, IDOK));
        return IDOK;
    });
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::sortDatabase));

    // Every symbol of the database ranks; whole groups go in until two symbols are written.
    std::string expected;
    int written = 0;
    for (const auto& group : expectedGroups({"AAA", "BBB", "CCC", "DDD", "EEE"}, false)) {
        if (written >= 2)
            break;
        for (const std::string& symbol : group.second) {
            expected += symbol + "\r\n";
            ++written;
        }
    }
    EXPECT_EQ(readBytes(dir.file(sortPortfolioFileName)), expected);
    auto& portfolios = kestrova::test::control<TComboBox>(*dialog, mainctl::portfolio);
    EXPECT_EQ(dialog->currentPortfolioName(), sortResultsPortfolioName);
    EXPECT_EQ(portfolios.GetSelString(), sortResultsPortfolioName);
    EXPECT_EQ(dialog->portfolioList().find(sortResultsPortfolioName).file, sortPortfolioFileName);
    EXPECT_EQ(dialog->portfolioList().find(sortResultsPortfolioName).database, dialog->openedDatabase()->fileName());
    EXPECT_NE(readBytes(dir.file("portfolios.ini")).find("sort results,sortport.txt,quotes.nxt\r\n"),
              std::string::npos);
    EXPECT_EQ(dialog->portfolioSymbols(), portfolioRegistry::readSymbols(dir.file(sortPortfolioFileName)).symbols);

    // Away to "main" and back through the box, as the user does.
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::portfolio, portfolios.FindExactString("main", -1)));
    EXPECT_EQ(dialog->currentPortfolioName(), "main");
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::portfolio,
                                         portfolios.FindExactString(sortResultsPortfolioName, -1)));
    EXPECT_EQ(dialog->currentPortfolioName(), sortResultsPortfolioName);
    EXPECT_EQ(tickerItems(), portfolioRegistry::readSymbols(dir.file(sortPortfolioFileName)).symbols);
    EXPECT_TRUE(harness.messageBoxes().empty());
}

// How DDD's newest index entry is damaged, or the whole index replaced.
enum class EntryDamage { oneByteIn, atLastByte, pastTheEnd, atAnotherSymbolsRecord, indexOfAnotherDatabase };

struct DamagedIndexRow {
    const char* name;
    EntryDamage damage;
};

void PrintTo(const DamagedIndexRow& row, std::ostream* out) { *out << row.name; }

class MainRankingDamagedIndex : public MainRankingTest, public ::testing::WithParamInterface<DamagedIndexRow> {
protected:
    // DDD's newest entry given `offset`, in the same number of digits so
    // that every other line of the index stays in place.
    void moveNewestEntryOfDDD(const std::function<FileOffset(FileOffset)>& offset)
    {
        std::string index = readBytes(dir.file("quotes.idx"));
        const std::string entry = lastDate() + "=";
        std::size_t at = std::string::npos;
        for (std::size_t line = 0; line < index.size(); line = index.find('\n', line) + 1) {
            const std::size_t end = index.find('\n', line);
            if (index.compare(line, 4, "DDD,") == 0 && (at = index.find(entry, line)) < end)
                break;
            at = std::string::npos;
            if (end == std::string::npos)
                break;
        }
        ASSERT_NE(at, std::string::npos);
        const std::size_t digits = at + entry.size();
        const std::size_t width = index.find_first_of(",\r\n", digits) - digits;
        const std::string moved = std::to_string(offset(std::stoll(index.substr(digits, width))));
        ASSERT_EQ(moved.size(), width);
        index.replace(digits, width, moved);
        kestrova::test::writeBytes(dir.file("quotes.idx"), index);
    }
    // The index of a database of the same records stored the other way
    // round: an entry of it names another symbol's record here.
    void putIndexOfAnotherDatabase()
    {
        const std::string records = readBytes(dir.file("quotes.nxt"));
        std::vector<std::string> lines;
        for (std::size_t slot = records.size(); slot >= 56; slot -= 56) {
            const std::string text = records.substr(slot - 56, 54);
            lines.push_back(text.substr(text.find_first_not_of(' ')));
        }
        std::filesystem::create_directory(dir.file("other"));
        writeFile("other/quotes.txt", lines);
        ASSERT_TRUE(HistoricalDataBase(dir.file("other/quotes.nxt")).createFromText(dir.file("other/quotes.txt"), nullptr));
        kestrova::test::writeBytes(dir.file("quotes.idx"), readBytes(dir.file("other/quotes.idx")));
    }
    void damage()
    {
        const auto recordsEnd = static_cast<FileOffset>(readBytes(dir.file("quotes.nxt")).size());
        switch (GetParam().damage) {
        case EntryDamage::oneByteIn:
            return moveNewestEntryOfDDD([](FileOffset at) { return at + 1; });
        case EntryDamage::atLastByte:
            return moveNewestEntryOfDDD([](FileOffset at) { return at + 55; });
        case EntryDamage::pastTheEnd:
            return moveNewestEntryOfDDD([&](FileOffset) { return recordsEnd; });
        case EntryDamage::atAnotherSymbolsRecord: // CCC's of the same day, stored just before
            return moveNewestEntryOfDDD([](FileOffset at) { return at - 56; });
        case EntryDamage::indexOfAnotherDatabase:
            return putIndexOfAnotherDatabase();
        }
    }
    bool wholeIndex() const { return GetParam().damage == EntryDamage::indexOfAnotherDatabase; }
};

// Sort and Sort Database say once that the index is corrupted and leave out
// every symbol whose entries do not lead to its own records (ranked on the
// records around the damage, or on another symbol's, DDD would rank unseen);
// a chart of DDD asks once about its bad entries.
TEST_P(MainRankingDamagedIndex, IsToldOnceByEachRankingAndLeavesTheSymbolOut)
{
    const Symbols before = tickerItems();
    // Expected from the sound database: rankedOrder loads each symbol's history.
    const Symbols sorted = rankedOrder({"AAA", "CCC", "EEE"});
    const std::string sortedLines = rankedLines({"AAA", "BBB", "CCC", "EEE"});
    damage();

    std::size_t told = 0;
    const auto expectOneBox = [&](const std::string& text) {
        ASSERT_EQ(harness.messageBoxes().size(), ++told);
        EXPECT_EQ(harness.messageBoxes().back().text, text);
    };
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(click(*dialog, mainctl::sort));
    expectOneBox("Corrupted index -- please rebuild.");
    // Of another database's index, no symbol's entries all lead to its own records.
    EXPECT_EQ(tickerItems(), wholeIndex() ? before : sorted);

    harness.answerMessageBox(IDOK);
    sortDatabaseToFiles();
    expectOneBox("Corrupted index -- please rebuild.");
    if (wholeIndex()) {
        EXPECT_FALSE(std::filesystem::exists(dir.file(sortPortfolioFileName)));
    } else {
        EXPECT_EQ(readBytes(dir.file(sortPortfolioFileName)), sortedLines);
        EXPECT_EQ(readBytes(dir.file(sortResultsFileName)).find("DDD"), std::string::npos);
    }

    // The chart asks once and, answered Yes, shows DDD's sound bars.
    typeInto(mainctl::ticker, "DDD");
    harness.answerMessageBox(IDYES);
    if (wholeIndex()) {
        // Nothing of DDD's was loaded, and the bad entries are the one reason why.
        EXPECT_EQ(plot(), nullptr);
    } else {
        ASSERT_NE(plot(), nullptr);
    }
    expectOneBox("Bad Index Entry.\n  Continue?");
    EXPECT_FALSE(dialog->computing());
}

INSTANTIATE_TEST_SUITE_P(Rows, MainRankingDamagedIndex,
                         ::testing::Values(DamagedIndexRow{"OneByteIntoARecord", EntryDamage::oneByteIn},
                                           DamagedIndexRow{"AtARecordsLastByte", EntryDamage::atLastByte},
                                           DamagedIndexRow{"PastTheEnd", EntryDamage::pastTheEnd},
                                           DamagedIndexRow{"AtAnotherSymbolsRecord", EntryDamage::atAnotherSymbolsRecord},
                                           DamagedIndexRow{"IndexOfAnotherDatabase", EntryDamage::indexOfAnotherDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainRankingTest, SortWaitsForAnotherComputationAndSaysSo)
{
    const Symbols before = tickerItems();
    {
        const auto download = dialog->guard().tryStart("Portfolio Update");
        ASSERT_TRUE(download);
        harness.answerMessageBox(IDOK);
        ASSERT_TRUE(click(*dialog, mainctl::sort));
        harness.answerMessageBox(IDOK);
        ASSERT_TRUE(chooseMenuItem(*frame, cmd::sortDatabase)); // no options dialog follows
    }
    // And while a plot runs.
    harness.answerMessageBox(IDOK);
    harness.atPump(3, [&] { click(*dialog, mainctl::sort); });
    ASSERT_NE(plot(), nullptr);

    EXPECT_EQ(tickerItems(), before);
    ASSERT_EQ(harness.messageBoxes().size(), 3u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Sort must wait: Portfolio Update is still running.");
    EXPECT_EQ(harness.messageBoxes()[1].text, "Sort Database must wait: Portfolio Update is still running.");
    EXPECT_EQ(harness.messageBoxes()[2].text, "Sort must wait: Plot is still running.");
}

TEST_F(MainRankingTest, WhileARankingRunsTheDialogRefusesToCloseAndNothingElseComputes)
{
    bool ranking = false;
    harness.answerMessageBox(IDOK);
    harness.answerMessageBox(IDOK);
    harness.atPump(2, [&] {
        ranking = dialog->computing() && dialog->progressWindow() != nullptr;
        EXPECT_FALSE(dialog->CanClose());
        click(*dialog, mainctl::plot);
    });
    ASSERT_TRUE(click(*dialog, mainctl::sort));
    EXPECT_TRUE(ranking);
    EXPECT_EQ(tickerItems(), expectedOrder(false)); // the ranking ran to its end
    EXPECT_EQ(dialog->lastPlotWindow(), nullptr);
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Exit must wait: Sort is still running.");
    EXPECT_EQ(harness.messageBoxes()[1].text, "Plot must wait: Sort is still running.");
    EXPECT_FALSE(dialog->computing());
    EXPECT_EQ(dialog->progressWindow(), nullptr);
}

TEST_F(MainRankingTest, AStoppedSortLeavesTheTickerBoxAsItWas)
{
    const Symbols before = tickerItems();
    for (const bool byF4 : {true, false}) {
        SCOPED_TRACE(byF4 ? "F4" : "progress window closed");
        harness.atPump(2, [&] {
            if (byF4) {
                harness.pressKey(VK_F4);
                return;
            }
            auto* view = dynamic_cast<platform::QtProgressView*>(&dialog->progressWindow()->view());
            ASSERT_NE(view, nullptr);
            kestrova::test::closeBox(view->dialog());
        });
        ASSERT_TRUE(click(*dialog, mainctl::sort));
        harness.releaseKey(VK_F4);
        EXPECT_EQ(tickerItems(), before);
        EXPECT_EQ(dialog->progressWindow(), nullptr);
        EXPECT_FALSE(dialog->computing());
    }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

// The Sort button's progress window takes the keyboard from the main window
// the user pressed it in, so the keys the window system sends go to it:
// Escape, or Enter on its Cancel, stops the ranking.
TEST_F(MainRankingTest, EscapeOrEnterInSortsProgressWindowStopsTheRanking)
{
    const Symbols before = tickerItems();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Enter");
        ASSERT_TRUE(kestrova::test::showActive(*frame));
        QWidget* progress = nullptr;
        bool tookKeyboard = false;
        harness.atPump(2, [&] {
            auto* view = dynamic_cast<platform::QtProgressView*>(&dialog->progressWindow()->view());
            ASSERT_NE(view, nullptr);
            progress = view->dialog().GetHandle();
            tookKeyboard = !progress->testAttribute(Qt::WA_ShowWithoutActivating) &&
                           QGuiApplication::focusWindow() == progress->windowHandle();
            QTest::keyClick(QGuiApplication::focusWindow(), key);
        });
        ASSERT_TRUE(click(*dialog, mainctl::sort));
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(tookKeyboard);
        EXPECT_EQ(tickerItems(), before);
        EXPECT_EQ(dialog->progressWindow(), nullptr);
        EXPECT_FALSE(dialog->computing());
    }
    EXPECT_TRUE(harness.messageBoxes().empty());
}

#ifdef ZARNEX_PROGRAM
TEST_F(MainRankingTest, ACustomIndicatorRanksWithTheDialogsTimerArmedAroundEachComputation)
{
    chooseIndicator("Zarnex Average");
    int armedAtPumps = 0;
    for (int pump = 1; pump <= 40; ++pump)
        harness.atPump(pump, [&] { armedAtPumps += dialog->timerArmed(customRunTimer) ? 1 : 0; });
    ASSERT_TRUE(click(*dialog, mainctl::sort));
    EXPECT_GT(armedAtPumps, 0); // the wait for the program pumps while the timer runs
    EXPECT_FALSE(dialog->timerArmed(customRunTimer));
    EXPECT_EQ(readBytes(dir.file("cts.txt")), "done\r\n"); // the run was ended
    Symbols ranked = tickerItems();
    std::sort(ranked.begin(), ranked.end());
    EXPECT_EQ(ranked, (Symbols{"AAA", "CCC", "DDD", "EEE"}));
    EXPECT_TRUE(harness.messageBoxes().empty());
}
#endif

// For every indicator the box can offer, and "None": the menu item is enabled
// exactly when Sort Database goes on to its options dialog instead of saying
// the indicator cannot rank.
TEST_F(MainRankingTest, SortDatabaseIsOfferedExactlyForTheIndicatorsARankingAccepts)
{
    Symbols names = {"None"};
#ifdef ZARNEX_PROGRAM
    names.insert(names.end(), {"Zarnex Average", "Zarnex Unranked"});
#endif
    for (const auto& object : dialog->indicators().indicators())
        names.push_back(object->catalogueRow().displayName);
    int offered = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        if (dialog->findIndicatorEntry(name) < 0)
            dialog->addIndicatorEntry(name);
        chooseIndicator(name);
        const bool enabled =
            (TMenu(frame->GetMenu()).GetMenuState(cmd::sortDatabase, MF_BYCOMMAND) & MF_GRAYED) == 0;
        bool optionsShown = false;
        const auto boxes = harness.messageBoxes().size();
        if (enabled) {
            ++offered;
            harness.scriptDialog(TSortWin::resourceId, [&](TWindow&) {
                optionsShown = true;
                return IDCANCEL;
            });
            EXPECT_TRUE(chooseMenuItem(*frame, cmd::sortDatabase));
            EXPECT_TRUE(optionsShown);
            EXPECT_EQ(harness.messageBoxes().size(), boxes);
        } else {
            EXPECT_FALSE(chooseMenuItem(*frame, cmd::sortDatabase));
            harness.answerMessageBox(IDOK);
            dialog->sortDatabase();
            ASSERT_EQ(harness.messageBoxes().size(), boxes + 1);
            EXPECT_EQ(harness.messageBoxes().back().text, "Selected indicator is not sortable.");
        }
    }
    EXPECT_GT(offered, 0);
    EXPECT_LT(offered, static_cast<int>(names.size()));
}

} // namespace
