// What reaches an edit box by any road (typing, pasting, dropping) meets the
// box's rules: what comes before a line end or another control character,
// the filter, and the limit cut between two characters, in time linear in
// its length; a joiner that arrives is the user's, whatever it follows;
// Undo and Redo put back what the box held; Backspace and Delete take a
// byte shown with its mark as one character.

#include "platform/base/dialogregistry.h"
#include "platform/base/menuresource.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/validator.h"
#include "tests/support/uidriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

using kestrova::test::controlWidget;
using kestrova::test::dropText;
using kestrova::test::pasteText;
using platform::ControlKind;
namespace style = platform::style;

namespace {

constexpr int typingDialogId = 9105;
constexpr int digitsId = 122, widthId = 145, nameId = 117, symbolId = 104;

const platform::DialogResourceRegistration typingLayout({
    typingDialogId,
    "Typing",
    300,
    100,
    {
        {digitsId, ControlKind::Edit, "", 5, 5, 30, 12, style::digitsOnly},
        {widthId, ControlKind::Edit, "", 40, 5, 30, 12, 0},
        {nameId, ControlKind::ComboBox, "", 5, 20, 120, 60, style::sorted},
        {symbolId, ControlKind::ComboBox, "", 130, 20, 60, 60, 0},
    },
});

class TypingDialog : public TDialog {
public:
    TypingDialog() : TDialog(nullptr, typingDialogId)
    {
        digits = new TEdit(this, digitsId, 3);
        digits->SetValidator(new TFilterValidator("0-9"));
        width = new TEdit(this, widthId, 4);
        width->SetValidator(new TFilterValidator("0-9."));
        name = new TComboBox(this, nameId, 39);
        symbol = new TComboBox(this, symbolId, 5);
    }
    std::string text(int id) const { return ChildWithId(id)->GetWindowText(); }
    void clear(int id) { ChildWithId(id)->SetWindowText(""); }
    TEdit* digits;
    TEdit* width;
    TComboBox* name;
    TComboBox* symbol;
};

class Typing : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    TypingDialog dialog;
};

} // namespace

TEST_F(Typing, PastedAndDroppedTextMeetsTheRulesOfTypedText)
{
    const std::string e = "\xC3\xA9"; // é in UTF-8, two bytes
    const std::string fortyE = [&] {
        std::string text;
        for (int i = 0; i < 20; ++i)
            text += e;
        return text;
    }();
    struct Case {
        const char* name;
        int id;
        bool drop;
        std::string arriving;
        std::string kept;
    };
    const Case cases[] = {
        {"a line end and what follows it", nameId, false, "ABC\nDEF", "ABC"},
        {"CR CR LF", symbolId, false, "AB\r\r\nCD", "AB"},
        {"a paragraph separator", nameId, false, "AB\u2029CD", "AB"},
        {"a tab ends what arrives", nameId, false, "A\tB\nC", "A"},
        {"another control character", symbolId, false, std::string("A\x01" "B", 3), "A"},
        {"a control character first", symbolId, false, "\tAB", ""},
        {"past the limit, cut between characters", nameId, false, fortyE, fortyE.substr(0, 38)},
        {"a combining accent stays with its letter", nameId, false, std::string(37, 'a') + "e\xCC\x81", std::string(37, 'a')},
        {"an emoji sequence stays whole", nameId, false,
         std::string(30, 'a') + "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", std::string(30, 'a')},
        {"Cyrillic", nameId, false, "\xD0\xA1\xD0\xBA\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD1\x8F\xD1\x89\xD0\xB0\xD1\x8F "
                                     "\xD1\x81\xD1\x80\xD0\xB5\xD0\xB4\xD0\xBD\xD1\x8F\xD1\x8F \xD0\xBF\xD0\xBE",
         "\xD0\xA1\xD0\xBA\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD1\x8F\xD1\x89\xD0\xB0\xD1\x8F "
         "\xD1\x81\xD1\x80\xD0\xB5\xD0\xB4\xD0\xBD\xD1\x8F\xD1\x8F \xD0\xBF"},
        {"past a short limit", symbolId, false, "A" + e + e + e, "A" + e + e},
        {"letters into digits", digitsId, false, "12a", ""},
        {"digits past the limit", digitsId, false, "12345", "123"},
        {"dropped: the first line", widthId, true, "2.5\n7", "2.5"},
        {"dropped: the filter", widthId, true, "2,5", ""},
        {"dropped: the limit", symbolId, true, "ABCDEFG", "ABCDE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.clear(c.id);
        ASSERT_TRUE(c.drop ? dropText(dialog, c.id, c.arriving) : pasteText(dialog, c.id, c.arriving));
        EXPECT_EQ(dialog.text(c.id), c.kept);
    }
}

TEST_F(Typing, PastingAddsToWhatTheBoxHoldsWithinItsLimit)
{
    dialog.symbol->SetText("AB");
    ASSERT_TRUE(pasteText(dialog, symbolId, "CDEFG"));
    EXPECT_EQ(dialog.symbol->GetText(), "ABCDE");
    // The program's own text is never cut, and a full box takes nothing more.
    dialog.symbol->SetText("ABCDEFGH");
    ASSERT_TRUE(pasteText(dialog, symbolId, "X"));
    EXPECT_EQ(dialog.symbol->GetText(), "ABCDEFGH");
}

TEST_F(Typing, BackspaceAndDeleteTakeAByteTogetherWithItsMark)
{
    struct Case {
        const char* name;
        std::string text;
        int key;
        int cursor; // -1: at the end
        std::string left;
    };
    const Case cases[] = {
        {"Backspace after a Latin-1 byte", "A\xE9", VK_BACK, -1, "A"},
        {"Backspace after UTF-8", "A\xC3\xA9", VK_BACK, -1, "A"},
        {"Backspace between two Latin-1 bytes", "\xE9\xFC", VK_BACK, 2, "\xFC"},
        {"Delete before a Latin-1 byte", "\xE9" "B", VK_DELETE, 0, "B"},
        {"Backspace after plain text", "AB", VK_BACK, -1, "A"},
    };
    auto* edit = qobject_cast<QComboBox*>(controlWidget(dialog, nameId))->lineEdit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.name->SetText(c.text);
        edit->setFocus();
        if (c.cursor >= 0)
            edit->setCursorPosition(c.cursor);
        kestrova::test::pressKey(dialog, c.key);
        EXPECT_EQ(dialog.name->GetText(), c.left);
    }
}

