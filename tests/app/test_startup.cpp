// Start-up of the program: the frame and its menu, the main dialog's controls
// and indicator objects, the settings and portfolios it reads, the screen
// width it needs, and the document-type keys.

#include "tests/app/appfixture.h"

#include "app/commandline.h"
#include "database/historicaldatabase.h"
#include "platform/base/registrystore.h"
#include "platform/ui/combobox.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/menu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <map>

namespace {

using kestrova::test::controlWidget;

// Every command id of a menu and its popups, in menu order.
void collectIds(const TMenu& menu, std::vector<std::pair<std::string, int>>& out)
{
    // Recurses into each popup, so only the leaf items are collected, in menu order. The popup
    // entries themselves are not added.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (QWidget* sub = menu.GetSubMenu(i)) {
            collectIds(TMenu(sub), out);
            continue;
        }
        const UINT id = menu.GetMenuItemID(i);
        // Items with id 0 are skipped.
        if (id != 0)
            out.emplace_back(menu.GetMenuString(i, MF_BYPOSITION), static_cast<int>(id));
    }
}

TEST_F(MainDialogTest, FrameMenuHoldsEveryCommandAndIndicatorItem)
{
    writeStandardFolder();
    start();
    TMenu bar(frame->GetMenu());
    ASSERT_EQ(bar.GetMenuItemCount(), 4);
    EXPECT_EQ(bar.GetMenuString(0, MF_BYPOSITION), "&File");
    EXPECT_EQ(bar.GetMenuString(3, MF_BYPOSITION), "&Help");
    std::vector<std::pair<std::string, int>> items;
    collectIds(bar, items);
    // The counts add up to 51 items. The indicator items sit at positions 13 through 48, after the
    // first 10 + 2 + 1 items, and item 9 is the last of the first ten.
    ASSERT_EQ(items.size(), 10u + 2u + 1u + 36u + 2u);
    EXPECT_EQ(items.front(), (std::pair<std::string, int>{"&New", 24331}));
    EXPECT_EQ(items[9], (std::pair<std::string, int>{"E&xit\tAlt+F4", 24310}));
    // The indicator items are exactly the built-in indicators' display names.
    for (std::size_t i = 13; i < 49; ++i)
        EXPECT_NE(dialog->indicators().find(items[i].first), nullptr) << items[i].first;

    // Only the names "standard.ini" lists are checked; the indexing mode of the settings is.
    EXPECT_EQ(bar.GetMenuState(18896, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED); // MACD
    EXPECT_EQ(bar.GetMenuState(18878, MF_BYCOMMAND) & MF_CHECKED, 0u);         // Volume
    EXPECT_EQ(bar.GetMenuState(11855, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED); // Never Index
    EXPECT_EQ(bar.GetMenuState(11856, MF_BYCOMMAND) & MF_CHECKED, 0u);
    // The check mark on Never Index matches the mode the dialog reports.
    EXPECT_EQ(dialog->indexing(), IndexingMode::Never);
}

// Only the items that can carry a check mark (the indexing modes and the
// indicators) are drawn with a check box.
void collectCheckable(QWidget* menu, std::map<int, bool>& out)
{
    // Recurses into submenus and skips separators, keyed by each action's command.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            collectCheckable(action->menu(), out);
        else if (!action->isSeparator())
            out[platform::commandOf(*action)] = action->isCheckable();
    }
}

TEST_F(MainDialogTest, OnlyIndexingAndIndicatorItemsAreCheckable)
{
    writeStandardFolder();
    start();
    std::map<int, bool> checkable;
    collectCheckable(frame->GetMenu(), checkable);
    std::vector<std::pair<std::string, int>> items;
    collectIds(TMenu(frame->GetMenu()), items);
    // Equal sizes mean both walks saw the same number of items, so no checkable entry can hide
    // outside the id list.
    ASSERT_EQ(checkable.size(), items.size());
    for (const auto& [text, id] : items) {
        // Ids 11854 to 11856 are the indexing mode items; 11855 is Never Index, as checked in the
        // test above.
        const bool indexing = id >= 11854 && id <= 11856;
        const bool indicator = dialog->indicators().find(text) != nullptr;
        EXPECT_EQ(checkable[id], indexing || indicator) << text;
    }
}

TEST_F(MainDialogTest, MainDialogHasEveryControlAndReadsItsFiles)
{
    writeStandardFolder();
    start();
    // Each listed id must resolve to a widget in the dialog.
    for (int id : {101, 102, 104, 108, 110, 111, 112, 113, 114, 117, 118, 120, 122, 123, 124, 125, 127, 128, 129,
                   130, 131, 134, 135, 136, 139, 143, 144, 145, 147, 148, 150, 151})
        EXPECT_NE(controlWidget(*dialog, id), nullptr) << id;

    auto* indicators = dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::indicator));
    ASSERT_EQ(indicators->GetCount(), 5);
    EXPECT_EQ(indicators->GetSelString(), "None");
    auto* bands = dynamic_cast<TListBox*>(dialog->ChildWithId(mainctl::bandList));
    ASSERT_EQ(bands->GetCount(), 3);
    EXPECT_EQ(bands->GetString(0), "ATR Bands");

    // These values come from the folder written by writeStandardFolder: the default portfolio, its
    // symbols, its database and the start date.
    EXPECT_EQ(dialog->currentPortfolioName(), "main");
    EXPECT_EQ(dialog->portfolioSymbols(), (std::vector<std::string>{"AAA", "BBB"}));
    ASSERT_NE(dialog->openedDatabase(), nullptr);
    EXPECT_EQ(dialog->openedDatabase()->fileName(), "quotes.nxt");
    EXPECT_EQ(frame->GetWindowText(), "Kestrova - quotes.nxt");
    EXPECT_EQ(dynamic_cast<TEdit*>(dialog->ChildWithId(mainctl::startDate))->GetText(), "2406");
}

