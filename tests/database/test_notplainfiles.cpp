// A database file that another program or a mistake turned into a FIFO or a
// folder is never waited on: a FIFO would hold a plain open until a writer
// came, so the chart load and the update would hang with no window answering.
// The same holds for the copy of the chunk index an update walks, and for
// "splits.html" and "changes.txt", which are told besides.

#include "database/createdatabase.h"
#include "database/historicaldatabase.h"
#include "database/indexreaders.h"
#include "database/splits.h"
#include "database/storedrecords.h"
#include "database/symbolchanges.h"
#include "database/ticker.h"
#include "dbfixture.h"
#include "platform/base/wintypes.h"
#include "platform/base/foldersync.h"
#include "tests/support/asunprivileged.h"
#include "tests/support/boundedwait.h"
#include "tests/support/notplainstands.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class NotPlainDatabaseFile : public dbtest::DatabaseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotPlainDatabaseFile, AChartLoadAndAnUpdateGoOnWithoutWaitingOnIt)
{
    writeLines("db.txt", {"960101,CC,1,1,1,1,5", "960102,CC,2,2,2,2,5"});
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    writeLines("new.txt", {"960103,CC,3,3,3,3,5"});
    const std::string damaged = file(GetParam());
    std::filesystem::remove(damaged);
    ASSERT_EQ(::mkfifo(damaged.c_str(), 0600), 0);

    const std::string seen = kestrova::test::reportOfChild([&] {
        for (int box = 0; box < 4; ++box)
            harness.answerMessageBox(IDOK);
        HistoricalDataBase db(file("db.nxt"));
        Ticker cc;
        db.getTicker(cc, "CC");
        const bool updated = db.updateFromText(file("new.txt"), nullptr);
        // Told, and not taken for a database that was read and updated.
        return std::string(!updated && !harness.messageBoxes().empty() ? "told" : "went on");
    });
    EXPECT_EQ(seen, "told") << GetParam() << " as a FIFO";
    struct stat st {};
    ASSERT_EQ(::lstat(damaged.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
}

INSTANTIATE_TEST_SUITE_P(EachFile, NotPlainDatabaseFile, ::testing::Values("db.nxt", "db.idx"),
                         [](const auto& info) { return std::string(info.param).substr(3); });

class RefusedDatabaseFile : public dbtest::DatabaseTest, public ::testing::WithParamInterface<const char*> {
protected:
    // A chart load and an update, each in a child of its own: every message
    // box shown, as "caption: text" lines.
    std::string boxesOfEachCommand(const std::function<std::string(const std::function<std::string()>&)>& run)
    {
        std::string report;
        for (const bool update : {false, true}) {
            report += run([&] {
                for (int box = 0; box < 4; ++box)
                    harness.answerMessageBox(IDOK);
                HistoricalDataBase db(file("db.nxt"));
                if (update) {
                    db.updateFromText(file("new.txt"), nullptr);
                } else {
                    Ticker cc;
                    db.getTicker(cc, "CC");
                }
                std::string seen;
                for (const platform::ShownMessageBox& box : harness.messageBoxes())
                    seen += box.caption + ": " + box.text + "\n";
                return seen;
            });
        }
        return report;
    }
    std::string toldOnce(const std::string& why) const
    {
        const std::string told = "Cannot read " + platform::wholePathForUser(file(GetParam())) + ": " + why + ".\n";
        return "Ticker Error: " + told + "File Error: " + told;
    }
};

// Whatever stands in the place of the record file or the chunk index is
// named with the reason, once for each command, as every reader of the
// user's files says it; a link loop and an unreadable file too.
TEST_P(RefusedDatabaseFile, IsNamedWithTheReasonOncePerCommand)
{
    writeLines("db.txt", {"960101,CC,1,1,1,1,5", "960102,CC,2,2,2,2,5"});
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    writeLines("new.txt", {"960103,CC,3,3,3,3,5"});
    const std::string damaged = file(GetParam());
    const std::string kept = bytes(GetParam());
    for (const kestrova::test::NotPlainStand& stand : kestrova::test::notPlainStands()) {
        if (stand.overTheBound)
            continue; // the database files have no bound
        SCOPED_TRACE(stand.name);
        std::filesystem::remove(damaged);
        stand.make(damaged, file("elsewhere"));
        EXPECT_EQ(boxesOfEachCommand(kestrova::test::reportOfChild), toldOnce(stand.why(file("elsewhere"))));
        std::filesystem::remove_all(damaged);
        std::filesystem::remove_all(file("elsewhere"));
    }
    SCOPED_TRACE("an unreadable file");
    kestrova::test::writeBytes(damaged, kept);
    ::chmod(damaged.c_str(), 0);
    EXPECT_EQ(boxesOfEachCommand([&](const std::function<std::string()>& look) {
                  return kestrova::test::asUnprivilegedUser(dir.path(), look);
              }),
              toldOnce("it cannot be opened (Permission denied)"));
}

INSTANTIATE_TEST_SUITE_P(EachFile, RefusedDatabaseFile, ::testing::Values("db.nxt", "db.idx"),
                         [](const auto& info) { return std::string(info.param).substr(3); });

class NotPlainQuoteFile : public dbtest::DatabaseTest {};

// The quote text file a creation or an update is given: the message names it
// and says why, and no database file is made or changed.
TEST_F(NotPlainQuoteFile, ACreationAndAnUpdateSayWhyAndChangeNothing)
{
    writeLines("db.txt", {"960101,CC,1,1,1,1,5", "960102,CC,2,2,2,2,5"});
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    const std::vector<std::string> before = kestrova::test::namesIn(dir.path());
    const std::string records = bytes("db.nxt"), index = bytes("db.idx");
    const std::string quotes = file("q.txt");
    for (const kestrova::test::NotPlainStand& stand : kestrova::test::notPlainStands()) {
        if (stand.overTheBound)
            continue; // a quote file has no bound
        SCOPED_TRACE(stand.name);
        stand.make(quotes, file("elsewhere"));
        const std::string seen = kestrova::test::reportOfChild([&] {
            harness.answerMessageBox(IDOK);
            harness.answerMessageBox(IDOK);
            const bool created = createDatabase(quotes, nullptr);
            HistoricalDataBase db(file("db.nxt"));
            const bool updated = db.updateFromText(quotes, nullptr);
            std::string report = std::string(created ? "created" : "not created") + (updated ? ", updated" : ", not updated");
            for (const platform::ShownMessageBox& box : harness.messageBoxes())
                report += "\n" + box.caption + ": " + box.text;
            return report;
        });
        const std::string told = "\nKestrova Error: Cannot read " + quotes + ": " + stand.why(file("elsewhere")) + ".";
        EXPECT_EQ(seen, "not created, not updated" + told + told);
        std::filesystem::remove_all(quotes);
        std::filesystem::remove_all(file("elsewhere"));
        EXPECT_EQ(kestrova::test::namesIn(dir.path()), before);
        EXPECT_EQ(bytes("db.nxt"), records);
        EXPECT_EQ(bytes("db.idx"), index);
    }
}

// "splits.html" and "changes.txt", read at every history load: whatever
// stands in their place but a plain file (a link loop, a file that cannot be
// opened) gives no splits and no changes, and is told once, naming the file
// and why; a missing one is passed over in silence.
class NotPlainSplitsOrChanges : public dbtest::DatabaseTest {
protected:
    struct Reader {
        const char* file;
        std::function<std::string()> read; // what it gave
    };
    std::vector<Reader> readers()
    {
        return {
            {"splits.html",
             [this] {
                 std::vector<double> ratios;
                 std::vector<int> dates;
                 readSplits(ratios, dates, dir.path().string() + "/", "CC");
                 return std::to_string(ratios.size()) + " splits";
             }},
            {"changes.txt",
             [this] { return std::to_string(readSymbolChanges(file("changes.txt")).firstToSecond.size()) + " changes"; }},
        };
    }
    // Two reads, as a rename's load makes, and the boxes they showed.
    std::string readTwice(const Reader& reader)
    {
        const std::size_t before = harness.messageBoxes().size();
        std::string seen = reader.read() + ", " + reader.read();
        for (std::size_t i = before; i < harness.messageBoxes().size(); ++i)
            seen += "\n" + harness.messageBoxes()[i].caption + ": " + harness.messageBoxes()[i].text;
        return seen;
    }
};

TEST_F(NotPlainSplitsOrChanges, EachIsToldOnceWithWhyAndAMissingFileIsNot)
{
    for (const Reader& reader : readers()) {
        const std::string path = file(reader.file), elsewhere = file("elsewhere");
        const std::string none = reader.read();
        EXPECT_EQ(readTwice(reader), none + ", " + none) << "missing";
        for (const kestrova::test::NotPlainStand& stand : kestrova::test::notPlainStands()) {
            if (stand.overTheBound)
                continue; // neither file has a bound
            SCOPED_TRACE(std::string(reader.file) + " is " + stand.name);
            stand.make(path, elsewhere);
            EXPECT_EQ(kestrova::test::reportOfChild([&] {
                          harness.answerMessageBox(IDOK);
                          return readTwice(reader);
                      }),
                      none + ", " + none + "\nFile Error: Cannot read " + path + ": " + stand.why(elsewhere) + ".");
            std::filesystem::remove_all(path);
            std::filesystem::remove_all(elsewhere);
        }
        SCOPED_TRACE(std::string(reader.file) + " cannot be opened");
        kestrova::test::writeBytes(path, "CC DD 20240102\r\n");
        std::filesystem::permissions(path, std::filesystem::perms::none);
        EXPECT_EQ(kestrova::test::asUnprivilegedUser(dir.path(),
                                                     [&] {
                                                         harness.answerMessageBox(IDOK);
                                                         return readTwice(reader);
                                                     }),
                  none + ", " + none + "\nFile Error: Cannot read " + path +
                      ": it cannot be opened (Permission denied).");
        std::filesystem::remove(path);
    }
}

class NotPlainIndexCopy : public dbtest::DatabaseTest {};

// The copy is taken in memory or through X.tmp; what is no plain file at
// either name gives no copy (the update then says so and writes nothing),
// and nothing waits.
TEST_F(NotPlainIndexCopy, IsTakenOnlyFromAndIntoAPlainFile)
{
    writeLines("db.txt", {"960101,CC,1,1,1,1,5", "960102,CC,2,2,2,2,5"});
    ASSERT_TRUE(createDatabase(file("db.txt"), nullptr));
    const DirectoryMap directory = readIndexDirectory(file("db.idx"));
    const std::string index = file("db.idx"), kept = file("kept.idx");
    std::filesystem::rename(index, kept);
    const auto copyFound = [&](std::size_t memoryCopyLimit) {
        return kestrova::test::reportOfChild([&] {
            StoredRecords stored(directory, index, file("db.tmp"), 112, memoryCopyLimit, 1000);
            const auto found = stored.find("CC", "19960102");
            return std::string(!found ? "no copy" : found->offset ? "found" : "not found");
        });
    };
    const std::size_t inMemory = 1 << 20, throughTmp = 0;
    for (const kestrova::test::NotPlainStand& stand : kestrova::test::notPlainStands()) {
        if (stand.overTheBound)
            continue; // the index has no bound
        SCOPED_TRACE(stand.name);
        std::filesystem::copy_file(kept, index);
        EXPECT_EQ(copyFound(inMemory), "found");
        stand.make(file("db.tmp"), file("elsewhere"));
        EXPECT_EQ(copyFound(throughTmp), "no copy") << "at db.tmp";
        std::filesystem::remove_all(file("db.tmp"));
        std::filesystem::remove_all(file("elsewhere"));
        EXPECT_EQ(copyFound(throughTmp), "found");
        std::filesystem::remove(index);
        stand.make(index, file("elsewhere"));
        EXPECT_EQ(copyFound(inMemory), "no copy") << "at db.idx";
        EXPECT_EQ(copyFound(throughTmp), "no copy") << "at db.idx";
        std::filesystem::remove_all(index);
        std::filesystem::remove_all(file("elsewhere"));
    }
}

} // namespace
