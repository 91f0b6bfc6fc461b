// The main dialog's File, Indicators and Help commands, the edit commands and
// the ways the program closes, on the fixture folder.

#include "tests/app/appfixture.h"

#include "database/createdatabase.h"
#include "database/dbio.h"
#include "database/historicaldatabase.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/menu.h"
#include "platform/ui/static.h"
#include "resources/commandids.h"
#include "tests/support/boundedwait.h"
#include "tests/support/overridecursor.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using kestrova::test::chooseMenuItem;
using kestrova::test::click;
using kestrova::test::controlWidget;
using kestrova::test::overrideShape;
using kestrova::test::readBytes;

class CommandTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        start();
    }
    // A copy of the fixture database under another name.
    void copyDatabase(const std::string& stem)
    {
        for (const char* extension : {".nxt", ".idx", ".fdx"})
            std::filesystem::copy_file(dir.file(std::string("quotes") + extension), dir.file(stem + extension));
    }
    // Only meaningful after at least one message box was recorded, since it reads the last entry.
    std::string lastMessage() const { return harness.messageBoxes().back().text; }
    std::string caption() const { return frame->GetWindowText(); }
    // Empty when no database is open, so a test can compare names without dereferencing a null
    // pointer. The tests expect the database opened at start to report "quotes.nxt" bare, and one
    // opened through the file dialog to report the full path.
    std::string databaseName() const { return dialog->openedDatabase() ? dialog->openedDatabase()->fileName() : ""; }
    // Sends the command id straight to the dialog, as the menu would, without touching the menu
    // itself, and returns dispatchCommand's result.
    bool command(int id) { return dialog->dispatchCommand(TNotification{id, 0, nullptr}); }
    TComboBox& indicatorBox() { return *dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::indicator)); }
};

// Besides switching the database, the open writes a ".sym" list beside the new file and leaves the
// portfolio "main" bound to the database it was registered with.
TEST_F(CommandTest, OpenSwitchesToTheChosenDatabase)
{
    copyDatabase("other");
    harness.answerFileDialog(dir.file("other.nxt"));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::openDatabase));
    EXPECT_EQ(databaseName(), dir.file("other.nxt"));
    EXPECT_EQ(caption(), "Kestrova - using " + dir.file("other.nxt"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("other.sym")));
    EXPECT_EQ(dialog->portfolioList().find("main").database, "quotes.nxt");
}

TEST_F(CommandTest, OpenOfTheOpenDatabaseReadsItsFilesAnew)
{
    // A separate HistoricalDataBase stands for another running copy of the program. It is a
    // temporary, so it is destroyed before Open reads the files. The pointer comparison then shows
    // Open built a new object rather than reusing the cached one.
    const std::shared_ptr<HistoricalDataBase> before = dialog->openedDatabase();
    // Another copy of the program adds a symbol to the same database.
    writeFile("more.txt", {"20240603,CCC,1,2,0.5,1.5,100"});
    ASSERT_TRUE(HistoricalDataBase(dir.file("quotes.nxt")).updateFromText(dir.file("more.txt"), nullptr));
    harness.answerFileDialog(dir.file("quotes.nxt"));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::openDatabase));
    EXPECT_NE(dialog->openedDatabase(), before);
    EXPECT_EQ(dialog->openedDatabase()->symbols().count("CCC"), 1u);
}

