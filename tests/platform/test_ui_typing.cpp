// What reaches an edit box by any road (typing, pasting, dropping) meets the
// box's rules: the first line only, no control character, the filter, and
// the limit cut between two characters; Backspace and Delete take a byte
// shown with its mark as one character.

#include "platform/base/dialogregistry.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/validator.h"
#include "tests/support/uidriver.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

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
        {"a tab refuses the whole text", nameId, false, "A\tB", ""},
        {"another control character", symbolId, false, std::string("A\x01" "B", 3), ""},
        {"past the limit, cut between characters", nameId, false, fortyE, fortyE.substr(0, 38)},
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
