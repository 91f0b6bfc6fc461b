// Failed writes, full disks and killed processes at every step of a creation,
// an update (both ways) and a quote rewrite, on databases named as users name
// them: afterwards, once the database is opened again, its files hold exactly
// the old database or exactly the new one.

#include "database/createdatabase.h"
#include "database/dbio.h"
#include "database/historicaldatabase.h"
#include "database/journal.h"
#include "database/records.h"
#include "dbfixture.h"

#include "platform/base/wintypes.h"
#include "tests/support/boundedwait.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Three symbols over 30 days: several chunk lines each.
std::vector<std::string> oldQuotes()
{
    // Ninety lines: days 19960101 to 19960130 for AA, BB and CC in turn, each with a volume of 100
    // plus the day.
    std::vector<std::string> lines;
    for (int day = 1; day <= 30; ++day)
        for (const char* symbol : {"AA", "BB", "CC"})
            lines.push_back(std::to_string(19960100 + day) + "," + symbol + ",1,2,0.5,1.5," + std::to_string(100 + day));
    return lines;
}

// Rewrites of stored quotes, new days for known symbols and a new symbol.
const std::vector<std::string> kUpdate = {
    "19960102,AA,9,9,9,9,900", "19960115,BB,8,8,8,8,800", "19960130,CC,7,7,7,7,700", "19960131,AA,3,3,3,3,300",
    "19960131,BB,3,3,3,3,300", "19960201,CC,4,4,4,4,400", "19960201,DD,5,5,5,5,500", "19960202,DD,6,6,6,6,600",
};

// The path of the database's files without their extension, `stem` + ".nxt" its record file.
struct Operation {
    const char* name;
    // run receives the folder holding u.txt and the path stem, and returns whether the operation
    // reported success.
    std::function<bool(const std::string& folder, const std::string& stem)> run;
};

// The two updates differ only in whether the full index is loaded first.
const Operation kOperations[] = {
    {"Creation", [](const std::string&, const std::string& stem) { return createDatabase(stem + ".txt", nullptr); }},
    {"UpdateWithFullIndex",
     [](const std::string& folder, const std::string& stem) {
         HistoricalDataBase db(stem + ".nxt");
         db.loadFullIndex(nullptr);
         // A full index that failed to load counts as a failed run, so this case really updates
         // through it.
         return db.hasFullIndex() && db.updateFromText(folder + "/u.txt", nullptr);
     }},
    {"UpdateThroughChains",
     [](const std::string& folder, const std::string& stem) {
         HistoricalDataBase db(stem + ".nxt");
         return db.updateFromText(folder + "/u.txt", nullptr);
     }},
    {"QuoteRewrite",
     [](const std::string&, const std::string& stem) {
         // Offset 56 is the second record of the database built by SetUp, which is BB on 19960101,
         // so the date and symbol passed are those of that record.
         return replaceRecord(stem + ".nxt", 56, "19960101", "BB", {"2", "3", "1", "2.5", "12345"});
     }},
};

// Names a user may give a database (New takes any name of a quote text file).
struct Name {
    const char* label;
    const char* name;
};
// A blank, a comma, eight-bit bytes and a leading dash in the name exercise every path built from
// the stem.
const Name kNames[] = {
    {"Plain", "db"},
    {"Blank", "my quotes"},
    {"Comma", "a,b"},
    {"EightBit", "Kurse \xe9t\xe9 \xfc"},
    {"LeadingDash", "-q"},
};

class Faults : public dbtest::DatabaseTest, public ::testing::WithParamInterface<std::tuple<Operation, Name>> {
protected:
    const Operation& operation() const { return std::get<0>(GetParam()); }
    // Appends extension to the chosen name, so name("") gives the stem.
    std::string name(const std::string& extension) const { return std::get<1>(GetParam()).name + extension; }
    bool run() const { return operation().run(dir.path().string(), file(name(""))); }