TEST_F(CommandTest, DatabaseCommandsHideTheMainWindowWithTheWaitCursorAndShowItWhereItWas)
{
    const QPoint place(321, 234);
    // A known position is needed so the final check can prove the program put the window back
    // where it was.
    frame->GetHandle()->move(place);
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::indexAlways)); // so Open works under a wait window too
    std::filesystem::copy_file(dir.file("quotes.txt"), dir.file("fresh.txt"));
    for (const auto& [command, file] : {std::pair{cmd::newDatabase, "fresh.txt"}, std::pair{cmd::openDatabase, "quotes.nxt"}}) {
        bool hiddenWhileBusy = false;
        // nullopt means no override cursor at all, which differs from any shape; the check after
        // the command uses it to show that the wait cursor was removed.
        std::optional<Qt::CursorShape> cursorWhileBusy;
        // Runs at the first event pump inside the command, while the wait state is on. Moving the
        // hidden window to the origin means a window found back at the original place was moved
        // there by the program, not left there.
        harness.atPump(1, [&] {
            hiddenWhileBusy = !frame->IsWindowVisible();
            cursorWhileBusy = overrideShape();
            // The window manager may move a hidden window as it likes.
            frame->GetHandle()->move(0, 0);
        });
        harness.answerFileDialog(dir.file(file));
        ASSERT_TRUE(chooseMenuItem(*frame, command));
        EXPECT_TRUE(hiddenWhileBusy) << file;
        EXPECT_EQ(cursorWhileBusy, Qt::WaitCursor) << file;
        EXPECT_TRUE(frame->IsWindowVisible()) << file;
        EXPECT_EQ(frame->GetHandle()->frameGeometry().topLeft(), place) << file;
        EXPECT_EQ(overrideShape(), std::nullopt) << file;
    }
}

TEST_F(CommandTest, OpenReadsTheFullIndexAsTheIndexingModeSays)
{
    copyDatabase("other");
    // One row per indexing mode. An answer of 0 means no "Read Index?" box is expected; otherwise
    // that answer is queued and exactly one more box must appear.
    struct Row {
        int mode;
        int answer; // to "Read Index? (Faster Updates)"; 0: not asked
        bool indexed;
    };
    for (const Row& row : {Row{cmd::indexNever, 0, false}, Row{cmd::indexAlways, 0, true},
                           Row{cmd::indexAsk, IDNO, false}, Row{cmd::indexAsk, IDYES, true}}) {
        ASSERT_TRUE(chooseMenuItem(*frame, row.mode));
        const std::size_t boxes = harness.messageBoxes().size();
        if (row.answer)
            harness.answerMessageBox(row.answer);
        // Opening the other database each time, so every row opens one.
        harness.answerFileDialog(dir.file(databaseName() == dir.file("other.nxt") ? "quotes.nxt" : "other.nxt"));
        ASSERT_TRUE(chooseMenuItem(*frame, cmd::openDatabase));
        EXPECT_EQ(harness.messageBoxes().size(), boxes + (row.answer ? 1 : 0)) << row.mode;
        EXPECT_EQ(dialog->openedDatabase()->hasFullIndex(), row.indexed) << row.mode << " " << row.answer;
    }
}

// A ".sym" chosen in Open is handed to the desktop's editor instead of being opened as a database,
// so the open database stays as it was.
TEST_F(CommandTest, OpenHandsASymbolListToTheDesktopEditor)
{
    harness.answerFileDialog(dir.file("quotes.sym"));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::openDatabase));
    EXPECT_EQ(harness.documentsOpened(), (std::vector<std::string>{dir.file("quotes.sym")}));
    EXPECT_EQ(databaseName(), "quotes.nxt");
}

TEST_F(CommandTest, OpenOfASymbolListWithoutAnEditorSaysSoAndNamesTheFile)
{
    harness.setDesktopWithoutApplications();
    harness.answerFileDialog(dir.file("quotes.sym"));
    // The answer is queued before the command because the box is modal and shows while the menu
    // command runs.
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::openDatabase));
    EXPECT_EQ(lastMessage(), "No text editor could be started for " + dir.file("quotes.sym") + ".");
    EXPECT_EQ(databaseName(), "quotes.nxt");
}

// One refused file per row. When startsWithPath is set, the expected text is put under the test
// folder; for example, "noindex.idx does not exist." becomes the full path of noindex.idx followed
// by the rest of the sentence.
struct RefusedOpen {
    const char* file;    // answered in the file dialog
    const char* message; // the "Filename Error" shown
    bool startsWithPath; // the message names the file with its folder
};

