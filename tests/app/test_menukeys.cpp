// The keyboard on the main window, wherever the focus is: menu mnemonics, the
// accelerators that name no menu, and Alt+Backspace as an edit box's Undo.

#include "tests/app/appfixture.h"

#include "platform/base/menuresource.h"
#include "platform/ui/combobox.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <filesystem>

namespace {

using kestrova::test::controlWidget;
using kestrova::test::pressKey;

class MenuKeyTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        start();
        // Shortcuts act in the active window only, as the user's window is.
        frame->ShowWindow(SW_SHOW);
        frame->GetHandle()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->GetHandle()));
    }
    // The title of the popup menu Alt with letter opens with the keyboard
    // focus on focus, or "" when none opens.
    std::string menuOpenedBy(char letter, QWidget* focus)
    {
        focus->setFocus();
        pressKey(*dialog, letter, platform::FALT);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return "";
        const std::string title = popup->title().toStdString();
        popup->close();
        return title;
    }
};

const std::pair<char, const char*> mnemonics[] = {
    {'F', "&File"}, {'P', "&Portfolios"}, {'I', "&Indicators"}, {'H', "&Help"}};

TEST_F(MenuKeyTest, EveryMnemonicOpensItsMenuRightAfterStartUp)
{
    QWidget* startUpFocus = QApplication::focusWidget();
    ASSERT_NE(startUpFocus, nullptr);
    for (const auto& [letter, title] : mnemonics)
        EXPECT_EQ(menuOpenedBy(letter, startUpFocus), title) << letter;
}

TEST_F(MenuKeyTest, EveryMnemonicOpensItsMenuFromTheTickerBox)
{
    for (const auto& [letter, title] : mnemonics)
        EXPECT_EQ(menuOpenedBy(letter, controlWidget(*dialog, mainctl::ticker)), title) << letter;
    EXPECT_EQ(dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::ticker))->GetText(), "");
}

TEST_F(MenuKeyTest, TheFileCommandsKeysActFromEveryBox)
{
    for (int box : {mainctl::ticker, mainctl::portfolio, mainctl::startDate}) {
        SCOPED_TRACE(box);
        // Alt+O, Alt+N and Alt+U each ask for a file (cancelled here).
        for (char letter : {'O', 'N', 'U'}) {
            const std::size_t asked = harness.fileDialogDirectories().size();
            harness.cancelFileDialog();
            controlWidget(*dialog, box)->setFocus();
            pressKey(*dialog, letter, platform::FALT);
            EXPECT_EQ(harness.fileDialogDirectories().size(), asked + 1) << letter;
        }
        // Alt+D saves the settings.
        std::filesystem::remove(dir.file("kestrova.ini"));
        controlWidget(*dialog, box)->setFocus();
        pressKey(*dialog, 'D', platform::FALT);
        EXPECT_TRUE(std::filesystem::exists(dir.file("kestrova.ini")));
    }
}

TEST_F(MenuKeyTest, AltBackspaceUndoesTheBoxsLastChange)
{
    for (int box : {mainctl::ticker, mainctl::startDate}) {
        SCOPED_TRACE(box);
        dialog->ChildWithId(box)->SetWindowText("24");
        controlWidget(*dialog, box)->setFocus();
        ASSERT_TRUE(kestrova::test::typeText(*dialog, box, "06"));
        EXPECT_EQ(dialog->ChildWithId(box)->GetWindowText(), "2406");
        pressKey(*dialog, VK_BACK, platform::FALT);
        EXPECT_EQ(dialog->ChildWithId(box)->GetWindowText(), "24");
    }
}

} // namespace