// The first control holds the keyboard focus when the window shows, and with
// it the mark the user sees; never the dialog, which has no mark.
TEST_F(MainDialogTest, TheFirstControlHasTheFocusOnceTheWindowShows)
{
    writeStandardFolder();
    start();
    // The window is shown and activated, and the test waits until it is active, because focus is
    // only set once it is.
    frame->ShowWindow(SW_SHOW);
    frame->GetHandle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetHandle()));
    EXPECT_EQ(QApplication::focusWidget(), controlWidget(*dialog, mainctl::portfolio));
}

// The main window keeps its size: it offers to minimize and close, never to
// maximize, which could do nothing.
TEST_F(MainDialogTest, TheMainWindowKeepsItsSizeAndOffersNoMaximize)
{
    writeStandardFolder();
    start();
    QWidget* window = frame->GetHandle();
    ASSERT_NE(window->windowHandle(), nullptr);
    const Qt::WindowFlags flags = window->windowHandle()->flags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(MainDialogTest, IndicatorRegistryHasOneObjectPerNameAndTheAliasItsOwn)
{
    writeStandardFolder();
    start();
    // The registry holds 37 objects, one more than the 36 indicator menu items. The alias has its
    // own object, separate from the one for "Relative Strength Index".
    EXPECT_EQ(dialog->indicators().indicators().size(), 37u);
    plotType* index = dialog->indicators().find("Relative Strength Index");
    plotType* alias = dialog->indicators().find("Relative Strength Indicator");
    ASSERT_NE(index, nullptr);
    ASSERT_NE(alias, nullptr);
    EXPECT_NE(index, alias);
    EXPECT_EQ(dialog->indicators().find("MACD")->getParameters(), (std::array<int, 3>{26, 12, 9}));
    for (const char* band : {"Bollinger Bands", "ATR Bands", "IRMA Bands"})
        EXPECT_NE(dialog->findBand(band), nullptr) << band;
    // Asking for a name that has no object creates nothing.
    EXPECT_EQ(dialog->findBand("Keltner Bands"), nullptr);
    EXPECT_EQ(dialog->findBand("Keltner Bands"), nullptr);
}

TEST_F(MainDialogTest, MissingSettingsFallBackToTheSamplePortfolioOrNone)
{
    // No settings, no portfolios and no sample database: the check of the
    // sample says so, and no portfolio is current.
    harness.answerMessageBox(IDOK);
    // The single queued IDOK answers the sample check. Because no other message appears, no
    // indexing question is asked in this state.
    start();
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "sample.nxt does not exist.");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Filename Error");
    EXPECT_EQ(dialog->currentPortfolioName(), "");
    EXPECT_EQ(dialog->openedDatabase(), nullptr);
    EXPECT_EQ(dialog->indexing(), IndexingMode::Ask);
}

TEST_F(MainDialogTest, AskingIndexingQuestionReadsTheFullIndexOnYes)
{
    writeStandardFolder();
    writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = main", "INDEXING = ASK"});
    // IDYES answers the indexing question, which loads the full index.
    harness.answerMessageBox(IDYES);
    start();
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Read Index? (Faster Updates)");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Indexing Option");
    EXPECT_TRUE(dialog->openedDatabase()->hasFullIndex());
}