TEST_F(CommandTest, OpenRefusesWhatIsNoDatabaseAndKeepsTheOpenOne)
{
    // The files exist but carry an upper-case extension, so the refusal shows the extension check
    // is case-sensitive.
    copyDatabase("UPPER");
    std::filesystem::rename(dir.file("UPPER.nxt"), dir.file("UPPER.NXT"));
    // A records file with no ".idx" beside it, so only the index check can refuse it.
    std::filesystem::copy_file(dir.file("quotes.nxt"), dir.file("noindex.nxt"));
    const std::string before = caption();
    for (const RefusedOpen& row : {
             RefusedOpen{"UPPER.NXT", "Database file must have .NXT extension.", false},
             RefusedOpen{"noindex.nxt", "noindex.idx does not exist.", true},
             // ".sym" counts only as the name's extension.
             RefusedOpen{"list.sym.nxt", "list.sym.nxt does not exist.", true},
         }) {
        harness.answerFileDialog(dir.file(row.file));
        harness.answerMessageBox(IDOK);
        ASSERT_TRUE(chooseMenuItem(*frame, cmd::openDatabase));
        EXPECT_EQ(lastMessage(), row.startsWithPath ? dir.file(row.message) : row.message) << row.file;
        EXPECT_EQ(harness.messageBoxes().back().caption, "Filename Error");
    }
    EXPECT_TRUE(harness.documentsOpened().empty());
    EXPECT_EQ(databaseName(), "quotes.nxt");
    EXPECT_EQ(caption(), before);
}

// Both text files are copies of quotes.txt. A clean creation from one counts the steps, and that
// count is then used to place the fault in the creation from the other.
TEST_F(CommandTest, OpenFinishesAFirstCreationInterruptedAfterItsFilesWereComplete)
{
    std::filesystem::copy_file(dir.file("quotes.txt"), dir.file("my new.txt"));
    std::filesystem::copy_file(dir.file("quotes.txt"), dir.file("counted.txt"));
    dbio::setFaultPlan(std::nullopt);
    ASSERT_TRUE(createDatabase(dir.file("counted.txt"), nullptr));
    // The last steps: three renames, the folder's sync, the journal's removal, the folder's sync.
    const long firstRename = dbio::stepsTaken() - 5;
    // The child dies at the planned step, so the parent test process keeps running and can inspect
    // what the interrupted creation left on disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If creation returns instead of ending at the fault, the child exits with status 1. The
        // parent accepts only status 0, so it passes only when the process ended at the planned
        // step.
        dbio::setFaultPlan(dbio::FaultPlan{firstRename, dbio::Fault::EndProcess});
        createDatabase(dir.file("my new.txt"), nullptr);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_TRUE(kestrova::test::endsWithin(child, status));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // No records file but a journal left behind: the creation was cut off before its renames.
    ASSERT_FALSE(std::filesystem::exists(dir.file("my new.nxt")));
    ASSERT_TRUE(std::filesystem::exists(dir.file("my new.jnl")));

    harness.answerFileDialog(dir.file("my new.nxt"));
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::openDatabase));
    EXPECT_EQ(harness.messageBoxes().back().text, "The creation of the database " + dir.file("my new.nxt") +
                                                      " was interrupted after its files were complete; they have "
                                                      "been put in place.");
    EXPECT_EQ(databaseName(), dir.file("my new.nxt"));
    // The finished files match the fixture database byte for byte, since both were created from
    // the same text.
    EXPECT_EQ(readBytes(dir.file("my new.nxt")), readBytes(dir.file("quotes.nxt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("my new.nxt.new")));
}

TEST_F(CommandTest, NewCreatesTheDatabaseBesideTheTextFileAndOpensIt)
{
    std::filesystem::copy_file(dir.file("quotes.txt"), dir.file("fresh.txt"));
    harness.answerFileDialog(dir.file("fresh.txt"));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::newDatabase));
    EXPECT_EQ(databaseName(), dir.file("fresh.nxt"));
    // The file is created in the text file's folder and opened. Its bytes equal the fixture
    // database's because the source text is the same.
    EXPECT_EQ(caption(), "Kestrova -- using " + dir.file("fresh.nxt"));
    EXPECT_EQ(readBytes(dir.file("fresh.nxt")), readBytes(dir.file("quotes.nxt")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("fresh.sym")));
}