    void SetUp() override
    {
        // A one-line database is created first so that files already exist for every operation,
        // including Creation, to replace.
        writeLines(name(".txt"), {"19950101,OLD,1,1,1,1,1"});
        ASSERT_TRUE(createDatabase(file(name(".txt")), nullptr));
        if (std::string(operation().name) != "Creation") {
            writeLines(name(".txt"), oldQuotes());
            ASSERT_TRUE(createDatabase(file(name(".txt")), nullptr));
        } else {
            // Leaves the 90 quotes in the text file, so the timed Creation run rebuilds from them
            // over the one-line database.
            writeLines(name(".txt"), oldQuotes()); // the creation replaces the one-line database
        }
        writeLines("u.txt", kUpdate);
        before_ = files();
        dbio::setFaultPlan(std::nullopt); // counts the steps
        // The unfaulted run records the step count and the resulting files. Every faulted run is
        // later compared with before_ and after_.
        ASSERT_TRUE(run());
        steps_ = dbio::stepsTaken();
        after_ = files();
        ASSERT_NE(after_, before_);
        ASSERT_GT(steps_, 5);
    }
    // Clears any plan, so a failed assertion cannot leave faults armed for the next test.
    void TearDown() override { dbio::setFaultPlan(std::nullopt); }

    std::string files() const { return bytes(name(".nxt")) + "|" + bytes(name(".idx")) + "|" + bytes(name(".fdx")); }
    std::vector<std::string> leftovers() const
    {
        // The journal and the .new files, none of which may remain once an operation has finished
        // or been undone.
        return {name(".jnl"), name(".nxt.new"), name(".idx.new"), name(".fdx.new")};
    }
    // The database as before the operation, with no journal or new file left.
    void restoreOld()
    {
        // before_ joins the three files with '|', so it is split at its first two separators back
        // into the .nxt, .idx and .fdx contents.
        const std::string& all = before_;
        const auto first = all.find('|');
        const auto second = all.find('|', first + 1);
        kestrova::test::writeBytes(file(name(".nxt")), all.substr(0, first));
        kestrova::test::writeBytes(file(name(".idx")), all.substr(first + 1, second - first - 1));
        kestrova::test::writeBytes(file(name(".fdx")), all.substr(second + 1));
        for (const auto& leftover : leftovers())
            std::filesystem::remove(file(leftover));
    }
    // Opens the database again, as the program does at its next start.
    void reopen() const { HistoricalDataBase reopened(file(name(".nxt"))); }
    void expectOldOrNew(const std::string& what)
    {
        const std::string now = files();
        EXPECT_TRUE(now == before_ || now == after_) << what;
        for (const auto& leftover : leftovers())
            EXPECT_FALSE(std::filesystem::exists(file(leftover))) << what << ": " << leftover;
    }

    std::string before_;
    std::string after_;
    long steps_ = 0;
};

TEST_P(Faults, AProcessKilledAtAnyStepLeavesTheOldOrTheNewDatabaseAfterTheNextOpen)
{
    // Boxes are recorded instead of failing the test, so the loop can count rollback messages.
    harness.onUnexpectedMessageBox([](const platform::ShownMessageBox&) {}); // counted below
    int rolledBack = 0;
    for (long step = 1; step <= steps_; ++step) {
        restoreOld();
        // The kill happens in a child process, so this process survives to inspect the files it
        // leaves.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dbio::setFaultPlan(dbio::FaultPlan{step, dbio::Fault::EndProcess});
            run();
            ::_exit(1); // the plan should have ended the process before this
        }
        int status = 0;
        ASSERT_TRUE(kestrova::test::endsWithin(child, status));
        // A status of 0 tells a process ended by the plan apart from one that reached the fallback
        // _exit(1).
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step;

        // Files that are neither old nor new mean the kill landed mid-change, so the reopen must
        // then show exactly one rollback box.
        const bool interrupted = files() != before_ && files() != after_;
        const std::size_t shown = harness.messageBoxes().size();
        reopen();
        expectOldOrNew("step " + std::to_string(step));
        if (interrupted) {
            ASSERT_EQ(harness.messageBoxes().size(), shown + 1) << "step " << step;
        }
        // Any box after the reopen must be the interrupted-change message. Each one counts as a
        // step that needed a rollback.
        if (harness.messageBoxes().size() > shown) {
            EXPECT_EQ(harness.messageBoxes().back().caption, "Kestrova Error");
            EXPECT_NE(harness.messageBoxes().back().text.find(" was interrupted"), std::string::npos);
            ++rolledBack;
        }
    }
    EXPECT_GT(rolledBack, 0); // some kills fell between the first change and the journal's removal
}

