// The portfolio and ticker commands of the main dialog, on the fixture
// folder: what the boxes hold, the files byte for byte, the messages.

#include "tests/app/appfixture.h"

#include "database/dbfiles.h"
#include "database/historicaldatabase.h"
#include "platform/ui/combobox.h"
#include "resources/commandids.h"

#include <filesystem>
#include <functional>
#include <iterator>

namespace {

using kestrova::test::chooseMenuItem;
using kestrova::test::click;
using kestrova::test::readBytes;

// Each test starts the main dialog on the standard folder plus second.txt, with a registry whose
// first line names the current portfolio ("main") and whose other lines register name, file and
// database. The helpers read the combo boxes back by control id, in the boxes' own order.
class PortfolioTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        writeFile("second.txt", {"CCC"});
        writeFile("portfolios.ini", {"main", "main,main.txt,quotes.nxt", "second,second.txt,quotes.nxt"});
        start();
    }
    TComboBox& box(int id) { return *dynamic_cast<TComboBox*>(dialog->ChildWithId(id)); }
    std::vector<std::string> items(int id)
    {
        std::vector<std::string> result;
        for (int i = 0; i < box(id).GetCount(); ++i)
            result.push_back(box(id).GetString(i));
        return result;
    }
    void typePortfolioName(const std::string& name) { typeInto(mainctl::portfolio, name); }
    // Only meaningful after the action under test has shown a message box, since it reads the last
    // one recorded.
    std::string lastMessage() const { return harness.messageBoxes().back().text; }
};

// The typed "ccc" goes in as "CCC", and the second click finds it already listed and adds nothing,
// so the box ends with three symbols, not four.
TEST_F(PortfolioTest, TickerPlusAddsTheTypedSymbolInCapitalsOnce)
{
    typeInto(mainctl::ticker, "ccc");
    ASSERT_TRUE(click(*dialog, mainctl::addTicker));
    ASSERT_TRUE(click(*dialog, mainctl::addTicker));
    EXPECT_EQ(items(mainctl::ticker), (std::vector<std::string>{"AAA", "BBB", "CCC"}));
    // Nothing reaches the file until Save, which sorts and drops duplicates.
    EXPECT_EQ(readBytes(dir.file("main.txt")), "AAA\r\nBBB\r\n");
    // The file on disk only gains CCC here. Before Save it still held the two symbols the fixture
    // wrote.
    ASSERT_TRUE(click(*dialog, mainctl::savePortfolio));
    EXPECT_EQ(readBytes(dir.file("main.txt")), "AAA\r\nBBB\r\nCCC\r\n");
    EXPECT_EQ(dialog->portfolioSymbols(), (std::vector<std::string>{"AAA", "BBB", "CCC"}));
}

TEST_F(PortfolioTest, TickerPlusWithoutASymbolSaysSo)
{
    typeInto(mainctl::ticker, "");
    // The answer is queued before the click, so the error box the click raises is dismissed with
    // OK and recorded for the checks below.
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(click(*dialog, mainctl::addTicker));
    EXPECT_EQ(lastMessage(), "You must enter a stock symbol.");
    EXPECT_EQ(harness.messageBoxes().back().caption, "PLOT ERROR");
}

TEST_F(PortfolioTest, TickerMinusRemovesTheSelectionOrAllWithShift)
{
    // Item 0 is AAA, so removing the selection leaves BBB alone. The second click finds nothing
    // selected and changes nothing.
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::ticker, 0));
    ASSERT_TRUE(click(*dialog, mainctl::removeTicker));
    EXPECT_EQ(items(mainctl::ticker), (std::vector<std::string>{"BBB"}));
    ASSERT_TRUE(click(*dialog, mainctl::removeTicker)); // no selection: nothing
    EXPECT_EQ(items(mainctl::ticker), (std::vector<std::string>{"BBB"}));
    // Shift is held only around the click, so Minus empties the whole box. The key is released
    // before the check so later input is not shifted.
    harness.pressKey(VK_SHIFT);
    ASSERT_TRUE(click(*dialog, mainctl::removeTicker));
    harness.releaseKey(VK_SHIFT);
    EXPECT_TRUE(items(mainctl::ticker).empty());
}

