// The settings file "kestrova.ini": its reader and writer, and what the main
// dialog makes of its edge cases.

#include "tests/app/appfixture.h"

#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "resources/commandids.h"

#include <QAbstractButton>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

using kestrova::test::readBytes;
using kestrova::test::writeBytes;

TEST(SettingsStore, ReadsKeyValueLinesAsTheFormatSays)
{
    kestrova::test::TempDir dir;
    // Expected parse of these lines: the second "A" line wins over the first. "no separator" is
    // dropped. "B = x = y" keeps only "x". "EMPTY = " keeps an empty value. TICKER goes to the
    // tickers list instead of the map. The last line is kept even though it has no line end.
    writeBytes(dir.file("s.ini"), "A = 1\r\nno separator\r\nB = x = y\r\nEMPTY = \r\nTICKER = IBM\r\nA = 2\r\nLAST = kept");
    settingsStore store;
    std::vector<std::string> tickers;
    ASSERT_TRUE(store.read(dir.file("s.ini"), tickers));
    EXPECT_EQ(store.values(),
              (std::map<std::string, std::string>{{"A", "2"}, {"B", "x"}, {"EMPTY", ""}, {"LAST", "kept"}}));
    EXPECT_EQ(tickers, (std::vector<std::string>{"IBM"}));
    // A file that does not exist makes read return false.
    EXPECT_FALSE(store.read(dir.file("missing.ini"), tickers));
}

TEST(SettingsStore, WritesEveryEntryInKeyOrderAndTwiceTheSame)
{
    kestrova::test::TempDir dir;
    settingsStore store;
    // The keys are written in byte order, so "A" and "B" come before "b". An empty value is still
    // written with its " = " separator.
    store["b"] = "2";
    store["B"] = "";
    store["A"] = "x";
    ASSERT_TRUE(store.write(dir.file("s.ini")));
    EXPECT_EQ(readBytes(dir.file("s.ini")), "A = x\r\nB = \r\nb = 2\r\n");
    // A second write of unchanged entries must give identical bytes, and no "s.ini.tmp" may remain
    // afterwards.
    ASSERT_TRUE(store.write(dir.file("s.ini")));
    EXPECT_EQ(readBytes(dir.file("s.ini")), "A = x\r\nB = \r\nb = 2\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("s.ini.tmp")));
}

class SettingsTest : public MainDialogTest {
public:
    std::string text(int id) { return dynamic_cast<TEdit*>(dialog->ChildWithId(id))->GetText(); }
    bool checked(int id)
    {
        // A control that is not a button counts as unchecked instead of failing the cast.
        auto* button = qobject_cast<QAbstractButton*>(kestrova::test::controlWidget(*dialog, id));
        return button && button->isChecked();
    }
    std::string indicator() { return dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::indicator))->GetSelString(); }
    std::array<int, 3> parameters(const char* name) { return dialog->indicators().find(name)->getParameters(); }

protected:
    // Sets up a folder with one portfolio "main" over main.txt and quotes.nxt, and three indicator
    // names in "standard.ini". The settings file always starts with "DEFAULTPORTFOLIO = main",
    // followed by the case's own lines.
    void startWith(const std::vector<std::string>& settingsLines)
    {
        makeDatabase();
        writeFile("main.txt", {"AAA"});
        writeFile("portfolios.ini", {"main", "main,main.txt,quotes.nxt"});
        writeFile("standard.ini", {"None", "Volume Oscillator", "MACD"});
        std::vector<std::string> lines{"DEFAULTPORTFOLIO = main"};
        lines.insert(lines.end(), settingsLines.begin(), settingsLines.end());
        writeFile("kestrova.ini", lines);
        start();
    }
};

// When "kestrova.ini" is missing, start-up takes the first-run defaults: closing prices checked
// and a plot length of 12. The queued IDNO answers the indexing question.
TEST_F(SettingsTest, AMissingFileIsAFirstRunButAnEmptyOneIsNot)
{
    writeFile("main.txt", {"AAA"});
    makeDatabase();
    writeFile("portfolios.ini", {"main", "main,main.txt,quotes.nxt"});
    harness.answerMessageBox(IDNO); // the indexing question of a first run
    start();
    EXPECT_TRUE(checked(mainctl::closingPrices));
    EXPECT_EQ(text(mainctl::plotLength), "12");

    // An empty settings file is not a first run, so those defaults are not applied. With no
    // default portfolio, the sample check reports first, then the indexing question is asked, so
    // the two answers are queued in that order.
    writeBytes(dir.file("kestrova.ini"), "");
    harness.answerMessageBox(IDOK); // "sample.nxt does not exist.": no default portfolio is set
    harness.answerMessageBox(IDNO);
    restart();
    EXPECT_TRUE(checked(mainctl::candlevolume));
    EXPECT_FALSE(checked(mainctl::closingPrices));
    EXPECT_EQ(text(mainctl::plotLength), "");
    EXPECT_TRUE(checked(mainctl::smoothed));

    // A folder of that name is no settings file: told, then a first run again.
    std::filesystem::remove(dir.file("kestrova.ini"));
    // This time the path is a directory, which start-up must reject.
    std::filesystem::create_directory(dir.file("kestrova.ini"));
    harness.answerMessageBox(IDOK);
    harness.answerMessageBox(IDNO);
    restart();
    // The folder message is second to last because the indexing question follows it.
    EXPECT_EQ(harness.messageBoxes()[harness.messageBoxes().size() - 2].text,
              "Cannot read kestrova.ini: it is a folder, not a plain file.");
    EXPECT_TRUE(checked(mainctl::closingPrices));
    EXPECT_EQ(text(mainctl::plotLength), "12");
}