// A combining grapheme joiner the user types or pastes is text: after a
// character that could stand for a byte the box doubles it, so it never
// turns that character into a raw byte.
TEST_F(Typing, AJoinerThatArrivesIsTheUsersWhateverItFollows)
{
    const std::string joiner = "\xCD\x8F";
    const std::string e = "\xC3\xA9";
    struct Case {
        const char* name;
        std::string held; // set by the program
        int cursor;       // -1: at the end
        bool paste;
        std::string arriving;
        std::string bytes;
    };
    const Case cases[] = {
        {"typed after ASCII", "", -1, false, "A" + joiner + "B", "A" + joiner + "B"},
        {"typed after \xC3\xA9", "", -1, false, "X" + e + joiner + "Y", "X" + e + joiner + "Y"},
        {"pasted after \xC3\xA9", "", -1, true, e + joiner, e + joiner},
        {"two pasted after \xC3\xA9", "", -1, true, e + joiner + joiner, e + joiner + joiner},
        {"typed after a raw byte", "\xE9", -1, false, joiner, "\xE9" + joiner},
        {"pasted after a raw byte", "A\xE9", -1, true, joiner + "B", "A\xE9" + joiner + "B"},
        {"pasted after \xC3\xA9 the box holds", e, -1, true, joiner, e + joiner},
        {"typed before a joiner the box holds", joiner + "A", 0, false, e, e + joiner + "A"},
    };
    auto* edit = qobject_cast<QComboBox*>(controlWidget(dialog, nameId))->lineEdit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.name->SetText(c.held);
        edit->setFocus();
        edit->setCursorPosition(c.cursor < 0 ? static_cast<int>(edit->text().size()) : c.cursor);
        ASSERT_TRUE(c.paste ? pasteText(dialog, nameId, c.arriving)
                            : kestrova::test::typeText(dialog, nameId, c.arriving));
        EXPECT_EQ(dialog.name->GetText(), c.bytes);
    }
}

