// The keyboard on the main window: menu mnemonics wherever the focus is.

#include "tests/app/appfixture.h"

#include "platform/base/menuresource.h"
#include "platform/ui/combobox.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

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

} // namespace
