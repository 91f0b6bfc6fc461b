// Text pasted or dropped into the main dialog's boxes meets the rules of
// typed text, and no line end it carried reaches the portfolio files.

#include "tests/app/appfixture.h"

#include "database/dbfiles.h"
#include "platform/ui/combobox.h"
#include "resources/commandids.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

namespace {

using kestrova::test::chooseMenuItem;
using kestrova::test::click;
using kestrova::test::pasteText;
using kestrova::test::readBytes;

// Concatenates text the given number of times; a count of zero or less gives an empty string.
std::string repeated(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Each test starts from the standard folder, with the main dialog up before any paste.
class PastedTextTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        writeStandardFolder();
        start();
    }
    // Reads a box's whole text by its control id, so each check sees what the box holds after a
    // paste, not what was pasted.
    std::string text(int id) const { return dialog->ChildWithId(id)->GetWindowText(); }
};

TEST_F(PastedTextTest, EveryBoxKeepsTheFirstLineOfWhatIsPastedWithinItsRules)
{
    const std::string e = "\xC3\xA9"; // two bytes
    // Fills the ticker box exactly to its limit, so the two letters pasted after it are the only
    // ones dropped.
    const std::string symbolRoom(dbfile::kMaxSymbolLength, 'X');
    struct Case {
        const char* name;
        int id;
        std::string pasted;
        std::string kept;
    };
    // The kept text is what survives: the first line only, cut at the box's limit without
    // splitting a two-byte character. For example, 25 two-byte pairs are 50 bytes, and 19 pairs
    // (38 bytes) fit under 39 where a twentieth would need 40. A letter among the digits of a date
    // empties the paste rather than trimming it.
    const Case cases[] = {
        {"portfolio, line end", mainctl::portfolio, "ABC\nDEF", "ABC"},
        {"portfolio, past 39 bytes", mainctl::portfolio, repeated(e, 25), repeated(e, 19)},
        {"portfolio, a tab ends it", mainctl::portfolio, "AB\tC", "AB"},
        {"ticker, CR CR LF", mainctl::ticker, "ABC\r\r\nDEF", "ABC"},
        {"ticker, past the symbol length", mainctl::ticker, symbolRoom + "YZ", symbolRoom},
        {"indicator, line end", mainctl::indicator, "MACD\r\n", "MACD"},
        {"starting date, line end", mainctl::startDate, "2406\r\n", "2406"},
        {"starting date, a letter", mainctl::startDate, "24x6", ""},
        {"plot length, past 3 digits", mainctl::plotLength, "12345", "123"},
        {"band width, line end", mainctl::bandWidth, "2.5\n7", "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case pastes into an empty box, so the kept text is the box's whole content.
        dialog->ChildWithId(c.id)->SetWindowText("");
        ASSERT_TRUE(pasteText(*dialog, c.id, c.pasted));
        EXPECT_EQ(text(c.id), c.kept);
    }
}

// Ten megabytes pasted into any box with a limit are checked in time linear
// in their length: within ten times the same paste into a plain QLineEdit,
// and a second for a loaded machine's pauses. A check that went over the
// text once for each character would take hours.
TEST_F(PastedTextTest, TenMegabytesPastedIntoAnyLimitedBoxAreCheckedAtOnce)
{
    // 10 << 20 is 10,485,760 digits; the letters are 5 << 20 two-byte pairs, the same byte count.
    const std::string digits(10 << 20, '7');
    const std::string letters = repeated("\xC3\xA9", 5 << 20);
    struct Case {
        int id;
        // A reference, so the ten-megabyte strings are not copied into each case; both strings
        // outlive the array.
        const std::string& pasted;
        std::size_t keptBytes;
    };
    // Kept bytes per box: 38 for the portfolio and indicator, 34 for the ticker, then the digit
    // limits of each numeric box.
    const Case cases[] = {
        {mainctl::portfolio, letters, 38}, {mainctl::indicator, letters, 38},  {mainctl::ticker, letters, 34},
        {mainctl::plotLength, digits, 3},  {mainctl::startDate, digits, 6},
        {mainctl::bandPeriod, digits, 3},  {mainctl::bandWidth, digits, 4},    {mainctl::bandNumber, digits, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QApplication::clipboard()->setText(QString::fromStdString(c.pasted));
        // A fresh plain line edit, timed on the same clipboard text, sets this machine's baseline
        // for every case.
        QLineEdit plain;
        const double floor = kestrova::test::secondsToPaste(plain);
        dialog->ChildWithId(c.id)->SetWindowText("");
        QWidget* box = kestrova::test::controlWidget(*dialog, c.id);
        ASSERT_TRUE(box && box->isEnabled());
        // A combo box takes the paste in its line edit, so the timing is taken there.
        if (auto* combo = qobject_cast<QComboBox*>(box))
            box = combo->lineEdit();
        const double took = kestrova::test::secondsToPaste(*box);
        EXPECT_EQ(text(c.id), c.pasted.substr(0, c.keptBytes));
        // The limit is ten times the baseline plus one second.
        EXPECT_LT(took, 10 * floor + 1.0) << took << " s beside " << floor << " s";
    }
}

TEST_F(PastedTextTest, APastedNameAndTickerReachTheFilesWithoutTheirLineEnds)
{
    ASSERT_TRUE(pasteText(*dialog, mainctl::ticker, "XYZ\r\r\nDEF"));
    ASSERT_TRUE(click(*dialog, mainctl::addTicker));
    ASSERT_TRUE(click(*dialog, mainctl::savePortfolio));
    // The main portfolio already holds AAA and BBB; XYZ follows with one CR LF and nothing of the
    // CR CR LF or DEF it was pasted with.
    EXPECT_EQ(readBytes(dir.file("main.txt")), "AAA\r\nBBB\r\nXYZ\r\n");

    dialog->ChildWithId(mainctl::portfolio)->SetWindowText("");
    ASSERT_TRUE(pasteText(*dialog, mainctl::portfolio, "ABC\nDEF"));
    // Queued before the menu command, so the file dialog that command opens gets this path.
    harness.answerFileDialog(dir.file("abc.txt"));
    ASSERT_TRUE(chooseMenuItem(*frame, cmd::createPortfolio));
    // The dialog must agree to close before portfolios.ini is read.
    ASSERT_TRUE(dialog->CanClose());
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")),
              "ABC\r\nABC," + dir.file("abc.txt") + ",quotes.nxt\r\nmain,main.txt,quotes.nxt\r\n");
    restart();
    // After a restart the list must hold exactly ABC, so no stray character was saved with the
    // name.
    EXPECT_GE(dynamic_cast<TComboBox*>(dialog->ChildWithId(mainctl::portfolio))->FindExactString("ABC", -1), 0);
}

} // namespace