// After "Incorrect text file format." the database that was open before is reopened, so the name
// and the caption are both unchanged.
TEST_F(CommandTest, NewFromABadTextFileReopensThePreviousDatabase)
{
    writeFile("bad.txt", {"not a quote line"});
    const std::string before = caption();
    harness.answerFileDialog(dir.file("bad.txt"));
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::newDatabase));
    EXPECT_EQ(lastMessage(), "Incorrect text file format.");
    EXPECT_EQ(databaseName(), "quotes.nxt");
    EXPECT_EQ(caption(), before);
}

TEST_F(CommandTest, NewAndUpdateRefuseTheOpenDatabasesOwnFiles)
{
    // Both commands are tried against both the records file and the index file. The records file's
    // bytes must be the same after all four refusals.
    const std::string records = readBytes(dir.file("quotes.nxt"));
    for (int id : {cmd::newDatabase, cmd::updateFromFile}) {
        for (const char* own : {"quotes.nxt", "quotes.idx"}) {
            harness.answerFileDialog(dir.file(own));
            harness.answerMessageBox(IDOK);
            ASSERT_TRUE(chooseMenuItem(*frame, id));
            EXPECT_EQ(lastMessage(), dir.file(own) + " is a file of the open database.");
        }
    }
    EXPECT_EQ(readBytes(dir.file("quotes.nxt")), records);
    EXPECT_EQ(databaseName(), "quotes.nxt");
}

TEST_F(CommandTest, UpdateFromFileAddsTheQuotesToTheOpenDatabase)
{
    writeFile("more.txt", {"20250102,AAA,40.00,41.00,39.00,40.50,5000"});
    const auto before = std::filesystem::file_size(dir.file("quotes.nxt"));
    harness.answerFileDialog(dir.file("more.txt"));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::updateFromFile));
    // The single quote line for a date after AAA's history is expected to grow the records file by
    // exactly 56 bytes.
    EXPECT_EQ(std::filesystem::file_size(dir.file("quotes.nxt")), before + 56);
    EXPECT_EQ(databaseName(), "quotes.nxt");
}

// Each mode item must leave exactly one of the three checked and update the in-memory map. The
// settings file on disk must keep its bytes, since it is written only at close (see the shutdown
// tests).
TEST_F(CommandTest, IndexingItemsCheckOneModeAndOnlyChangeTheSettingsMap)
{
    const std::string settingsFile = readBytes(dir.file("kestrova.ini"));
    const std::pair<int, const char*> modes[] = {
        {cmd::indexAlways, "ALWAYS"}, {cmd::indexAsk, "ASK"}, {cmd::indexNever, "NEVER"}};
    TMenu menu(frame->GetMenu());
    for (const auto& [id, value] : modes) {
        ASSERT_TRUE(chooseMenuItem(*frame, id));
        EXPECT_EQ(dialog->settingsMap().at("INDEXING"), value);
        for (const auto& [other, unused] : modes)
            EXPECT_EQ(menu.GetMenuState(other, MF_BYCOMMAND) & MF_CHECKED, other == id ? MF_CHECKED : 0u);
    }
    EXPECT_EQ(readBytes(dir.file("kestrova.ini")), settingsFile);
}