// Create Portfolio writes the ticker box to the chosen file, makes the new name current and
// registers it with quotes.nxt, the database the fixture opened. The portfolio box lists the three
// names in byte order.
TEST_F(PortfolioTest, CreatePortfolioWritesTheTickersAndRegistersWithTheOpenDatabase)
{
    typePortfolioName("fresh");
    harness.answerFileDialog(dir.file("fresh.txt"));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::createPortfolio));
    EXPECT_EQ(readBytes(dir.file("fresh.txt")), "AAA\r\nBBB\r\n");
    EXPECT_EQ(dialog->currentPortfolioName(), "fresh");
    EXPECT_EQ(items(mainctl::portfolio), (std::vector<std::string>{"fresh", "main", "second"}));
    EXPECT_EQ(dialog->portfolioList().find("fresh").database, "quotes.nxt");
    // The registry reaches the disk when the program closes.
    ASSERT_TRUE(dialog->CanClose());
    // The expected registry starts with the new current name, then one line per registration
    // sorted by name. Only the new registration carries the full path the file dialog returned.
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")),
              "fresh\r\nfresh," + dir.file("fresh.txt") +
                  ",quotes.nxt\r\nmain,main.txt,quotes.nxt\r\nsecond,second.txt,quotes.nxt\r\n");
}

// Answering No to the replace question leaves kept.txt with its one symbol, and no registration is
// made for "kept".
TEST_F(PortfolioTest, CreatePortfolioAsksBeforeReplacingAFile)
{
    writeFile("kept.txt", {"ZZZ"});
    typePortfolioName("kept");
    harness.answerFileDialog(dir.file("kept.txt"));
    harness.answerMessageBox(IDNO);
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::createPortfolio));
    EXPECT_EQ(lastMessage(), dir.file("kept.txt") + " exists. Replace it?");
    EXPECT_EQ(readBytes(dir.file("kept.txt")), "ZZZ\r\n");
    EXPECT_FALSE(dialog->portfolioList().contains("kept"));
}