struct SettingsCase {
    const char* name;
    std::vector<std::string> lines;
    std::function<void(SettingsTest&)> check;
};

TEST_F(SettingsTest, EdgeCasesOfTheFile)
{
    // Each case lists INDEXING = NEVER, which keeps start-up from asking the indexing question, so
    // no answer has to be queued.
    const SettingsCase cases[] = {
        {"value holding a separator keeps the text before it",
         {"INDEXING = NEVER", "PERIOD = 9 = 7", "STARTDATE = "},
         [](SettingsTest& t) {
             // "PERIOD = 9 = 7" yields "9": only the text before a second separator is kept.
             EXPECT_EQ(t.text(mainctl::param1), "9");
             EXPECT_EQ(t.text(mainctl::startDate), "");
         }},
        {"lower-case true is not TRUE",
         {"INDEXING = NEVER", "BANDSMOOTH = true", "GRID = true"},
         [](SettingsTest& t) {
             // Only the exact upper-case word enables these switches, so "true" leaves them off.
             EXPECT_FALSE(t.checked(mainctl::smoothed));
             EXPECT_FALSE(t.checked(mainctl::grid));
         }},
        {"an indicator name selects the first entry it begins",
         {"INDEXING = NEVER", "INDICATOR = Volume"},
         [](SettingsTest& t) { EXPECT_EQ(t.indicator(), "Volume Oscillator"); }},
        {"an indicator that does not exist becomes None",
         {"INDEXING = NEVER", "INDICATOR = Nothing Such"},
         [](SettingsTest& t) { EXPECT_EQ(t.indicator(), "None"); }},
        {"fewer than three parameters keep the others",
         {"INDEXING = NEVER", "MACD = 30", "Momentum = 5,x"},
         [](SettingsTest& t) {
             // "MACD = 30" sets only the first parameter. The second keeps its default of 12, from
             // the defaults 26, 12, 9. "5,x" still sets Momentum's first parameter to 5.
             EXPECT_EQ(t.parameters("MACD")[0], 30);
             EXPECT_EQ(t.parameters("MACD")[1], 12);
             EXPECT_EQ(t.parameters("Momentum")[0], 5);
         }},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous frame is deleted and the pointer cleared, so each case starts a fresh
        // dialog from its own file.
        delete frame;
        frame = nullptr;
        startWith(c.lines);
        c.check(*this);
    }
}

TEST_F(SettingsTest, SetDefaultKeepsUnknownKeysAndWritesEveryEditAsShown)
{
    // The line without a separator is read and then dropped, while the unknown key MYKEY must be
    // written back unchanged.
    startWith({"INDEXING = NEVER", "MYKEY = mine", "no separator here"});
    typeInto(mainctl::startDate, "");
    ASSERT_TRUE(kestrova::test::chooseMenuItem(*frame, cmd::setDefault));
    const std::string written = readBytes(dir.file("kestrova.ini"));
    EXPECT_NE(written.find("MYKEY = mine\r\n"), std::string::npos);
    EXPECT_NE(written.find("STARTDATE = \r\n"), std::string::npos);
    EXPECT_NE(written.find("INDEXING = NEVER\r\n"), std::string::npos);
    EXPECT_EQ(written.find("no separator"), std::string::npos);
    // A second Set Default with nothing changed must give the same bytes.
    ASSERT_TRUE(kestrova::test::chooseMenuItem(*frame, cmd::setDefault));
    EXPECT_EQ(readBytes(dir.file("kestrova.ini")), written);
}

TEST_F(SettingsTest, SetDefaultThatCannotWriteSaysSoAndKeepsTheOldFile)
{
    struct Way {
        const char* way;
        bool diskFull;
        std::filesystem::perms mode;
        // The why text is the tail of the expected message. For a full disk it names the temporary
        // file along with the system's error text.
        std::string why;
    };
    const Way ways[] = {
        {"the disk is full", true, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
         dir.file("kestrova.ini.tmp") + " cannot be written (File too large)"},
        {"the user made the file read-only", false, std::filesystem::perms::owner_read, "it is read-only"},
    };
    startWith({"INDEXING = NEVER", "PERIOD = 9"});
    for (const auto& [way, diskFull, mode, why] : ways) {
        // The message count is recorded so that each way is checked to add exactly one message.
        const std::size_t shown = harness.messageBoxes().size();
        std::filesystem::permissions(dir.file("kestrova.ini"), mode);
        harness.answerMessageBox(IDOK);
        {
            // The full-disk condition is active only for that way, and it ends at the block's
            // brace, before the checks below.
            std::optional<kestrova::test::FullDisk> full;
            if (diskFull)
                full.emplace();
            ASSERT_TRUE(kestrova::test::chooseMenuItem(*frame, cmd::setDefault)) << way;
        }
        ASSERT_EQ(harness.messageBoxes().size(), shown + 1) << way;
        EXPECT_EQ(harness.messageBoxes().back().text, "Cannot write kestrova.ini: " + why + ".") << way;
        // These are exactly the bytes startWith wrote, so a failed write changes nothing in the
        // file.
        EXPECT_EQ(readBytes(dir.file("kestrova.ini")), "DEFAULTPORTFOLIO = main\r\nINDEXING = NEVER\r\nPERIOD = 9\r\n")
            << way;
        EXPECT_EQ(std::filesystem::status(dir.file("kestrova.ini")).permissions(), mode) << way;
        // The failed write must not leave its temporary file behind.
        EXPECT_FALSE(std::filesystem::exists(dir.file("kestrova.ini.tmp"))) << way;
        // Restoring full permissions lets the next way start from a writable file.
        std::filesystem::permissions(dir.file("kestrova.ini"), std::filesystem::perms::owner_all);
    }
}

} // namespace
