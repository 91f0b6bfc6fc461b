// The files of the program folder that start-up reads, against everything
// that is no plain file or too large: one box names the file and says why,
// start-up goes on as for a missing file, and nothing waits. And what those
// readers keep of a file: every line, the last one without a line end, a
// byte-order mark.

#include "tests/app/appfixture.h"

#include "platform/base/plainfile.h"
#include "platform/ui/combobox.h"
#include "resources/commandids.h"
#include "tests/support/boundedwait.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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
using kestrova::test::makeSocketFile;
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


// What stands at a file's path instead of the file, and why the reader says
// it refuses it (`target` is where a link leads).
struct Stand {
    const char* name;
    std::function<void(const std::string& path, const std::string& target)> make;
    std::function<std::string(const std::string& target)> why;
};

const Stand stands[] = {
    {"a folder", [](const std::string& path, const std::string&) { fs::create_directory(path); },
     [](const std::string&) { return "it is a folder, not a plain file"; }},
    {"a FIFO", [](const std::string& path, const std::string&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
     [](const std::string&) { return "it is a FIFO, not a plain file"; }},
    {"a socket", [](const std::string& path, const std::string&) { makeSocketFile(path); },
     [](const std::string&) { return "it is a socket, not a plain file"; }},
    {"a link to a folder",
     [](const std::string& path, const std::string& target) {
         fs::create_directory(target);
         fs::create_symlink(target, path);
     },
     [](const std::string& target) { return "it leads to " + target + ", which is a folder, not a plain file"; }},
    {"a link to a FIFO",
     [](const std::string& path, const std::string& target) {
         ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
         fs::create_symlink(target, path);
     },
     [](const std::string& target) { return "it leads to " + target + ", which is a FIFO, not a plain file"; }},
    {"a link to a socket",
     [](const std::string& path, const std::string& target) {
         makeSocketFile(target);
         fs::create_symlink(target, path);
     },
     [](const std::string& target) { return "it leads to " + target + ", which is a socket, not a plain file"; }},
    {"a link to /dev/zero",
     [](const std::string& path, const std::string&) { fs::create_symlink("/dev/zero", path); },
     [](const std::string&) { return std::string("it leads to /dev/zero, which is a device, not a plain file"); }},
    {"a file over the bound",
     [](const std::string& path, const std::string&) {
         kestrova::test::writeBytes(path, "");
         fs::resize_file(path, platform::smallFileBound + 1); // sparse: no disk taken
     },
     [](const std::string&) { return std::string("it is larger than 16 MB"); }},
};

struct Reader {
    const char* file;
    const char* caption;
};

const Reader readers[] = {
    {"kestrova.ini", "Kestrova error"},
    {"standard.ini", "Kestrova error"},
    {"portfolios.ini", "PORTFOLIO ERROR"},
    {"main.txt", "PORTFOLIO ERROR"}, // the current portfolio's file
};

// What start-up showed and left: every box, the portfolio, its symbols and
// the indicator box.
struct StartUp {
    std::vector<std::string> boxes;
    std::string portfolio;
    std::vector<std::string> symbols;
    int indicators = 0;
};

class UserFileReaderTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        // Whatever start-up shows is recorded and answered with its first button.
        harness.onUnexpectedMessageBox([](const platform::ShownMessageBox&) {});
    }

    StartUp startOnce()
    {
        const std::size_t shownBefore = harness.messageBoxes().size();
        {
            HangGuard guard("start-up");
            restart();
        }
        StartUp seen;
        for (std::size_t i = shownBefore; i < harness.messageBoxes().size(); ++i)
            seen.boxes.push_back(harness.messageBoxes()[i].caption + ": " + harness.messageBoxes()[i].text);
        if (dialog) {
            seen.portfolio = dialog->currentPortfolioName();
            seen.symbols = dialog->portfolioSymbols();
            seen.indicators = dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::indicator))->GetCount();
        }
        return seen;
    }
};

TEST_F(UserFileReaderTest, WhatIsNoPlainFileIsToldOnceAndStartUpGoesOnAsWithoutIt)
{
    for (const Reader& reader : readers) {
        const std::string path = dir.file(reader.file);
        const std::string kept = readBytes(path);
        fs::remove(path);
        const StartUp missing = startOnce();
        for (const Stand& stand : stands) {
            SCOPED_TRACE(std::string(reader.file) + " is " + stand.name);
            const std::string target = dir.file("elsewhere");
            stand.make(path, target);
            const StartUp seen = startOnce();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->IsWindow());
            std::vector<std::string> expected = missing.boxes;
            expected.insert(expected.begin(),
                            std::string(reader.caption) + ": Cannot read " + reader.file + ": " + stand.why(target) + ".");
            EXPECT_EQ(seen.boxes, expected);
            EXPECT_EQ(seen.portfolio, missing.portfolio);
            EXPECT_EQ(seen.symbols, missing.symbols);
            EXPECT_EQ(seen.indicators, missing.indicators);
            fs::remove_all(path);
            fs::remove_all(target);
        }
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
