// The rollback journal read back as input: a complete one is obeyed, one cut
// short is dropped, and a hostile or damaged one changes no file and keeps the
// database from being read, with one message that says what to do.

#include "database/createdatabase.h"
#include "database/dbio.h"
#include "database/historicaldatabase.h"
#include "database/journal.h"
#include "dbfixture.h"

#include "platform/base/wintypes.h"
#include "tests/support/asunprivileged.h"
#include "tests/support/boundedwait.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// First line of the current journal layout, which names files by kind; the tests also write a
// header ending in 1 for the layout that names files by their file names.
constexpr const char* kHeader = "KESTROVA ROLLBACK JOURNAL 2\n";

// The journal's checksum, FNV-1a 64, as 16 hex digits.
std::string checksum(const std::string& bytes)
{
    // Starts at the FNV-1a 64 offset basis; each byte is XORed in and then multiplied by the FNV
    // prime, and unsigned arithmetic wraps the product modulo 2^64.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211ull;
    // Sixteen hex digits plus the terminating NUL; %016llx pads with zeros, so the checksum always
    // has exactly 16 characters.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A complete journal: `body` after `header`, then the end line that seals it.
std::string sealed(const std::string& body, int regions, const std::string& header = kHeader)
{
    // The checksum covers the header and body but not the end line itself; for example, sealed("",
    // 0) gives the header, then "end 0 ", the checksum of the header alone, and a newline.
    const std::string journal = header + body;
    return journal + "end " + std::to_string(regions) + " " + checksum(journal) + "\n";
}

// A database named as a user may name it, in a folder of its own beside other files.
class JournalTest : public dbtest::DatabaseTest {
protected:
    // The database is created from a text file whose name holds a space, so its files are "data/my
    // quotes.nxt" and the like; AA gets two bars and BB one, and other.txt and victim.txt are
    // bystanders whose bytes snapshot() compares.
    void SetUp() override
    {
        std::filesystem::create_directory(file("data"));
        writeLines("data/my quotes.txt", {"19960102,AA,1,2,0.5,1.5,100", "19960103,AA,2,3,1,2,200",
                                          "19960102,BB,5,6,4,5,500"});
        ASSERT_TRUE(createDatabase(file("data/my quotes.txt"), nullptr));
        kestrova::test::writeBytes(file("data/other.txt"), "another file of the folder");
        kestrova::test::writeBytes(file("victim.txt"), "a file outside the folder");
    }
    std::string nxt() const { return file("data/my quotes.nxt"); }
    std::string journal() const { return file("data/my quotes.jnl"); }

    // Every file under the test folder: its bytes, or its kind and size where reading it would not do.
    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> files;
        // Walks the whole test folder, not just data, so a file that is created, removed or
        // changed anywhere, including victim.txt outside the database's folder, shows up as a
        // difference.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            const std::string path = entry.path().string();
            // Files of 1 MiB or more are recorded by size only, so the sparse gigabyte journal is
            // never read into memory; a fifo is recorded by kind, since reading one that has no
            // writer would block.
            if (entry.is_regular_file() && entry.file_size() < (1u << 20))
                files[path] = kestrova::test::readBytes(path);
            else if (entry.is_regular_file())
                files[path] = "large file of " + std::to_string(entry.file_size()) + " bytes";
            else
                files[path] = entry.is_fifo() ? "fifo" : "other";
        }
        return files;
    }
    // Returns the number of dates loaded for the symbol, which is 0 when the database refuses to
    // be read.
    std::size_t barsOf(HistoricalDataBase& db, const std::string& symbol)
    {
        Ticker ticker;
        db.getTicker(ticker, symbol);
        return ticker.date.size();
    }
};

