// The symbol list is replaced whole or not at all: a failed write, sync,
// close or rename at any step is reported and keeps the old list, and a
// process killed at any step leaves the old list or the new one, and nothing
// else once the database is opened again.

#include "database/createdatabase.h"
#include "database/dbio.h"
#include "database/historicaldatabase.h"
#include "dbfixture.h"
#include "tests/support/boundedwait.h"

#include <cerrno>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

class SymbolList : public dbtest::DatabaseTest {
protected:
    void SetUp() override
    {
        std::vector<std::string> lines;
        for (const char* symbol : {"AA", "BB", "CC", "DD", "EE", "FF"})
            lines.push_back(std::string("960102,") + symbol + ",1,1,1,1,5");
        writeLines("db.txt", lines);
        ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
        kestrova::test::writeBytes(file("db.sym"), kOld);
        dbio::setFaultPlan(std::nullopt); // counts the steps
        HistoricalDataBase db(file("db.nxt"));
        ASSERT_EQ(db.writeSymbolFile(), 6);
        steps_ = dbio::stepsTaken();
        ASSERT_GE(steps_, 4); // write, sync, close, rename
        kestrova::test::writeBytes(file("db.sym"), kOld);
    }
    void TearDown() override { dbio::setFaultPlan(std::nullopt); }

    const std::string kOld = "OLD LIST \r\n";
    const std::string kNew = "AA BB CC DD EE \r\nFF ";
    long steps_ = 0;
};

TEST_F(SymbolList, AFailureAtAnyStepIsReportedAndKeepsTheOldList)
{
    struct Case {
        long step;
        dbio::Fault fault;
        const char* reason;
    };
    std::vector<Case> cases{{1, dbio::Fault::DiskFull, "No space left on device"}};
    for (long step = 1; step <= steps_; ++step)
        cases.push_back({step, dbio::Fault::FailOne, "Input/output error"});
    for (const Case& one : cases) {
        const std::string what = "step " + std::to_string(one.step);
        HistoricalDataBase db(file("db.nxt"));
        harness.answerMessageBox(IDOK);
        dbio::setFaultPlan(dbio::FaultPlan{one.step, one.fault});
        EXPECT_EQ(db.writeSymbolFile(), -1) << what;
        dbio::setFaultPlan(std::nullopt);
        ASSERT_FALSE(harness.messageBoxes().empty()) << what;
        const auto& box = harness.messageBoxes().back();
        EXPECT_EQ(box.caption, "Kestrova Error") << what;
        EXPECT_NE(box.text.find(" cannot be written (" + std::string(one.reason) + "); the symbol list was not changed."),
                  std::string::npos)
            << what << ": " << box.text;
        EXPECT_EQ(bytes("db.sym"), kOld) << what;
        EXPECT_FALSE(std::filesystem::exists(file("db.sym.new"))) << what;
    }
    EXPECT_EQ(harness.messageBoxes().size(), cases.size());
}

TEST_F(SymbolList, AFolderSyncTheFileSystemCannotDoCountsAsDone)
{
    HistoricalDataBase db(file("db.nxt"));
    dbio::setFaultPlan(dbio::FaultPlan{1, dbio::Fault::FolderSyncs, EINVAL});
    EXPECT_EQ(db.writeSymbolFile(), 6);
    dbio::setFaultPlan(std::nullopt);
    EXPECT_EQ(bytes("db.sym"), kNew);
    EXPECT_TRUE(harness.messageBoxes().empty());
}

// A database named without its folder, as the sample is: a folder sync that
// fails names the folder it is in, not ".".
TEST_F(SymbolList, AFailedFolderSyncNamesTheFolderOfADatabaseNamedWithoutOne)
{
    HistoricalDataBase db("db.nxt");
    harness.answerMessageBox(IDOK);
    dbio::setFaultPlan(dbio::FaultPlan{1, dbio::Fault::FolderSyncs, EIO});
    EXPECT_EQ(db.writeSymbolFile(), -1);
    dbio::setFaultPlan(std::nullopt);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, std::filesystem::current_path().string() +
                                                  " cannot be written (Input/output error); the symbol list was not changed.");
    EXPECT_EQ(bytes("db.sym"), kOld);
}

TEST_F(SymbolList, AProcessKilledAtAnyStepLeavesTheOldListOrTheNewOne)
{
    for (long step = 1; step <= steps_; ++step) {
        kestrova::test::writeBytes(file("db.sym"), kOld);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dbio::setFaultPlan(dbio::FaultPlan{step, dbio::Fault::EndProcess});
            HistoricalDataBase(file("db.nxt")).writeSymbolFile();
            ::_exit(1); // the plan should have ended the process before this
        }
        int status = 0;
        ASSERT_TRUE(kestrova::test::endsWithin(child, status));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step;
        const std::string now = bytes("db.sym");
        EXPECT_TRUE(now == kOld || now == kNew) << "step " << step << ": " << now;
        HistoricalDataBase reopened(file("db.nxt")); // the next open removes what the killed write left
        EXPECT_FALSE(std::filesystem::exists(file("db.sym.new"))) << "step " << step;
    }
    // What a killed write left behind does not stand in the way of the next one.
    HistoricalDataBase db(file("db.nxt"));
    EXPECT_EQ(db.writeSymbolFile(), 6);
    EXPECT_EQ(bytes("db.sym"), kNew);
    EXPECT_FALSE(std::filesystem::exists(file("db.sym.new")));
}
