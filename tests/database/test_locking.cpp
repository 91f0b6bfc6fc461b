// Two running programs on one database: a second one reads beside a writer,
// is refused with a plain message while the other changes the files, never
// rolls back a live program's change, and loses neither program's change.

#include "database/createdatabase.h"
#include "database/dblock.h"
#include "database/historicaldatabase.h"
#include "database/journal.h"
#include "dbfixture.h"
#include "tests/support/otherprogram.h"

#include "platform/base/wintypes.h"

#include <filesystem>

namespace {

// The exact text expected both for a refused change and for a read refused while a commit is in
// progress.
const std::string kChangedByAnother =
    "The database is being changed by another program. Try again when it has finished.";

using kestrova::test::OtherProgram;

class Locking : public dbtest::DatabaseTest {
protected:
    void SetUp() override
    {
        // Twenty days for each of two symbols, dated 19960101 to 19960120; other.txt adds two
        // later AA days and ours.txt adds one BB day.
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
    // The three database files joined together, compared before and after to show that nothing was
    // written; the lock file and journal are not part of it.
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
    // The other program's update answers its own messages; it returns 0 if the update succeeds and
    // 2 if not, and letFinish() hands that value back.
    OtherProgram other([&](OtherProgram& self) {
        harness.onUnexpectedMessageBox([](const platform::ShownMessageBox&) {});
        harness.atPump(2, [&] { self.holdUntilTried(); }); // part way through its update
        HistoricalDataBase db(nxt());
        return db.updateFromText(file("other.txt"), nullptr) ? 0 : 2;
    });
    // Waits until the other program has paused part way through its update.
    other.awaitHolding();
    const std::string before = files();

    HistoricalDataBase db(nxt());
    EXPECT_EQ(load(db, "BB").date.size(), 20u); // readers go on beside a writer that prepares
    // One answer for each of the two refused changes below.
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
    // AA has 20 days plus two from other.txt, and its last close is 7; BB has 20 plus one from
    // ours.txt, its first close 3 replaced and its last close 8.
    ASSERT_EQ(aa.date.size(), 22u);
    EXPECT_EQ(aa.close.back(), 7);
    ASSERT_EQ(bb.date.size(), 21u);
    EXPECT_EQ(bb.close.front(), 3);
    EXPECT_EQ(bb.close.back(), 8);
    // No new message once the other program has finished.
    EXPECT_EQ(harness.messageBoxes().size(), 2u);
}

TEST_F(Locking, TheJournalOfAProgramStillChangingTheFilesIsNotRolledBack)
{
    const std::string old = bytes("my quotes.nxt");
    // The first record is replaced by one with close 9, and the rest of the old file follows it.
    const std::string changed = dbtest::record("19960101,AA,9,9,9,9,999") + old.substr(56);
    OtherProgram other([&](OtherProgram& self) {
        // What a commit does, held open part way: the journal on disk, the new bytes written.
        DatabaseLock lock;
        if (lock.take(nxt(), DatabaseLock::Level::Commit) != DatabaseLock::Result::Taken)
            return 2;
        // Not a valid journal; a rollback would have treated it as damaged, so the unchanged bytes
        // below show that none was tried.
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
    // The live change's bytes and its journal are both left as they were.
    EXPECT_EQ(bytes("my quotes.nxt"), changed);
    EXPECT_EQ(bytes("my quotes.jnl"), "held by a live program");
    ASSERT_EQ(other.letFinish(), 0);

    // Once the journal is removed, the same object reads the other program's change, with a first
    // close of 9.
    const Ticker aa = load(db, "AA");
    ASSERT_EQ(aa.date.size(), 20u);
    EXPECT_EQ(aa.close.front(), 9);
    EXPECT_EQ(harness.messageBoxes().size(), 1u);
}

TEST_F(Locking, AChangeWaitsForNoReaderLongerThanAMomentAndSaysWhoHoldsIt)
{
    OtherProgram other([&](OtherProgram& self) {
        // Holds a read lock until our change has been tried.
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
    const int pumpsBefore = harness.pumpCount();
    EXPECT_FALSE(db.replaceQuote("AA", "19960101", "3", "3", "3", "3", "333"));
    EXPECT_GT(harness.pumpCount(), pumpsBefore); // the wait let window messages through
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text,
              "The database is being read by another program. Try again when it has finished.");
    // The refused change wrote nothing.
    EXPECT_EQ(files(), before);
    ASSERT_EQ(other.letFinish(), 0);
    // With the reader gone, the same change succeeds.
    EXPECT_TRUE(db.replaceQuote("AA", "19960101", "3", "3", "3", "3", "333"));
}

TEST_F(Locking, WithoutALockFileTheDatabaseIsReadButNotChanged)
{
    std::filesystem::remove(file("my quotes.lck"));
    // A directory at the lock file's name means no lock file can be opened for writing.
    std::filesystem::create_directory(file("my quotes.lck")); // no lock file can be made
    const std::string before = files();
    HistoricalDataBase db(nxt());
    // Reading goes ahead without the lock, while the change below is refused.
    EXPECT_EQ(load(db, "AA").date.size(), 20u);
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(db.updateFromText(file("ours.txt"), nullptr));
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text,
              file("my quotes.lck") + " cannot be written (Is a directory); the database was not changed.");
    EXPECT_EQ(files(), before);
}

TEST_F(Locking, ALinkAtTheLockFilesNameIsNeitherFollowedNorReadPast)
{
    std::filesystem::create_directory(file("elsewhere"));
    kestrova::test::writeBytes(file("elsewhere/kept.txt"), "kept");
    // One link target does not exist and one does; neither may be created or written through the
    // link.
    for (const char* target : {"elsewhere/made.txt", "elsewhere/kept.txt"}) {
        SCOPED_TRACE(target);
        std::filesystem::remove(file("my quotes.lck"));
        std::filesystem::create_symlink(file(target), file("my quotes.lck"));
        const std::string before = files();
        // Messages build up across iterations, so this one's are counted from here.
        const std::size_t shown = harness.messageBoxes().size();
        HistoricalDataBase db(nxt());
        harness.answerMessageBox(IDOK);
        harness.answerMessageBox(IDOK);
        EXPECT_TRUE(load(db, "AA").date.empty());
        EXPECT_FALSE(db.updateFromText(file("ours.txt"), nullptr));
        // A read writes nothing, and its refusal says nothing of writing.
        const std::string refused = file("my quotes.lck") + " is a symbolic link, which is not followed; ";
        ASSERT_EQ(harness.messageBoxes().size(), shown + 2);
        EXPECT_EQ(harness.messageBoxes()[shown].text, refused + "the database was not read.");
        EXPECT_EQ(harness.messageBoxes()[shown + 1].text, refused + "the database was not changed.");
        EXPECT_EQ(files(), before);
        EXPECT_FALSE(std::filesystem::exists(file("elsewhere/made.txt")));
        EXPECT_EQ(bytes("elsewhere/kept.txt"), "kept");
        // The link itself is left in place.
        EXPECT_TRUE(std::filesystem::is_symlink(file("my quotes.lck")));
    }
}

} // namespace
