// How the windows look while a command keeps them from taking input: from
// the first pump of Plot (a long bar loop; a custom indicator's program that
// takes its time), of Sort and of Update from File to the command's end, the
// wait cursor shows over them; afterwards the pointer is theirs again.

#include "tests/app/appfixture.h"

#include "resources/commandids.h"
#include "tests/support/overridecursor.h"

#include <QApplication>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using kestrova::test::overrideShape;

using kestrova::test::chooseMenuItem;
using kestrova::test::click;

// The pointer at every pump, until stopped; a program that waits for the
// go file is let go at the third pump after it started.
class pointerWatch : public std::enable_shared_from_this<pointerWatch> {
public:
    pointerWatch(platform::TestHarness& harness, std::string started, std::string go)
        : harness_(harness), started_(std::move(started)), go_(std::move(go))
    {
    }
    void arm()
    {
        harness_.atPump(1, [self = shared_from_this()] {
            if (self->stopped_)
                return;
            self->arm();
            self->seen.push_back(overrideShape());
            if (std::filesystem::exists(self->started_) && ++self->pumpsInProgramWait_ == 3)
                kestrova::test::writeBytes(self->go_, "");
        });
    }
    void stop() { stopped_ = true; }

    std::vector<std::optional<Qt::CursorShape>> seen;

private:
    platform::TestHarness& harness_;
    std::string started_, go_;
    int pumpsInProgramWait_ = 0;
    bool stopped_ = false;
};

class WaitLook : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        writeFile("update.txt", {"20241231,AAA,1,2,1,1.5,100"});
#ifdef ZARNEX_PROGRAM
        // The sample program, started only once the test has looked at the
        // windows during its wait.
        kestrova::test::writeBytes(dir.file("slow"), "#!/bin/sh\n: > " + dir.file("started") + "\nwhile [ ! -f " +
                                                         dir.file("go") + " ]; do sleep 0.01; done\nexec " +
                                                         ZARNEX_PROGRAM + " \"$@\"\n");
        chmod(dir.file("slow").c_str(), 0755);
        writeFile("custom.ini", {"**Slow Average", dir.file("slow"), "1 0 0", "10 0 0", "*Period", "*", "*",
                                 "0 0 0 1 0", "1 0 0", "*EMA", "*", "*", "*Average", "1 0 0 0 0", "0 "});
#endif
        start();
    }
};

TEST_F(WaitLook, EveryWindowShowsTheWaitCursorFromTheFirstPumpToTheCommandsEnd)
{
    struct Row {
        const char* command;
        std::function<void()> run;
    };
    std::vector<Row> rows = {
        {"Plot",
         [&] {
             chooseIndicator("Relative Strength Index");
             ASSERT_TRUE(click(*dialog, mainctl::plot));
         }},
        {"Sort",
         [&] {
             chooseIndicator("Relative Strength Index");
             typeInto(mainctl::param1, "14");
             ASSERT_TRUE(click(*dialog, mainctl::sort));
         }},
        {"Update from File",
         [&] {
             harness.answerFileDialog(dir.file("update.txt"));
             ASSERT_TRUE(chooseMenuItem(*frame, cmd::updateFromFile));
         }},
#ifdef ZARNEX_PROGRAM
        {"Plot of a custom indicator whose program takes its time",
         [&] {
             chooseIndicator("Slow Average");
             ASSERT_TRUE(click(*dialog, mainctl::plot));
             EXPECT_TRUE(std::filesystem::exists(dir.file("go"))) << "the program never waited";
         }},
#endif
    };
    const auto watch = std::make_shared<pointerWatch>(harness, dir.file("started"), dir.file("go"));
    watch->arm();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        watch->seen.clear();
        row.run();
        ASSERT_FALSE(watch->seen.empty()) << "the command never pumped";
        EXPECT_EQ(watch->seen, decltype(watch->seen)(watch->seen.size(), Qt::WaitCursor));
        EXPECT_EQ(overrideShape(), std::nullopt);
    }
    watch->stop();
    EXPECT_TRUE(harness.messageBoxes().empty());
}

} // namespace