TEST_F(CommandTest, CommandsThatComputeWaitWhileAPlotRuns)
{
    harness.answerMessageBox(IDOK);
    bool refused = false;
    // The third pump happens while plot() is still computing. chooseMenuItem reports that the item
    // was chosen even though the command refused, and the queued OK answers the "must wait" box.
    harness.atPump(3, [&] { refused = chooseMenuItem(*frame, cmd::openDatabase); });
    ASSERT_NE(plot(), nullptr);
    EXPECT_TRUE(refused);
    EXPECT_EQ(lastMessage(), "Open must wait: Plot is still running.");
    EXPECT_TRUE(harness.fileDialogDirectories().empty()); // no file dialog was shown
}

TEST_F(CommandTest, APortfolioChangeWaitsWhileAPlotRunsAndTheBoxKeepsTheCurrentOne)
{
    writeFile("second.txt", {"CCC"});
    // The box lists "main" before "second", so index 0 picks main and index 1 would pick the new
    // portfolio.
    ASSERT_TRUE(dialog->registerAndSelectPortfolio("second", "second.txt"));
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::portfolio, 0));
    ASSERT_EQ(dialog->currentPortfolioName(), "main");
    harness.answerMessageBox(IDOK);
    harness.atPump(3, [&] { kestrova::test::pickItem(*dialog, mainctl::portfolio, 1); });
    ASSERT_NE(plot(), nullptr);
    EXPECT_EQ(lastMessage(), "Portfolio change must wait: Plot is still running.");
    EXPECT_EQ(dialog->currentPortfolioName(), "main");
    EXPECT_EQ(dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::portfolio))->GetSelString(), "main");
}

// Uses the plain fixture, so nothing of the standard folder exists. Two "does not exist" messages
// are each shown three times, which gives the six queued answers.
TEST_F(MainDialogTest, WithoutTheSampleNoDatabaseIsOpenAndTheCaptionNamesNone)
{
    makeDatabase();
    writeFile("portfolios.ini", {"gone", "gone,gone.txt,missing.nxt"});
    writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = gone", "INDEXING = NEVER"});
    // "missing.nxt does not exist." and "sample.nxt does not exist.", by the
    // registry's reading and again by the portfolio selection and its re-reading.
    for (int i = 0; i < 6; ++i)
        harness.answerMessageBox(IDOK);
    start();
    EXPECT_EQ(harness.messageBoxes().size(), 6u);
    EXPECT_EQ(dialog->openedDatabase(), nullptr);
    EXPECT_EQ(frame->GetWindowText().find("sample.nxt"), std::string::npos);
}

TEST_F(CommandTest, SetValuesAndRestoreDefaultActOnTheSelectedIndicator)
{
    chooseIndicator("MACD");
    plotType* macd = dialog->indicators().find("MACD");
    // With no saved parameters, MACD starts from its defaults.
    const std::array<int, 3> defaults = macd->getParameters(); // the settings give it none
    typeInto(mainctl::param1, "30");
    typeInto(mainctl::param2, "");
    ASSERT_TRUE(click(*dialog, mainctl::setValues));
    // An emptied box is stored as -1, and the untouched third box keeps its default.
    EXPECT_EQ(macd->getParameters(), (std::array<int, 3>{30, -1, defaults[2]}));
    ASSERT_TRUE(click(*dialog, mainctl::restoreDefault));
    EXPECT_EQ(macd->getParameters(), defaults);
    // Restore Default also rewrites the parameter box text, not only the indicator's stored
    // parameters.
    EXPECT_EQ(dynamic_cast<TEdit*>(dialog->ChildWithId(mainctl::param1))->GetText(), std::to_string(defaults[0]));
}