TEST_F(JournalTest, AJournalWrittenByHandInItsLayoutIsRolledBack)
{
    // Each region line gives the file's index in the order of the file lines (0 nxt, 1 fdx, 2
    // idx), an offset and a length, followed by that many bytes and a newline; the second region's
    // two bytes are "\r\n", so the length, not the line end, bounds its bytes.
    const std::string regions = "region 0 0 3\nOLD\nregion 0 9 2\n\r\n\nregion 2 0 3\n0,0\n";
    const std::pair<const char*, std::string> layouts[] = {
        {"files named by kind", sealed("file nxt 12\nfile fdx -1\nfile idx 3\n" + regions, 3)},
        {"files named by name, as earlier builds wrote them",
         sealed("file db.nxt 12\nfile db.fdx -1\nfile db.idx 3\n" + regions, 3, "KESTROVA ROLLBACK JOURNAL 1\n")},
    };
    for (const auto& [layout, journal] : layouts) {
        SCOPED_TRACE(layout);
        // Trace for nxt: "NEW BYTES AND MORE" (18 bytes) is cut to its old length 12, giving "NEW
        // BYTES AN"; "OLD" at 0 gives "OLD BYTES AN"; "\r\n" at 9 gives "OLD BYTES\r\nN".
        kestrova::test::writeBytes(file("db.nxt"), "NEW BYTES AND MORE");
        kestrova::test::writeBytes(file("db.fdx"), "grown");
        // idx has old length 3 and is restored from its region although it is missing, while fdx's
        // length of -1 means it did not exist and must be removed.
        std::filesystem::remove(file("db.idx"));
        kestrova::test::writeBytes(file("db.jnl"), journal);
        // Queues the answer to the message that reports the rollback, which the check on the last
        // message box below expects.
        harness.answerMessageBox(IDOK);
        HistoricalDataBase db(file("db.nxt"));
        EXPECT_EQ(bytes("db.nxt"), "OLD BYTES\r\nN");
        EXPECT_EQ(bytes("db.idx"), "0,0");
        EXPECT_FALSE(std::filesystem::exists(file("db.fdx"))); // it did not exist before the change
        EXPECT_FALSE(std::filesystem::exists(file("db.jnl")));
        ASSERT_FALSE(harness.messageBoxes().empty());
        EXPECT_NE(harness.messageBoxes().back().text.find("it has been undone"), std::string::npos);
    }
    // One message per layout, so each rollback reports itself exactly once.
    EXPECT_EQ(harness.messageBoxes().size(), 2u);
}

TEST_F(JournalTest, AJournalCutShortIsRemovedWithoutTouchingTheDatabase)
{
    // Taken before the journal is written, so equality afterwards means the journal was removed
    // and nothing else changed.
    const auto before = snapshot();
    // Whatever its regions say, its end line never reached the disk.
    kestrova::test::writeBytes(journal(), std::string(kHeader) + "file nxt 0\nregion 0 0 4\nxxxx\n");
    HistoricalDataBase db(nxt());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(barsOf(db, "AA"), 2u);
}