// What a load keeps beside the symbols (the byte-order mark, a line with a
// blank, an unended last line) is the loaded file's alone: a file Create
// Portfolio makes, or replaces, holds the ticker box and nothing more, and so
// does every later Save of it.
TEST_F(PortfolioTest, AFileCreatePortfolioMakesIsSavedWithNothingOfTheFileLoadedBefore)
{
    // The loaded text gives the box only AAA and DDD. The line with blanks and the unended last
    // line are kept as the loaded file's own extras.
    const std::string loaded = "\xEF\xBB\xBF" "AAA\r\nmy note here\r\nDDD";
    const struct Case {
        const char* name;
        const char* file; // what Create Portfolio is given
        bool replaces;    // it is the loaded file, and the user lets it be replaced
    } cases[] = {
        {"a new file", "new.txt", false},
        {"the loaded file, replaced", "main.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kestrova::test::writeBytes(dir.file("main.txt"), loaded);
        writeFile("portfolios.ini", {"main", "main,main.txt,quotes.nxt"});
        // A restart reloads both rewritten files, so each case begins from the same loaded state.
        restart();
        ASSERT_EQ(items(mainctl::ticker), (std::vector<std::string>{"AAA", "DDD"}));
        typePortfolioName("fresh");
        harness.answerFileDialog(dir.file(c.file));
        // Only the replacing case raises the replace question, so only it queues the Yes answer.
        if (c.replaces)
            harness.answerMessageBox(IDYES);
        ASSERT_TRUE(chooseMenuItem(*frame, cmd::createPortfolio));
        EXPECT_EQ(readBytes(dir.file(c.file)), "AAA\r\nDDD\r\n");
        ASSERT_TRUE(click(*dialog, mainctl::savePortfolio));
        EXPECT_EQ(readBytes(dir.file(c.file)), "AAA\r\nDDD\r\n");
        // And after a symbol is added, the new file's Save still keeps nothing of the old one.
        typeInto(mainctl::ticker, "ccc");
        ASSERT_TRUE(click(*dialog, mainctl::addTicker));
        ASSERT_TRUE(click(*dialog, mainctl::savePortfolio));
        EXPECT_EQ(readBytes(dir.file(c.file)), "AAA\r\nDDD\r\nCCC\r\n"); // the box's order
        // When Create Portfolio wrote a new file, the loaded main.txt must still hold every byte
        // it was written with.
        if (!c.replaces)
            EXPECT_EQ(readBytes(dir.file("main.txt")), loaded);
        // This clears the first case's file before the second case. In the replacing case new.txt
        // never exists and the remove does nothing.
        std::filesystem::remove(dir.file("new.txt"));
    }
}

// Each row holds the typed name, the file to hand the file dialog (null where the refusal comes
// before any file is chosen) and the message expected.
struct RefusedRegistration {
    const char* name;
    const char* file;
    const char* message;
};

TEST_F(PortfolioTest, NamesAndPathsThatCannotBeRegisteredAreRefusedBeforeAnythingIsWritten)
{
    const std::string registry = readBytes(dir.file("portfolios.ini"));
    for (const RefusedRegistration& row : {
             RefusedRegistration{"", nullptr, "Please type a name for the portfolio."},
             RefusedRegistration{"a,b", nullptr, "A portfolio name cannot hold a comma."},
             RefusedRegistration{" lead", nullptr, "A portfolio name cannot begin with a blank."},
             RefusedRegistration{"ok", "x,y.txt", "A portfolio file's path cannot hold a comma."},
         }) {
        typePortfolioName(row.name);
        // Only the comma-in-path row reaches the file dialog. The three name checks refuse before
        // a file is asked for.
        if (row.file)
            harness.answerFileDialog(dir.file(row.file));
        harness.answerMessageBox(IDOK);
        ASSERT_TRUE(chooseMenuItem(*frame, cmd::createPortfolio));
        EXPECT_EQ(lastMessage(), row.message) << row.name;
        // The comma path is refused before it is written, so x,y.txt never appears in any row.
        EXPECT_FALSE(std::filesystem::exists(dir.file("x,y.txt")));
    }
    // All four refusals together leave the registry bytes and the portfolio box as the fixture
    // made them.
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")), registry);
    EXPECT_EQ(items(mainctl::portfolio), (std::vector<std::string>{"main", "second"}));
}

TEST_F(PortfolioTest, AnOpenDatabaseWhosePathHoldsACommaIsRefusedByCreateAndPlusAlike)
{
    std::filesystem::create_directory(dir.file("a,b"));
    // The database is these three files together, so all three are copied into the folder whose
    // name holds a comma and the open succeeds there.
    for (const char* extension : {".nxt", ".idx", ".fdx"})
        std::filesystem::copy_file(dir.file(std::string("quotes") + extension),
                                   dir.file(std::string("a,b/quotes") + extension));
    harness.answerFileDialog(dir.file("a,b/quotes.nxt"));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::openDatabase));
    ASSERT_EQ(dialog->openedDatabase()->fileName(), dir.file("a,b/quotes.nxt"));
    const std::string registry = readBytes(dir.file("portfolios.ini"));
    typePortfolioName("fresh");
    // Each command raises its own error box, so an OK answer is queued before each one.
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::createPortfolio));
    EXPECT_EQ(lastMessage(), "The open database's path cannot hold a comma.");
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(click(*dialog, mainctl::addPortfolio));
    EXPECT_EQ(lastMessage(), "The open database's path cannot hold a comma.");
    EXPECT_FALSE(std::filesystem::exists(dir.file("fresh.txt")));
    // Closing is where Create Portfolio's registrations reach the disk, so the registry is
    // compared after CanClose to show nothing was registered.
    ASSERT_TRUE(dialog->CanClose());
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")), registry);
    EXPECT_EQ(items(mainctl::portfolio), (std::vector<std::string>{"main", "second"}));
}