TEST_P(Faults, EveryFailedWriteOrFullDiskIsReportedAndLeavesTheOldDatabase)
{
    harness.onUnexpectedMessageBox([](const platform::ShownMessageBox&) {});
    // Every step is failed twice: once with a single failed write and once with a full disk.
    for (const auto fault : {dbio::Fault::FailOne, dbio::Fault::DiskFull}) {
        for (long step = 1; step <= steps_; ++step) {
            const std::string what = std::string(fault == dbio::Fault::DiskFull ? "full disk" : "failure") +
                                     " at step " + std::to_string(step);
            restoreOld();
            const std::size_t shown = harness.messageBoxes().size();
            dbio::setFaultPlan(dbio::FaultPlan{step, fault});
            const bool stored = run();
            dbio::setFaultPlan(std::nullopt);
            // If the run still reports success despite the fault, the files must equal the new
            // database.
            if (stored) {
                EXPECT_EQ(files(), after_) << what;
                continue;
            }
            // A failed run shows exactly one box, naming the write that could not be done.
            ASSERT_EQ(harness.messageBoxes().size(), shown + 1) << what;
            const std::string text = harness.messageBoxes().back().text;
            EXPECT_EQ(harness.messageBoxes().back().caption, "Kestrova Error") << what;
            EXPECT_NE(text.find(" cannot be written ("), std::string::npos) << what << ": " << text;
            if (fault == dbio::Fault::DiskFull) {
                EXPECT_NE(text.find("No space left on device"), std::string::npos) << what << ": " << text;
            }
            // The message tells which state remains: the old database now, or a change the journal
            // completes at the next open.
            if (text.find("; the database was not changed.") != std::string::npos) {
                EXPECT_EQ(files(), before_) << what;
            } else {
                // A failure while the change could not be undone: the journal finishes it at the next open.
                EXPECT_NE(text.find("when it is next opened."), std::string::npos) << what << ": " << text;
                reopen();
            }
            expectOldOrNew(what);
        }
    }
}

// A file system that cannot sync a folder (EINVAL) stores as any other; a
// folder sync that meets an I/O error is a failed write.
TEST_P(Faults, AFolderSyncTheFileSystemCannotDoCountsAsDoneAndAnIOErrorFails)
{
    harness.onUnexpectedMessageBox([](const platform::ShownMessageBox&) {});
    struct Case {
        const char* what;
        int error;
        bool stored;
    };
    for (const Case& c : {Case{"EINVAL", EINVAL, true}, Case{"EIO", EIO, false}}) {
        SCOPED_TRACE(c.what);
        restoreOld();
        const std::size_t shown = harness.messageBoxes().size();
        // The plan carries the errno that folder syncs are to report.
        dbio::setFaultPlan(dbio::FaultPlan{1, dbio::Fault::FolderSyncs, c.error});
        const bool stored = run();
        dbio::setFaultPlan(std::nullopt);
        // EINVAL must let the run succeed with no box and the new database, while EIO must fail
        // it.
        ASSERT_EQ(stored, c.stored);
        if (c.stored) {
            EXPECT_EQ(harness.messageBoxes().size(), shown);
            EXPECT_EQ(files(), after_);
            continue;
        }
        ASSERT_EQ(harness.messageBoxes().size(), shown + 1);
        EXPECT_NE(harness.messageBoxes().back().text.find("Input/output error"), std::string::npos)
            << harness.messageBoxes().back().text;
        // After the EIO failure, reopening must still leave either the old or the new database and
        // no leftovers.
        reopen();
        expectOldOrNew(c.what);
    }
}