TEST_F(JournalTest, RollingBackAChangeThatShortenedAFileBringsBackTheCutBytes)
{
    const std::string idx = file("data/my quotes.idx");
    kestrova::test::writeBytes(idx, "AAAAAAAA");
    // Starting from "AAAAAAAA", the write gives "BBAAAAAA" and the cut gives "BB"; any state in
    // between must be undone on reopen.
    const auto change = [&] {
        JournaledChange shorten(nxt());
        shorten.write(idx, 0, "BB");
        shorten.setLength(idx, 2);
        return shorten.commit();
    };
    dbio::setFaultPlan(std::nullopt);
    ASSERT_EQ(change(), JournaledChange::Outcome::Done);
    ASSERT_EQ(bytes("data/my quotes.idx"), "BB");
    // The count of I/O steps of an unfaulted run; each one is then used in turn as the point at
    // which a child process is ended.
    const long steps = dbio::stepsTaken();
    // Whether a rollback message appears depends on the step, so any message is accepted instead
    // of queuing answers.
    harness.onUnexpectedMessageBox([](const platform::ShownMessageBox&) {}); // the rollbacks' messages
    for (long step = 1; step <= steps; ++step) {
        kestrova::test::writeBytes(idx, "AAAAAAAA");
        // The fork keeps the EndProcess fault to the child; the parent inspects the files the
        // child left behind.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The fault ends the child with status 0, so reaching _exit(1) means the change ran
            // past its kill point, and the assertion on the status then fails.
            dbio::setFaultPlan(dbio::FaultPlan{step, dbio::Fault::EndProcess});
            change();
            ::_exit(1);
        }
        int status = 0;
        ASSERT_TRUE(kestrova::test::endsWithin(child, status));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step;
        // Opening runs recovery; the bytes must be all old or all new, never a mixed state such as
        // "BBAAAAAA".
        HistoricalDataBase reopened(nxt());
        const std::string now = bytes("data/my quotes.idx");
        EXPECT_TRUE(now == "AAAAAAAA" || now == "BB") << "step " << step << ": " << now;
    }
    // A failed sync after the cut: the change rolls itself back at once.
    kestrova::test::writeBytes(idx, "AAAAAAAA");
    // With FailOne a single step fails instead of ending the process, so commit() itself must undo
    // the change and report NotChanged.
    dbio::setFaultPlan(dbio::FaultPlan{steps - 3, dbio::Fault::FailOne}); // the sync of the changed file
    EXPECT_EQ(change(), JournaledChange::Outcome::NotChanged);
    // Cleared before the check, so reading the file is not faulted.
    dbio::setFaultPlan(std::nullopt);
    EXPECT_EQ(bytes("data/my quotes.idx"), "AAAAAAAA");
}

// name becomes the test's suffix; make creates the journal at the given path and may also change
// other database files.
struct Hostile {
    const char* name;
    std::function<void(const std::string& journal)> make;
};

// Complete, checksummed journals that no change of this database can have written.
const Hostile kHostile[] = {
    {"NameOutsideTheFolder",
     [](const std::string& path) { kestrova::test::writeBytes(path, sealed("file ../victim.txt 0\n", 0)); }},
    {"OtherFileOfTheFolder",
     [](const std::string& path) { kestrova::test::writeBytes(path, sealed("file other.txt 3\n", 0)); }},
    {"DotDot", [](const std::string& path) { kestrova::test::writeBytes(path, sealed("rename ..\n", 0)); }},
    {"FileNamedByItsName",
     [](const std::string& path) {
         // The old layout used with a file name instead of a kind; the tests expect it to be
         // rejected when the name is the database's own.
         kestrova::test::writeBytes(path, sealed("file my quotes.nxt 0\n", 0, "KESTROVA ROLLBACK JOURNAL 1\n"));
     }},
    {"RegionPastTheOldEnd",
     [](const std::string& path) { kestrova::test::writeBytes(path, sealed("file nxt 10\nregion 0 8 4\nxxxx\n", 1)); }},
    {"LengthBeyondFileAndRegions",
     [](const std::string& path) { kestrova::test::writeBytes(path, sealed("file idx 999999999999\n", 0)); }},
    {"HugeRegionLength",
     [](const std::string& path) {
         // Declares about 10^14 bytes of region while only two bytes follow.
         kestrova::test::writeBytes(path, sealed("file nxt 99999999999999\nregion 0 0 99999999999999\nxx\n", 1));
     }},
    {"OverlappingRegions",
     [](const std::string& path) {
         // The regions cover 0 to 3 and 2 to 5, so two regions would restore the same bytes.
         kestrova::test::writeBytes(path, sealed("file nxt 100\nregion 0 0 4\nxxxx\nregion 0 2 4\nyyyy\n", 2));
     }},
    {"FileNamedTwice",
     [](const std::string& path) { kestrova::test::writeBytes(path, sealed("file nxt 168\nfile nxt 0\n", 0)); }},
    {"NewFileMissing",
     [](const std::string& path) {
         // Strips ".jnl" (four characters) to remove the database's .fdx, and the journal then
         // asks for a rename of fdx when no new file exists to rename.
         std::filesystem::remove(path.substr(0, path.size() - 4) + ".fdx");
         kestrova::test::writeBytes(path, sealed("rename fdx\n", 0));
     }},
    {"TenThousandLinesThenABadOne",
     [](const std::string& path) {
         // The ten thousand zero-length regions are valid, and only the last one (offset 168 of a
         // file whose old length is 168) is not; the unchanged snapshot requires that no earlier
         // region is applied.
         std::string body = "file nxt 168\n";
         for (int i = 0; i < 10000; ++i)
             body += "region 0 " + std::to_string(i) + " 0\n\n";
         body += "region 0 168 1\nx\n";
         kestrova::test::writeBytes(path, sealed(body, 10001));
     }},
    {"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"OneGigabyte",
     [](const std::string& path) {
         // A sealed empty journal, then extended with zeros to 1 GiB.
         kestrova::test::writeBytes(path, sealed("", 0));
         std::filesystem::resize_file(path, std::uintmax_t(1) << 30); // sparse
     }},
};

