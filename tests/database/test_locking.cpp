// Two running programs on one database: a second one reads beside a writer,
// is refused with a plain message while the other changes the files, never
// rolls back a live program's change, and loses neither program's change.

#include "database/createdatabase.h"
#include "database/dblock.h"
#include "database/historicaldatabase.h"
#include "database/journal.h"
#include "dbfixture.h"

#include "platform/base/wintypes.h"
#include "tests/support/boundedwait.h"

#include <filesystem>
#include <functional>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kChangedByAnother =
    "The database is being changed by another program. Try again when it has finished.";

// One byte each way between this test and the other program it forks.
class OtherProgram {
public:
    explicit OtherProgram(const std::function<int(OtherProgram&)>& body)
    {
        if (::pipe(toTest_) != 0 || ::pipe(toOther_) != 0)
            ADD_FAILURE() << "no pipes";
        pid_ = ::fork();
        if (pid_ == 0)
            ::_exit(body(*this));
    }
    ~OtherProgram()
    {
        if (pid_ > 0) { // a failed test must not leave it waiting
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {toTest_[0], toTest_[1], toOther_[0], toOther_[1]})
            ::close(fd);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // In the other program: tells the test it holds the database, then waits until the test has tried it.
    void holdUntilTried()
    {
        char byte = 'h';
        [[maybe_unused]] auto wrote = ::write(toTest_[1], &byte, 1);
        [[maybe_unused]] auto got = ::read(toOther_[0], &byte, 1);
    }
    // In the test.
    void awaitHolding()
    {
        char byte = 0;
        ASSERT_TRUE(kestrova::test::readsByteWithin(toTest_[0], byte)) << "the other program never held the database";
    }
    // Its exit code; -1 when it crashed or did not end within the bound.
    int letFinish()
    {
        char byte = 'g';
        [[maybe_unused]] auto wrote = ::write(toOther_[1], &byte, 1);
        int status = 0;
        const ::testing::AssertionResult ended = kestrova::test::endsWithin(pid_, status);
        EXPECT_TRUE(ended);
        pid_ = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int toTest_[2] = {-1, -1};
    int toOther_[2] = {-1, -1};
    pid_t pid_ = -1;
};

class Locking : public dbtest::DatabaseTest {
protected:
    void SetUp() override
    {
        std::vector<std::string> lines;
        for (int day = 1; day <= 20; ++day)
            for (const char* symbol : {"AA", "BB"})
                lines.push_back(std::to_string(19960100 + day) + "," + symbol + ",1,2,0.5,1.5,100");
        writeLines("my quotes.txt", lines);
        ASSERT_TRUE(createDatabase(file("my quotes.txt"), nullptr));
        writeLines("other.txt", {"19960201,AA,7,7,7,7,777", "19960202,AA,7,7,7,7,777"});
        writeLines("ours.txt", {"19960203,BB,8,8,8,8,888"});
    }
    std::string nxt() const { return file("my quotes.nxt"); }
    std::string files() const { return bytes("my quotes.nxt") + bytes("my quotes.idx") + bytes("my quotes.fdx"); }
    static Ticker load(HistoricalDataBase& db, const std::string& symbol)
    {
        Ticker ticker;
        db.getTicker(ticker, symbol);
        return ticker;
    }
};

TEST_F(Locking, WhileAnotherProgramUpdatesTheDatabaseOurChangesAreRefusedAndBothAreKeptAfterwards)
{
    OtherProgram other([&](OtherProgram& self) {
        harness.onUnexpectedMessageBox([](const platform::ShownMessageBox&) {});
        harness.atPump(2, [&] { self.holdUntilTried(); }); // part way through its update
        HistoricalDataBase db(nxt());
        return db.updateFromText(file("other.txt"), nullptr) ? 0 : 2;
    });
    other.awaitHolding();
    const std::string before = files();

    HistoricalDataBase db(nxt());
    EXPECT_EQ(load(db, "BB").date.size(), 20u); // readers go on beside a writer that prepares
    harness.answerMessageBox(IDOK);
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(db.updateFromText(file("ours.txt"), nullptr));
    EXPECT_FALSE(db.replaceQuote("BB", "19960101", "3", "3", "3", "3", "333"));
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    for (const auto& box : harness.messageBoxes())
        EXPECT_EQ(box.text, kChangedByAnother);
    EXPECT_EQ(files(), before);
    ASSERT_EQ(other.letFinish(), 0);

    // Both changes, once the other program has finished.
    EXPECT_TRUE(db.updateFromText(file("ours.txt"), nullptr));
    load(db, "BB");
    EXPECT_TRUE(db.replaceQuote("BB", "19960101", "3", "3", "3", "3", "333"));
    HistoricalDataBase reopened(nxt());
    const Ticker aa = load(reopened, "AA");
    const Ticker bb = load(reopened, "BB");
    ASSERT_EQ(aa.date.size(), 22u);
    EXPECT_EQ(aa.close.back(), 7);
    ASSERT_EQ(bb.date.size(), 21u);
    EXPECT_EQ(bb.close.front(), 3);
    EXPECT_EQ(bb.close.back(), 8);
    EXPECT_EQ(harness.messageBoxes().size(), 2u);
}

TEST_F(Locking, TheJournalOfAProgramStillChangingTheFilesIsNotRolledBack)
{
    const std::string old = bytes("my quotes.nxt");
    const std::string changed = dbtest::record("19960101,AA,9,9,9,9,999") + old.substr(56);
    OtherProgram other([&](OtherProgram& self) {
        // What a commit does, held open part way: the journal on disk, the new bytes written.
        DatabaseLock lock;
        if (lock.take(nxt(), DatabaseLock::Level::Commit) != DatabaseLock::Result::Taken)
            return 2;
        kestrova::test::writeBytes(file("my quotes.jnl"), "held by a live program");
        kestrova::test::writeBytes(nxt(), changed);
        self.holdUntilTried();
        std::filesystem::remove(file("my quotes.jnl")); // the change completes
        return 0;
    });
    other.awaitHolding();

    harness.answerMessageBox(IDOK);
    HistoricalDataBase db(nxt());
    EXPECT_TRUE(load(db, "AA").date.empty());
    EXPECT_TRUE(load(db, "AA").date.empty()); // said once
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, kChangedByAnother);
    EXPECT_EQ(bytes("my quotes.nxt"), changed);
    EXPECT_EQ(bytes("my quotes.jnl"), "held by a live program");
    ASSERT_EQ(other.letFinish(), 0);

    const Ticker aa = load(db, "AA");
    ASSERT_EQ(aa.date.size(), 20u);
    EXPECT_EQ(aa.close.front(), 9);
    EXPECT_EQ(harness.messageBoxes().size(), 1u);
}

TEST_F(Locking, AChangeWaitsForNoReaderLongerThanAMomentAndSaysWhoHoldsIt)
{
    OtherProgram other([&](OtherProgram& self) {
        DatabaseLock reading;
        if (reading.take(nxt(), DatabaseLock::Level::Read) != DatabaseLock::Result::Taken)
            return 2;
        self.holdUntilTried();
        return 0;
    });
    other.awaitHolding();
    const std::string before = files();
    HistoricalDataBase db(nxt());
    load(db, "AA");
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(db.replaceQuote("AA", "19960101", "3", "3", "3", "3", "333"));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text,
              "The database is being read by another program. Try again when it has finished.");
    EXPECT_EQ(files(), before);
    ASSERT_EQ(other.letFinish(), 0);
    EXPECT_TRUE(db.replaceQuote("AA", "19960101", "3", "3", "3", "3", "333"));
}

TEST_F(Locking, WithoutALockFileTheDatabaseIsReadButNotChanged)
{
    std::filesystem::remove(file("my quotes.lck"));
    std::filesystem::create_directory(file("my quotes.lck")); // no lock file can be made
    const std::string before = files();
    HistoricalDataBase db(nxt());
    EXPECT_EQ(load(db, "AA").date.size(), 20u);
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(db.updateFromText(file("ours.txt"), nullptr));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text,
              file("my quotes.lck") + " cannot be written (Is a directory); the database was not changed.");
    EXPECT_EQ(files(), before);
}

} // namespace