TEST_P(Faults, ALinkLeftAtANewFilesNameIsReplacedAndNeverWrittenThrough)
{
    // Starts from the old database, then places links at the .new names before the run.
    restoreOld();
    std::filesystem::create_directory(dir.path() / "elsewhere");
    const std::string outside = (dir.path() / "elsewhere" / "target").string();
    const std::string dangling = (dir.path() / "elsewhere" / "missing").string();
    kestrova::test::writeBytes(outside, "not the database's");
    // Two links point at an existing file outside the database and two at a missing one. The run
    // must neither change the first nor create the second.
    std::filesystem::create_symlink(outside, file(name(".nxt.new")));
    std::filesystem::create_symlink(outside, file(name(".idx.new")));
    std::filesystem::create_symlink(dangling, file(name(".fdx.new")));
    std::filesystem::create_symlink(dangling, file(name(".sym.new")));

    EXPECT_TRUE(run());
    EXPECT_EQ(files(), after_);
    EXPECT_EQ(kestrova::test::readBytes(outside), "not the database's");
    EXPECT_FALSE(std::filesystem::exists(dangling));
    // The database files after the run are regular files, not the planted links moved into place.
    for (const char* extension : {".nxt", ".idx", ".fdx"})
        EXPECT_FALSE(std::filesystem::is_symlink(file(name(extension)))) << extension;
}

// Every operation with every name. Instance names join the operation's name and the name's label.
INSTANTIATE_TEST_SUITE_P(Each, Faults, ::testing::Combine(::testing::ValuesIn(kOperations), ::testing::ValuesIn(kNames)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).label;
                         });

class Journal : public dbtest::DatabaseTest {};

TEST_F(Journal, AJournalLeftByAKilledUpdateIsRolledBackWithAMessageAtTheNextOpen)
{
    writeLines("db.txt", oldQuotes());
    writeLines("u.txt", kUpdate);
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    // The three files joined together, to compare against once the rollback is done.
    const std::string old = bytes("db.nxt") + bytes("db.idx") + bytes("db.fdx");
    {
        // An unfaulted update, in its own scope, counts the steps an update takes on this
        // database.
        dbio::setFaultPlan(std::nullopt);
        HistoricalDataBase db(file("db.nxt"));
        ASSERT_TRUE(db.updateFromText(file("u.txt"), nullptr));
    }
    const long removal = dbio::stepsTaken() - 1; // the journal's removal, then the folder's sync
    // Recreates the old database, so the killed update starts from the same files as the counted
    // one.
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dbio::setFaultPlan(dbio::FaultPlan{removal, dbio::Fault::EndProcess});
        HistoricalDataBase db(file("db.nxt"));
        db.updateFromText(file("u.txt"), nullptr);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_TRUE(kestrova::test::endsWithin(child, status));
    // The kill must leave the journal behind and the files changed, the state a rollback has to
    // undo.
    ASSERT_TRUE(std::filesystem::exists(file("db.jnl")));
    ASSERT_NE(bytes("db.nxt") + bytes("db.idx") + bytes("db.fdx"), old); // every file changed

    // Queues OK for the rollback message the next open is expected to show.
    harness.answerMessageBox(IDOK);
    // Opening the database undoes the change: the files are old again and the journal is removed.
    HistoricalDataBase db(file("db.nxt"));
    EXPECT_EQ(bytes("db.nxt") + bytes("db.idx") + bytes("db.fdx"), old);
    EXPECT_FALSE(std::filesystem::exists(file("db.jnl")));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "The last change to the database " + file("db.nxt") +
                                                  " was interrupted; it has been undone, and the database is as it "
                                                  "was before that change.");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Kestrova Error");
    Ticker ticker;
    db.getTicker(ticker, "AA");
    // Exactly 30 days of AA, so the update's 19960131 quote is gone with the rest of the change.
    EXPECT_EQ(ticker.date.size(), 30u);
}

} // namespace