// Combines the fixture's database with one Hostile case as the parameter.
class HostileJournal : public JournalTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileJournal, ChangesNoFileAndKeepsTheDatabaseFromBeingReadWithOneMessage)
{
    // The journal is made before the snapshot, so it is part of "before" and must still be there
    // afterwards.
    GetParam().make(journal());
    const auto before = snapshot();
    harness.answerMessageBox(IDOK);
    HistoricalDataBase db(nxt());
    // Loading, the symbol list and writing the symbol file are all refused while the journal is
    // present.
    EXPECT_EQ(barsOf(db, "AA"), 0u);
    EXPECT_TRUE(db.symbols().empty());
    EXPECT_EQ(db.writeSymbolFile(), -1);
    EXPECT_EQ(snapshot(), before);
    // A single message for the database, even though several operations are refused.
    ASSERT_EQ(harness.messageBoxes().size(), 1u); // said once, not once an operation
    const std::string& text = harness.messageBoxes()[0].text;
    EXPECT_EQ(text.find("The rollback journal " + journal() + " of the database " + nxt() + " is damaged ("), 0u)
        << text;
    EXPECT_NE(text.find("Move that file out of the folder and open the database again"), std::string::npos) << text;

    // Moved away, the database is read again.
    std::filesystem::remove(journal());
    // The same object reads again without being reopened, so the refusal is checked again on each
    // operation rather than kept.
    EXPECT_EQ(barsOf(db, "AA"), 2u);
}