// Undo and Redo put back what the box held, joiners and cut text included,
// and never meet the rules of arriving text again.
TEST_F(Typing, UndoAndRedoPutBackWhatTheBoxHeld)
{
    const std::string joiner = "\xCD\x8F";
    const std::string typed = "\xC3\xA9" + joiner + joiner;
    auto* edit = qobject_cast<QComboBox*>(controlWidget(dialog, nameId))->lineEdit();
    dialog.name->SetText("");
    edit->setFocus();
    ASSERT_TRUE(pasteText(dialog, nameId, typed));
    ASSERT_EQ(dialog.name->GetText(), typed);
    // The program's text, longer than the limit, with a tab a file held.
    const std::string held = std::string(40, 'n') + "\tX";
    dialog.name->SetText(held);
    edit->setCursorPosition(static_cast<int>(edit->text().size()));
    kestrova::test::pressKey(dialog, VK_BACK);
    ASSERT_EQ(dialog.name->GetText(), held.substr(0, held.size() - 1));
    kestrova::test::pressKey(dialog, 'Z', platform::FCONTROL);
    EXPECT_EQ(dialog.name->GetText(), held);
    kestrova::test::pressKey(dialog, 'Z', platform::FCONTROL | platform::FSHIFT);
    EXPECT_EQ(dialog.name->GetText(), held.substr(0, held.size() - 1));
    kestrova::test::pressKey(dialog, 'Z', platform::FCONTROL);
    EXPECT_EQ(dialog.name->GetText(), held);
    // What was pasted comes back through Undo and Redo as it went in.
    dialog.name->SetText("A");
    edit->setCursorPosition(1);
    ASSERT_TRUE(pasteText(dialog, nameId, "\xC3\xA9" + joiner));
    ASSERT_EQ(dialog.name->GetText(), "A\xC3\xA9" + joiner);
    kestrova::test::pressKey(dialog, 'Z', platform::FCONTROL);
    EXPECT_EQ(dialog.name->GetText(), "A");
    kestrova::test::pressKey(dialog, 'Z', platform::FCONTROL | platform::FSHIFT);
    EXPECT_EQ(dialog.name->GetText(), "A\xC3\xA9" + joiner);
    // The edit's context menu undoes and redoes the same way.
    const auto chooseFromContextMenu = [&](const QString& item) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(edit, &menuEvent);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const auto actions = menu->actions();
        const auto chosen = std::find_if(actions.begin(), actions.end(),
                                         [&](QAction* action) { return action->text().startsWith(item); });
        ASSERT_NE(chosen, actions.end());
        (*chosen)->trigger();
        menu->close();
    };
    chooseFromContextMenu("&Undo");
    EXPECT_EQ(dialog.name->GetText(), "A");
    chooseFromContextMenu("&Redo");
    EXPECT_EQ(dialog.name->GetText(), "A\xC3\xA9" + joiner);
}

// A paste of ten megabytes into a box with a limit is checked in time linear
// in its length: from Ctrl+V until the box has settled, it takes at most ten
// times the same paste into a plain QLineEdit, which fetches and copies the
// text too, and a second more for a loaded machine. A check that is not
// linear would take hours.
TEST_F(Typing, ALongPasteIsCheckedInLinearTime)
{
    const QString tenMegabytes(10 << 20, u'7');
    QString accented;
    while (accented.size() < (10 << 20))
        accented += QString::fromStdU16String(u"e\u0301");
    std::string thirteenAccented;
    for (int i = 0; i < 13; ++i)
        thirteenAccented += "e\xCC\x81";
    struct Case {
        const char* name;
        int id;
        const QString& pasted;
        std::string kept;
    };
    const Case cases[] = {
        {"digits", digitsId, tenMegabytes, "777"},
        {"width", widthId, tenMegabytes, "7777"},
        {"name", nameId, accented, thirteenAccented},
        {"symbol", symbolId, tenMegabytes, "77777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->setText(c.pasted);
        QLineEdit plain;
        const double floor = kestrova::test::secondsToPaste(plain);
        ASSERT_EQ(plain.text().size(), plain.maxLength());
        dialog.clear(c.id);
        QWidget* box = controlWidget(dialog, c.id);
        if (auto* combo = qobject_cast<QComboBox*>(box))
            box = combo->lineEdit();
        const double took = kestrova::test::secondsToPaste(*box);
        EXPECT_EQ(dialog.text(c.id), c.kept);
        EXPECT_LT(took, 10 * floor + 1.0) << took << " s beside " << floor << " s";
    }
}
