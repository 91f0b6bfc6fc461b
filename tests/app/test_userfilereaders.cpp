// The user's files that start-up, Plot and the download dialogs read,
// against everything that is no plain file or too large: one box names the
// file and says why, the program goes on as for a missing file, and nothing
// waits. And what the start-up readers keep of a file: every line, the last
// one without a line end, a byte-order mark.

#include "tests/app/appfixture.h"

#include "download/gethistory.h"
#include "download/portfolioupdate.h"
#include "platform/ui/combobox.h"
#include "resources/commandids.h"
#include "tests/support/boundedwait.h"
#include "tests/support/notplainstands.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using kestrova::test::click;
using kestrova::test::readBytes;

// Ends the test program with a message when what it guards has not ended
// within the bound: a read that waits on a FIFO fails the run instead of
// hanging it.
class HangGuard {
public:
    explicit HangGuard(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
        }
        ended.notify_one();
        thread_.join();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!ended.wait_for(lock, kestrova::test::hangBound, [this] { return ended_; })) {
            std::fprintf(stderr, "%s did not end within the bound\n", what_.c_str());
            std::abort();
        }
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable ended;
    bool ended_ = false;
    std::thread thread_;
};


// What the user does after start-up that reads a file.
enum class Use { none, plot, portfolioUpdate, getHistory };

struct Reader {
    const char* file;
    const char* caption;
    Use use;
    bool bounded;   // a file small by nature, read up to the bound
    bool wholePath; // the message names it by its whole path (it lies beside the database)
};

const Reader readers[] = {
    {"kestrova.ini", "Kestrova error", Use::none, true, false},
    {"standard.ini", "Kestrova error", Use::none, true, false},
    {"portfolios.ini", "PORTFOLIO ERROR", Use::none, true, false},
    {"main.txt", "PORTFOLIO ERROR", Use::none, true, false}, // the current portfolio's file
    {"custom.ini", "Indicator Error", Use::none, false, false},
    {"config.ini", "Kestrova error", Use::plot, false, false},
    {"splits.html", "File Error", Use::plot, false, true},
    {"changes.txt", "File Error", Use::plot, false, true},
    {"filters.txt", "File Error", Use::portfolioUpdate, false, false},
    {"sources.txt", "File Error", Use::portfolioUpdate, false, false},
    {"hsources.txt", "File Error", Use::getHistory, false, false},
};

// What start-up and the use after it showed and left: every box, the
// portfolio, its symbols, the indicator box, and what the use showed (the
// bars of each chart, the sources a download dialog offered).
struct StartUp {
    std::vector<std::string> boxes;
    std::string portfolio;
    std::vector<std::string> symbols;
    int indicators = 0;
    std::vector<std::string> used;
};

class UserFileReaderTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        // Whatever start-up shows is recorded and answered with its first button.
        harness.onUnexpectedMessageBox([](const platform::ShownMessageBox&) {});
    }

    StartUp startOnce(Use use = Use::none)
    {
        const std::size_t shownBefore = harness.messageBoxes().size();
        StartUp seen;
        {
            HangGuard guard("start-up");
            restart();
            // Twice: a file refused at the first use is not told again at the second.
            for (int time = 0; time < 2 && dialog; ++time)
                seen.used.push_back(useOnce(use));
        }
        for (std::size_t i = shownBefore; i < harness.messageBoxes().size(); ++i)
            seen.boxes.push_back(harness.messageBoxes()[i].caption + ": " + harness.messageBoxes()[i].text);
        if (dialog) {
            seen.portfolio = dialog->currentPortfolioName();
            seen.symbols = dialog->portfolioSymbols();
            seen.indicators = dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::indicator))->GetCount();
        }
        return seen;
    }

private:
    std::string useOnce(Use use)
    {
        switch (use) {
        case Use::none:
            return {};
        case Use::plot: {
            const recordingChart* chart = plot();
            return chart ? std::to_string(chart->close.size()) + " bars" : "no chart";
        }
        case Use::portfolioUpdate:
        case Use::getHistory:
            break;
        }
        std::string offered = "no dialog";
        const int id = use == Use::portfolioUpdate ? TPortfolioUpdateWin::resourceId : TGetHistoryWin::resourceId;
        harness.scriptDialog(id, [&](TWindow& d) {
            offered = std::to_string(dynamic_cast<TComboBox*>(d.ChildWithId(sourceBox))->GetCount()) + " sources";
            return IDCANCEL;
        });
        EXPECT_TRUE(use == Use::portfolioUpdate ? click(*dialog, mainctl::update)
                                                : kestrova::test::chooseMenuItem(*frame, cmd::getHistory));
        return offered;
    }

    static constexpr int sourceBox = 102;
};