// Names each instance after Hostile::name, such as
// Each/HostileJournal.ChangesNoFile...Message/Fifo.
INSTANTIATE_TEST_SUITE_P(Each, HostileJournal, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// A change that cut the last five bytes of the record file, interrupted before its journal was removed.
void interruptChange(const std::string& nxtPath)
{
    const std::string records = kestrova::test::readBytes(nxtPath);
    // Assumes the record file holds at least five bytes; with N bytes it keeps N-5 and writes a
    // journal whose old length is N, with one region at N-5 holding the five cut bytes.
    const std::size_t cut = records.size() - 5;
    kestrova::test::writeBytes(nxtPath, records.substr(0, cut));
    kestrova::test::writeBytes(dbfile::journalPath(nxtPath),
                               sealed("file nxt " + std::to_string(records.size()) + "\nregion 0 " +
                                          std::to_string(cut) + " 5\n" + records.substr(cut) + "\n",
                                      1));
}

TEST_F(JournalTest, AJournalThatCannotBeRolledBackKeepsTheDatabaseUnreadUntilItCanBe)
{
    const std::string old = bytes("data/my quotes.nxt");
    interruptChange(nxt());
    harness.answerMessageBox(IDOK);
    // Step 1 fails with a full disk, so the rollback cannot write the cut bytes back.
    dbio::setFaultPlan(dbio::FaultPlan{1, dbio::Fault::DiskFull}); // the cut bytes find no room
    std::optional<HistoricalDataBase> db;
    db.emplace(nxt());
    // Refused both when loading a ticker and when listing dates, with only one message.
    EXPECT_EQ(barsOf(*db, "AA"), 0u);
    EXPECT_TRUE(db->dates().empty());
    dbio::setFaultPlan(std::nullopt);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_NE(harness.messageBoxes()[0].text.find("cannot be finished"), std::string::npos);
    EXPECT_NE(harness.messageBoxes()[0].text.find("The database cannot be used until it can."), std::string::npos);
    // The journal is kept, so the rollback can still be finished later.
    EXPECT_TRUE(std::filesystem::exists(journal()));

    // Once there is room, the next read rolls the change back first.
    harness.answerMessageBox(IDOK);
    // The same object, now with no fault planned, rolls the change back before reading.
    EXPECT_EQ(barsOf(*db, "AA"), 2u);
    EXPECT_EQ(bytes("data/my quotes.nxt"), old);
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    EXPECT_NE(harness.messageBoxes()[1].text.find("it has been undone"), std::string::npos);
}

TEST_F(JournalTest, AJournalThatCannotBeReadKeepsTheDatabaseUnread)
{
    interruptChange(nxt());
    const auto before = snapshot();
    ::chmod(journal().c_str(), 0);
    // File permissions do not bind the superuser: as root the open runs as
    // an unprivileged user in a child process, which reports what it saw.
    const std::string seen = kestrova::test::asUnprivilegedUser(dir.path(), [&] {
        // Runs in the child; the harness there starts with no messages, so boxes[0] is the message
        // about the unreadable journal.
        harness.answerMessageBox(IDOK);
        HistoricalDataBase db(nxt());
        const auto& boxes = harness.messageBoxes();
        return "bars " + std::to_string(barsOf(db, "AA")) + ", boxes " + std::to_string(boxes.size()) + ": " +
               (boxes.empty() ? std::string() : boxes[0].text);
    });
    // The result comes back as text, so both the bar count and the message can be checked in the
    // parent.
    EXPECT_THAT(seen, ::testing::StartsWith("bars 0, boxes 1: "));
    EXPECT_THAT(seen, ::testing::HasSubstr("cannot be read (Permission denied)"));
    ::chmod(journal().c_str(), 0644);
    // Permissions are restored before the snapshot so that it can read the journal; equality shows
    // the unreadable journal was neither applied nor removed.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(JournalTest, LeftoverNewFilesOfAKilledWriteAreRemovedAtTheNextOpen)
{
    // Taken before the .new files are written, so equality means all four were removed and nothing
    // else was touched.
    const auto before = snapshot();
    for (const char* leftover : {".nxt.new", ".idx.new", ".fdx.new", ".sym.new"})
        kestrova::test::writeBytes(file(std::string("data/my quotes") + leftover), "half written");
    HistoricalDataBase db(nxt());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(JournalTest, AnInterruptedFirstCreationIsFinishedWhenTheDatabaseIsOpened)
{
    // The complete database's files, before the renames below take them apart.
    const auto complete = snapshot();
    // Killed after its rename journal was written, before any rename: only new files.
    for (const char* extension : {".nxt", ".idx", ".fdx"}) {
        const std::string path = file(std::string("data/my quotes") + extension);
        std::filesystem::rename(path, path + ".new");
    }
    // Three rename lines and no regions; no file lines are needed.
    kestrova::test::writeBytes(journal(), sealed("rename nxt\nrename idx\nrename fdx\n", 0));
    harness.answerMessageBox(IDOK);
    finishInterruptedCreation(nxt());
    // Equality shows that each .new file was moved back and the journal removed.
    EXPECT_EQ(snapshot(), complete);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_NE(harness.messageBoxes()[0].text.find("they have been put in place"), std::string::npos);
    HistoricalDataBase db(nxt());
    EXPECT_EQ(barsOf(db, "AA"), 2u);
}

} // namespace