TEST_F(PortfolioTest, PortfolioPlusRegistersAnExistingFileAndWritesTheRegistry)
{
    // The box shows "DDD" before "aaa" because symbols are read in byte order: 'D' is 0x44 and 'a'
    // is 0x61. Nothing is capitalised on reading.
    writeFile("old.txt", {"DDD", "aaa"});
    typePortfolioName("old");
    harness.answerFileDialog(dir.file("old.txt"));
    ASSERT_TRUE(click(*dialog, mainctl::addPortfolio));
    EXPECT_EQ(items(mainctl::ticker), (std::vector<std::string>{"DDD", "aaa"}));
    // Unlike Create Portfolio, "+" writes the registry at once, with "old" as the current name and
    // its full path.
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")),
              "old\r\nmain,main.txt,quotes.nxt\r\nold," + dir.file("old.txt") +
                  ",quotes.nxt\r\nsecond,second.txt,quotes.nxt\r\n");
}

// A file dialog is titled for what it does: Create Portfolio's names the
// command; the portfolio "+" picks a file that is there, to open.
TEST_F(PortfolioTest, EachPortfolioFileDialogIsTitledForWhatItDoes)
{
    struct Case {
        const char* what;
        std::function<bool()> act;
        const char* title;
    };
    const Case cases[] = {
        {"Create Portfolio", [&] { return chooseMenuItem(*frame, cmd::createPortfolio); }, "Create Portfolio"},
        {"portfolio +", [&] { return click(*dialog, mainctl::addPortfolio); }, "Open"},
    };
    for (const Case& c : cases) {
        typePortfolioName("titled");
        // Cancelling stops each command at its file dialog, so only the dialog's title is recorded
        // and nothing is written.
        harness.cancelFileDialog();
        ASSERT_TRUE(c.act()) << c.what;
        ASSERT_FALSE(harness.fileDialogTitles().empty()) << c.what;
        EXPECT_EQ(harness.fileDialogTitles().back(), c.title) << c.what;
    }
    // Exactly one file dialog is shown per case, so neither command opens a second one.
    EXPECT_EQ(harness.fileDialogTitles().size(), std::size(cases));
}

TEST_F(PortfolioTest, PortfolioMinusSelectsThePreviousOneAndWritesTheRegistry)
{
    // Index 1 is "second". Removing it makes the previous name, "main", current and loads
    // main.txt's two symbols.
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::portfolio, 1));
    ASSERT_EQ(dialog->currentPortfolioName(), "second");
    ASSERT_TRUE(click(*dialog, mainctl::removePortfolio));
    EXPECT_EQ(items(mainctl::portfolio), (std::vector<std::string>{"main"}));
    EXPECT_EQ(dialog->currentPortfolioName(), "main");
    EXPECT_EQ(dialog->portfolioSymbols(), (std::vector<std::string>{"AAA", "BBB"}));
    // The registry is rewritten at once, with an empty first line and the one remaining
    // registration. second.txt itself stays on disk.
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")), "\r\nmain,main.txt,quotes.nxt\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir.file("second.txt")));
}

// The registry kept in a synced folder and linked into the program's: the
// link stays, and the file in the synced folder is the one rewritten.
TEST_F(PortfolioTest, ARegistryThatIsALinkStaysOneAndItsFileIsWritten)
{
    namespace fs = std::filesystem;
    fs::create_directory(dir.file("synced folder"));
    fs::rename(dir.file("portfolios.ini"), dir.file("synced folder/portfolios.ini"));
    // The link holds a relative target, so the check below compares the link's text, not a
    // resolved path.
    fs::create_symlink("synced folder/portfolios.ini", dir.file("portfolios.ini"));
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::portfolio, 1));
    ASSERT_TRUE(click(*dialog, mainctl::removePortfolio));
    EXPECT_TRUE(fs::is_symlink(dir.file("portfolios.ini")));
    EXPECT_EQ(fs::read_symlink(dir.file("portfolios.ini")).string(), "synced folder/portfolios.ini");
    EXPECT_EQ(readBytes(dir.file("synced folder/portfolios.ini")), "\r\nmain,main.txt,quotes.nxt\r\n");
    // The synced folder ends with only the registry in it, and no temporary file is left beside
    // the link.
    EXPECT_EQ(kestrova::test::namesIn(dir.file("synced folder")), std::vector<std::string>{"portfolios.ini"});
    EXPECT_FALSE(fs::exists(dir.file("portfolios.ini.tmp")));
}