TEST_F(CommandTest, IndicatorsMenuAddsAndRemovesBoxEntries)
{
    // The menu command that toggles the Volume indicator.
    constexpr int volumeItem = 18878;
    TMenu menu(frame->GetMenu());
    ASSERT_LT(indicatorBox().FindExactString("Volume", -1), 0);
    ASSERT_TRUE(chooseMenuItem(*frame, volumeItem));
    EXPECT_GE(indicatorBox().FindExactString("Volume", -1), 0);
    EXPECT_EQ(menu.GetMenuState(volumeItem, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    ASSERT_TRUE(chooseMenuItem(*frame, volumeItem));
    EXPECT_LT(indicatorBox().FindExactString("Volume", -1), 0);
    EXPECT_EQ(menu.GetMenuState(volumeItem, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // Closing keeps the box's list.
    ASSERT_TRUE(chooseMenuItem(*frame, volumeItem));
    ASSERT_TRUE(dialog->CanClose());
    EXPECT_NE(readBytes(dir.file("standard.ini")).find("None\r\nRelative Strength Index\r\nVolume\r\n"),
              std::string::npos);
}

TEST_F(CommandTest, AboutShowsTheProductInDialogSix)
{
    std::string text;
    // Dialog resource 6 is scripted: it reads the text of control 103 and closes with OK. rfind at
    // position 0 then tests that the text starts with the product name.
    harness.scriptDialog(6, [&](TWindow& about) {
        if (auto* label = qobject_cast<QLabel*>(controlWidget(about, 103)))
            text = label->text().toStdString();
        return IDOK;
    });
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::about));
    EXPECT_EQ(text.rfind("Kestrova", 0), 0u) << text;
}

TEST_F(CommandTest, HelpOpensOnceAndClosesWithTheDialog)
{
    // The help file is read from the test folder. Without it, Contents opens nothing, as a later
    // test shows.
    writeFile("kestrova.html", {"<html><body><h1>Kestrova Help</h1></body></html>"});
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::helpContents));
    ASSERT_TRUE(dialog->helpIsOpen());
    QTextBrowser* first = dialog->helpWindow();
    EXPECT_NE(first->toPlainText().toStdString().find("Kestrova Help"), std::string::npos);
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::helpContents));
    // A second Contents reuses the same help window instead of opening another.
    EXPECT_EQ(dialog->helpWindow(), first);
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::exit));
    EXPECT_FALSE(first->isVisible());
}

TEST_F(CommandTest, EscapeClosesHelpAndContentsOpensItAgain)
{
    writeFile("kestrova.html", {"<html><body><h1>Kestrova Help</h1></body></html>"});
    frame->GetHandle()->show();
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::helpContents));
    // The QPointer becomes null if the help window is deleted. The final equality therefore shows
    // that Escape hid the window and did not destroy it.
    const QPointer<QTextBrowser> help = dialog->helpWindow(); // null once deleted
    ASSERT_TRUE(help->isVisible());
    // The key goes to the help window itself; Escape in the main dialog would close the program.
    QTest::keyClick(help, Qt::Key_Escape); // as the driver's key presses arrive
    EXPECT_FALSE(dialog->helpIsOpen());
    EXPECT_TRUE(dialog->IsWindow()) << "Escape in Help leaves the main dialog open";
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::helpContents));
    EXPECT_TRUE(dialog->helpIsOpen());
    EXPECT_EQ(dialog->helpWindow(), help.data());
}

TEST_F(CommandTest, HelpWithoutItsFileStaysClosedSilently)
{
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::helpContents));
    EXPECT_FALSE(dialog->helpIsOpen());
    EXPECT_TRUE(harness.messageBoxes().empty());
}