// Each reader against each thing that can stand in its file's place: one box
// names the file and says why, and the program goes on as without the file,
// nothing waiting.
TEST_F(UserFileReaderTest, WhatIsNoPlainFileIsToldOnceAndTheProgramGoesOnAsWithoutIt)
{
    for (const Reader& reader : readers) {
        const std::string path = dir.file(reader.file);
        const std::string kept = fs::exists(path) ? readBytes(path) : std::string();
        fs::remove(path);
        const StartUp missing = startOnce(reader.use);
        for (const std::string& used : missing.used)
            EXPECT_EQ(used.rfind("no ", 0), std::string::npos) << reader.file << ": " << used; // it ran
        for (const kestrova::test::NotPlainStand& stand : kestrova::test::notPlainStands()) {
            if (stand.overTheBound && !reader.bounded)
                continue;
            SCOPED_TRACE(std::string(reader.file) + " is " + stand.name);
            const std::string target = dir.file("elsewhere");
            stand.make(path, target);
            const StartUp seen = startOnce(reader.use);
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->IsWindow());
            std::vector<std::string> expected = missing.boxes;
            const std::string name = reader.wholePath ? path : reader.file;
            expected.insert(expected.begin(),
                            std::string(reader.caption) + ": Cannot read " + name + ": " + stand.why(target) + ".");
            EXPECT_EQ(seen.boxes, expected);
            EXPECT_EQ(seen.portfolio, missing.portfolio);
            EXPECT_EQ(seen.symbols, missing.symbols);
            EXPECT_EQ(seen.indicators, missing.indicators);
            EXPECT_EQ(seen.used, missing.used);
            fs::remove_all(path);
            fs::remove_all(target);
        }
        if (!kept.empty())
            kestrova::test::writeBytes(path, kept);
    }
}

// Save writes back what a portfolio file held, byte for byte: lines with a
// blank where they stood, a last line without a line end, a byte-order mark.
TEST_F(UserFileReaderTest, APortfolioFileIsSavedBackAsItWasRead)
{
    const std::string mark = "\xEF\xBB\xBF";
    const struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"a line with a blank", "AAA\r\nBB CC\r\nBBB\r\n"},
        {"a line with a blank first and last", "A A\r\nAAA\r\nBBB\r\nZ Z\r\n"},
        {"no last line end", "AAA\r\nBBB"},
        {"a last line with a blank and no line end", "AAA\r\nBBB\r\nBB CC"},
        {"a byte-order mark", mark + "AAA\r\nBBB\r\n"},
        {"all of them", mark + "AA A\r\nAAA\r\nBB CC\r\nBBB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kestrova::test::writeBytes(dir.file("main.txt"), c.file);
        const StartUp seen = startOnce();
        EXPECT_TRUE(seen.boxes.empty());
        EXPECT_EQ(seen.symbols, (std::vector<std::string>{"AAA", "BBB"}));
        ASSERT_TRUE(click(*dialog, mainctl::savePortfolio));
        EXPECT_EQ(readBytes(dir.file("main.txt")), c.file);
    }
    // A symbol added is saved in its place, the rest as it was.
    kestrova::test::writeBytes(dir.file("main.txt"), mark + "AAA\r\nBB CC\r\nBBB");
    startOnce();
    typeInto(mainctl::ticker, "ab");
    ASSERT_TRUE(click(*dialog, mainctl::addTicker));
    ASSERT_TRUE(click(*dialog, mainctl::savePortfolio));
    EXPECT_EQ(readBytes(dir.file("main.txt")), mark + "AAA\r\nBB CC\r\nBBB\r\nAB"); // the box's order
}

// A last line without a line end is read like any other and written back at
// closing.
TEST_F(UserFileReaderTest, ALastLineWithoutALineEndIsReadAndWrittenBack)
{
    kestrova::test::writeBytes(dir.file("second.txt"), "CCC\r\n");
    kestrova::test::writeBytes(dir.file("portfolios.ini"),
                               "main\r\nmain,main.txt,quotes.nxt\r\nsecond,second.txt,quotes.nxt");
    kestrova::test::writeBytes(dir.file("standard.ini"), "MACD\r\nNone\r\nVolume");
    kestrova::test::writeBytes(dir.file("kestrova.ini"), "DEFAULTPORTFOLIO = main\r\nINDEXING = NEVER\r\nPORTFOLIO = main.txt");
    const StartUp seen = startOnce();
    EXPECT_TRUE(seen.boxes.empty());
    EXPECT_EQ(dialog->portfolioList().names(), (std::vector<std::string>{"main", "second"}));
    auto* indicators = dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::indicator));
    EXPECT_GE(indicators->FindExactString("Volume", -1), 0);
    ASSERT_TRUE(kestrova::test::chooseMenuItem(*frame, cmd::setDefault));
    EXPECT_NE(readBytes(dir.file("kestrova.ini")).find("PORTFOLIO = main.txt\r\n"), std::string::npos);
    ASSERT_TRUE(kestrova::test::chooseMenuItem(*frame, cmd::exit));
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")),
              "main\r\nmain,main.txt,quotes.nxt\r\nsecond,second.txt,quotes.nxt\r\n");
    EXPECT_EQ(readBytes(dir.file("standard.ini")), "MACD\r\nNone\r\nVolume\r\n");
}

} // namespace