TEST_F(PortfolioTest, RegisterAndSelectMakesAPortfolioCurrentForLaterCommands)
{
    writeFile("ranked.txt", {"BBB", "AAA"});
    // A name with a blank can be registered this way. The file's symbols come back sorted, BBB and
    // AAA becoming AAA then BBB.
    ASSERT_TRUE(dialog->registerAndSelectPortfolio("sort results", dir.file("ranked.txt")));
    EXPECT_EQ(dialog->currentPortfolioName(), "sort results");
    EXPECT_EQ(box(mainctl::portfolio).GetSelString(), "sort results");
    EXPECT_EQ(dialog->portfolioSymbols(), (std::vector<std::string>{"AAA", "BBB"}));
    // "sort results" is 12 bytes, plus CR LF makes 14, so the prefix is exactly the registry's
    // current-name line.
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")).substr(0, 14), "sort results\r\n");
}

TEST(PortfolioRegistryFile, ReadingSkipsMalformedLinesAndKeepsTheLaterOfTwo)
{
    kestrova::test::TempDir dir;
    // After the current name "cur", the three lines with one, two or four commas are skipped. "n"
    // is registered twice and the later line wins. The unended "last,no,end" still counts.
    kestrova::test::writeBytes(dir.file("p.ini"),
                               "cur\r\n,x,y,z\r\ntwo,fields\r\na,b,c,d\r\nn,f1,d1\r\nn,f2,d2\r\nlast,no,end");
    portfolioRegistry registry;
    EXPECT_EQ(registry.read(dir.file("p.ini")), "cur");
    EXPECT_EQ(registry.names(), (std::vector<std::string>{"last", "n"})); // a last line without a line end counts
    EXPECT_EQ(registry.find("n").file, "f2");
    // A registry file that is not there reads as no current name at all, unlike an empty first
    // line.
    EXPECT_EQ(registry.read(dir.file("missing.ini")), std::nullopt);

    // No current name: the registration after the empty line is no name.
    kestrova::test::writeBytes(dir.file("q.ini"), "\r\nmain,main.txt,quotes.nxt\r\n");
    portfolioRegistry second;
    EXPECT_EQ(second.read(dir.file("q.ini")), "");
    EXPECT_EQ(second.names(), (std::vector<std::string>{"main"}));
}

TEST(PortfolioFile, SymbolsInByteOrderOnceWithoutBlankLines)
{
    kestrova::test::TempDir dir;
    // "A B" and "X " hold a blank and are dropped, and the empty line is skipped. "  C" loses its
    // leading blanks, and IBM is kept once. Byte order then puts "C" and "IBM" before "msft".
    kestrova::test::writeBytes(dir.file("p.txt"), "msft\r\nIBM\r\nIBM\r\nA B\r\nX \r\n\r\n  C");
    EXPECT_EQ(portfolioRegistry::readSymbols(dir.file("p.txt")).symbols, (std::vector<std::string>{"C", "IBM", "msft"}));
}

TEST(PortfolioFiles, NoFieldOrSymbolThatWouldSplitItsLineIsWritten)
{
    kestrova::test::TempDir dir;
    // Only ABC and DEF survive, since the others are empty or hold a blank, a CR or an LF.
    ASSERT_TRUE(portfolioRegistry::writeSymbols(dir.file("p.txt"), {"ABC", "X\r\r\nY", "X\nY", "A B", "", "DEF"}));
    EXPECT_EQ(readBytes(dir.file("p.txt")), "ABC\r\nDEF\r\n");

    portfolioRegistry registry;
    // The name with an LF and the file with a CR are left out of the written registry, keeping
    // only "good".
    registry.add("ABC\nDEF", {"abc.txt", "quotes.nxt"});
    registry.add("good", {"good.txt", "quotes.nxt"});
    registry.add("file", {"bad\r.txt", "quotes.nxt"});
    // A current name that would split its line, or read back as more fields, is written as the
    // empty first line.
    for (const char* current : {"ABC\nDEF", "a,b"}) { // neither reads back as a name
        ASSERT_TRUE(registry.write(dir.file("p.ini"), current));
        EXPECT_EQ(readBytes(dir.file("p.ini")), "\r\ngood,good.txt,quotes.nxt\r\n");
    }
}