TEST_F(MainDialogTest, ClosingWritesIndicatorListPortfoliosAndFirstSettings)
{
    writeStandardFolder();
    writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = main", "INDEXING = NEVER", "MACD = 20,10,5"});
    start();
    EXPECT_EQ(dialog->indicators().find("MACD")->getParameters(), (std::array<int, 3>{20, 10, 5}));
    // Closing writes "standard.ini" sorted by name and "portfolios.ini" as it was read.
    ASSERT_TRUE(dialog->CanClose());
    EXPECT_EQ(kestrova::test::readBytes(dir.file("standard.ini")),
              "Directional Movement\r\nMACD\r\nMoving Average\r\nNone\r\nRelative Strength Index\r\n");
    EXPECT_EQ(kestrova::test::readBytes(dir.file("portfolios.ini")), "main\r\nmain,main.txt,quotes.nxt\r\n");
    // Without "PORTFOLIO" the settings are written on closing, every key in byte order.
    const std::string settings = kestrova::test::readBytes(dir.file("kestrova.ini"));
    EXPECT_NE(settings.find("MACD = 20,10,5\r\n"), std::string::npos);
    EXPECT_NE(settings.find("PORTFOLIO = main.txt\r\n"), std::string::npos);
    // ADXR before AVERAGE shows the keys are in byte order.
    EXPECT_LT(settings.find("ADXR = "), settings.find("AVERAGE = "));
}

TEST(ScreenWidth, NarrowScreenIsRefusedWithItsMessage)
{
    kestrova::test::UiHarness harness;
    // 800 is the narrowest width accepted and 799 the widest refused. Only the refusal shows a
    // message, answered by the queued IDOK.
    harness.setScreenWidth(800);
    EXPECT_TRUE(screenWideEnough());
    harness.setScreenWidth(799);
    harness.answerMessageBox(IDOK);
    EXPECT_FALSE(screenWideEnough());
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Please use 600 by 800 or higher screen resolution");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Screen Resolution");
}

TEST(CommandLine, UnregisterIsAnyLeadingPartOfTheWord)
{
    // Accepted forms: a leading "-" or "/" followed by any leading part of "unregister", in any
    // case. This includes the dash alone, text before the option, and a trailing "=value".
    for (const char* yes : {"-u", "/UNREG", "-unregister", "-", "name -Unr", "-unregister=x"})
        EXPECT_TRUE(asksToUnregister(yes)) << yes;
    // Refused forms: extra letters after the word, a different word, or no leading sign.
    for (const char* no : {"", "-unregisterx", "-x", "unregister", "/tmp"})
        EXPECT_FALSE(asksToUnregister(no)) << no;
}

class DocumentTypeKeys : public ::testing::Test {
protected:
    // Points XDG_CONFIG_HOME at the test folder so the user store is created there. The destructor
    // puts back the old value, or unsets the variable if there was none.
    DocumentTypeKeys()
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        saved = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    }
    ~DocumentTypeKeys() override
    {
        if (saved)
            setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    kestrova::test::TempDir dir;
    std::optional<std::string> saved;
};

TEST_F(DocumentTypeKeys, RegisterWritesTheIconKeyAndUnregisterRemovesIt)
{
    const platform::RegistryStore store = platform::RegistryStore::userStore();
    EXPECT_EQ(store.path(), dir.file("kestrova/registry"));

    // Starting with and without a file argument writes the same keys, so the file holds one line
    // per key.
    handleCommandLine("", "/opt/kestrova/kestrova");
    handleCommandLine("somefile", "/opt/kestrova/kestrova");
    EXPECT_EQ(store.defaultValue("Kestrova.Application\\DefaultIcon"), "/opt/kestrova/kestrova,1");
    EXPECT_TRUE(store.hasKey("Kestrova.Application"));
    // Each line is a key, optionally followed by a tab and its default value, ended by LF only.
    EXPECT_EQ(kestrova::test::readBytes(store.path()),
              "Kestrova.Application\nKestrova.Application\\DefaultIcon\t/opt/kestrova/kestrova,1\n");

    // "-UNR" is a leading part of the word in capitals, so this call unregisters.
    handleCommandLine("-UNR", "/opt/kestrova/kestrova");
    EXPECT_FALSE(store.hasKey("Kestrova.Application"));
    EXPECT_FALSE(store.hasKey("Kestrova.Application\\DefaultIcon"));
    // The document key is opened with creation and so stays, empty.
    EXPECT_TRUE(store.hasKey("Kestrova.Document.1"));
    // The document key remains but holds no default value.
    EXPECT_FALSE(store.defaultValue("Kestrova.Document.1"));
}

} // namespace