TEST_F(CommandTest, EditCommandsUseTheClipboardOnTheFocusedEditOnly)
{
    frame->GetHandle()->show();
    auto* edit = qobject_cast<QLineEdit*>(controlWidget(*dialog, mainctl::plotLength));
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText("untouched");
    // With the focus on a check box, Copy leaves the clipboard as it was.
    ASSERT_TRUE(click(*dialog, mainctl::grid)); // the focus on a check box: nothing happens
    EXPECT_TRUE(command(cmd::editCopy));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "untouched");

    edit->setFocus();
    edit->setText("24");
    edit->selectAll();
    EXPECT_TRUE(command(cmd::editCut));
    EXPECT_EQ(edit->text().toStdString(), "");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "24");
    EXPECT_TRUE(command(cmd::editPaste));
    EXPECT_TRUE(command(cmd::editPaste));
    QCoreApplication::processEvents(); // what the box keeps of a cut paste goes in just after
    // The box holds at most 3 characters. The two pastes of "24" would give "2424", and only "242"
    // fits.
    EXPECT_EQ(edit->text().toStdString(), "242"); // pasting meets the box's limit of 3 as typing does
    edit->selectAll();
    EXPECT_TRUE(command(cmd::editCopy));
    // Clear empties the selection without touching the clipboard, which still holds the copied
    // "242".
    EXPECT_TRUE(command(cmd::editClear));
    EXPECT_EQ(edit->text().toStdString(), "");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "242");
}

enum class CloseBy { Exit, Escape, CloseBox };

// Parameterized over the three ways of closing. It derives from the plain fixture, so each test
// writes its own folder.
class ShutdownTest : public MainDialogTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(ShutdownTest, EveryWayOfClosingSavesTheListsAndClosesHelp)
{
    writeStandardFolder();
    writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = main", "INDEXING = NEVER"}); // no "PORTFOLIO"
    writeFile("kestrova.html", {"<html><body>help</body></html>"});
    writeFile("extra.txt", {"EEE"});
    start();
    // Both list files are removed after start. Their presence after closing proves the close wrote
    // them.
    std::filesystem::remove(dir.file("standard.ini"));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::helpContents));
    QTextBrowser* help = dialog->helpWindow();
    ASSERT_TRUE(dialog->registerAndSelectPortfolio("extra", "extra.txt"));
    std::filesystem::remove(dir.file("portfolios.ini"));

    switch (GetParam()) {
    case CloseBy::Exit:
        ASSERT_TRUE(chooseMenuItem(*frame, cmd::exit));
        break;
    case CloseBy::Escape:
        kestrova::test::pressKey(*dialog, VK_ESCAPE);
        break;
    case CloseBy::CloseBox:
        kestrova::test::closeBox(*frame);
        break;
    }
    EXPECT_FALSE(dialog->IsWindow());
    EXPECT_FALSE(help->isVisible());
    // Portfolios are written sorted by name, each bound to quotes.nxt, and the selected one is
    // saved as PORTFOLIO in kestrova.ini.
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")), "extra\r\nextra,extra.txt,quotes.nxt\r\nmain,main.txt,quotes.nxt\r\n");
    EXPECT_EQ(readBytes(dir.file("standard.ini")),
              "Directional Movement\r\nMACD\r\nMoving Average\r\nNone\r\nRelative Strength Index\r\n");
    EXPECT_NE(readBytes(dir.file("kestrova.ini")).find("PORTFOLIO = extra.txt\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ExitEscapeCloseBox, ShutdownTest,
                         ::testing::Values(CloseBy::Exit, CloseBy::Escape, CloseBy::CloseBox));

TEST_F(MainDialogTest, ClosingSaysWhichListsItCouldNotSaveAndKeepsThem)
{
    writeStandardFolder();
    start();
    const std::string indicators = readBytes(dir.file("standard.ini"));
    const std::string portfolios = readBytes(dir.file("portfolios.ini"));
    for (const char* name : {"standard.ini", "portfolios.ini"})
        std::filesystem::permissions(dir.file(name), std::filesystem::perms::owner_read);
    harness.answerMessageBox(IDOK);
    harness.answerMessageBox(IDOK);
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::exit));
    EXPECT_FALSE(dialog->IsWindow());
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Cannot write standard.ini: it is read-only.");
    EXPECT_EQ(harness.messageBoxes()[1].text, "Cannot write portfolios.ini: it is read-only.");
    // The close still ends the dialog, and both files keep the bytes they had before.
    EXPECT_EQ(readBytes(dir.file("standard.ini")), indicators);
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")), portfolios);
}

} // namespace