std::string repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Every line of a portfolio file that is not empty and holds no blank is a
// symbol, whatever its length, line end or bytes; Save writes each back, and
// every other line the file held.
TEST(PortfolioFile, EveryLineWithoutABlankIsReadAndWrittenBackByteForByte)
{
    // Each case gives the file's bytes, the symbols read in byte order and the text Save writes.
    // Lines with a blank come back as extras and are written again with the symbols.
    const std::string of35(35, 'A'), of36(36, 'B'), of200(200, 'C');
    // Each "\xC3\xA9" pair is two bytes, so 18 of them make the 36 bytes of the 36-byte case.
    const std::string accented = repeated("\xC3\xA9", 18); // 36 bytes
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> symbols;
        std::string saved;
    };
    // In the mixed case the saved text ends at "Z" with no line end. In the control-byte case the
    // order A, C, E, 0x7F follows the first bytes.
    const Case cases[] = {
        {"35, 36 and 200 bytes", of35 + "\r\n" + of36 + "\r\n" + of200 + "\r\n", {of35, of36, of200},
         of35 + "\r\n" + of36 + "\r\n" + of200 + "\r\n"},
        {"18 accented letters, LF", accented + "\nIBM\n", {"IBM", accented}, "IBM\r\n" + accented + "\r\n"},
        {"CR only", "MSFT\rIBM\rA B\r", {"IBM", "MSFT"}, "IBM\r\nA B\r\nMSFT\r\n"},
        {"mixed, no last line end", "X\r\nY\nZ\r\rW", {"W", "X", "Y", "Z"}, "W\r\nX\r\nY\r\nZ"},
        {"tabs and control bytes", "A\tB\r\nC\x01" "D\r\n\x7F\r\nE\x1A\r\n", {"A\tB", "C\x01" "D", "E\x1A", "\x7F"},
         "A\tB\r\nC\x01" "D\r\nE\x1A\r\n\x7F\r\n"},
        {"white space before a line", "  C\r\n\t\tD\r\n\r\n", {"C", "D"}, "C\r\nD\r\n"},
    };
    kestrova::test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kestrova::test::writeBytes(dir.file("p.txt"), c.file);
        const portfolioRegistry::fileContents read = portfolioRegistry::readSymbols(dir.file("p.txt"));
        EXPECT_EQ(read.symbols, c.symbols);
        // The extras are handed back to writeSymbols, which is how "A B" in the CR-only case
        // reappears in the saved text.
        ASSERT_TRUE(portfolioRegistry::writeSymbols(dir.file("p.txt"), read.symbols, read.extras));
        EXPECT_EQ(readBytes(dir.file("p.txt")), c.saved);
    }
}

// The same through the ticker box: shown, saved, read again.
TEST_F(PortfolioTest, TheTickerBoxShowsAndSavesLongAndControlByteSymbols)
{
    // The file uses CR line ends only. It is written after the dialog started, so the picks below
    // switch away and back to reload it.
    const std::string file = std::string(36, 'B') + "\rA\tB\r" + repeated("\xC3\xA9", 18) + "\r" + std::string(200, 'C') + "\r";
    kestrova::test::writeBytes(dir.file("main.txt"), file);
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::portfolio, 1));
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::portfolio, 0));
    // Byte order puts the tab symbol first and the two-byte accented letters last, since 0xC3 is
    // above 'C'.
    const std::vector<std::string> symbols = {"A\tB", std::string(36, 'B'), std::string(200, 'C'),
                                              repeated("\xC3\xA9", 18)};
    EXPECT_EQ(items(mainctl::ticker), symbols);
    ASSERT_TRUE(click(*dialog, mainctl::savePortfolio));
    EXPECT_EQ(readBytes(dir.file("main.txt")), "A\tB\r\n" + std::string(36, 'B') + "\r\n" + std::string(200, 'C') +
                                                   "\r\n" + repeated("\xC3\xA9", 18) + "\r\n");
    EXPECT_EQ(dialog->portfolioSymbols(), symbols);
}

// A symbol with a blank (an old settings file's ticker line) cannot stand in
// a portfolio file: Save says so and writes the others.
TEST_F(PortfolioTest, SaveSaysWhichSymbolItLeavesOut)
{
    // Adding the string to the box directly passes by the blank check of ticker "+", as a symbol
    // from an older settings file would.
    box(mainctl::ticker).AddString("A B");
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(click(*dialog, mainctl::savePortfolio));
    EXPECT_EQ(lastMessage(), "A symbol cannot be empty or hold a blank: \"A B\" was left out of main.txt.");
    EXPECT_EQ(readBytes(dir.file("main.txt")), "AAA\r\nBBB\r\n");
}

TEST_F(PortfolioTest, TickerPlusRefusesASymbolWithABlank)
{
    // The blank is refused at "+", so the box keeps only the fixture's two symbols.
    typeInto(mainctl::ticker, "ab c");
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(click(*dialog, mainctl::addTicker));
    EXPECT_EQ(lastMessage(), "A stock symbol cannot hold a blank.");
    EXPECT_EQ(items(mainctl::ticker), (std::vector<std::string>{"AAA", "BBB"}));
}

// Registrations a file holds stay through a run of the program: a tab or
// another control byte in a name, and the current name itself.
TEST_F(PortfolioTest, RegistrationsWithControlBytesStayAtClosing)
{
    // The control byte is joined as a separate string so "D" is not read into the hex escape.
    const std::string tabbed = "A\tB", controlled = std::string("C\x01") + "D";
    writeFile("portfolios.ini", {tabbed, tabbed + ",main.txt,quotes.nxt", controlled + ",second.txt,quotes.nxt",
                                 "main,main.txt,quotes.nxt"});
    // The settings file names the tab name as default portfolio, so that name is current after the
    // restart.
    writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = " + tabbed, "INDEXING = NEVER"});
    const std::string registry = readBytes(dir.file("portfolios.ini"));
    restart();
    EXPECT_EQ(dialog->currentPortfolioName(), tabbed);
    EXPECT_EQ(items(mainctl::portfolio), (std::vector<std::string>{tabbed, controlled, "main"}));
    ASSERT_TRUE(dialog->CanClose());
    // Closing rewrites nothing that differs: both control-byte registrations and the current name
    // come back byte for byte.
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")), registry);
}

// "+" on a listed name registers that very name, however long: a combining
// accent past the box's limit stays with its letter.
TEST_F(PortfolioTest, PortfolioPlusOnAListedLongNameKeepsItWhole)
{
    // 38 'n's, an 'e' and a two-byte combining accent make 41 bytes, and the test expects the
    // accent to stay attached to its letter.
    const std::string name = std::string(38, 'n') + "e\xCC\x81"; // 41 bytes
    writeFile("portfolios.ini", {"main", "main,main.txt,quotes.nxt", name + ",second.txt,quotes.nxt"});
    restart();
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::portfolio, 1));
    ASSERT_EQ(box(mainctl::portfolio).GetText(), name);
    harness.answerFileDialog(dir.file("second.txt"));
    ASSERT_TRUE(click(*dialog, mainctl::addPortfolio));
    EXPECT_EQ(items(mainctl::portfolio), (std::vector<std::string>{"main", name}));
    EXPECT_EQ(dialog->currentPortfolioName(), name);
    // The long name becomes the current name and replaces the listed registration, now with
    // second.txt's full path. "main" stays unchanged before it.
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")),
              name + "\r\nmain,main.txt,quotes.nxt\r\n" + name + "," + dir.file("second.txt") + ",quotes.nxt\r\n");
}

} // namespace
