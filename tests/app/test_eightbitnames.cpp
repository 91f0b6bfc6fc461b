// Names and symbols whose bytes are not UTF-8 pass through the main dialog's
// boxes and back to the files byte for byte.

#include "tests/app/appfixture.h"

#include "platform/ui/combobox.h"
#include "resources/commandids.h"

#include <QComboBox>

#include <algorithm>

namespace {

using kestrova::test::click;
using kestrova::test::control;
using kestrova::test::controlWidget;
using kestrova::test::readBytes;

const std::string portfolioName = "B\xFC" "cher";
const std::string symbol = "\xC9LF";
const std::string indicatorName = "Caf\xE9";

class EightBitNameTest : public MainDialogTest {
protected:
    void SetUp() override
    {
        makeDatabase();
        writeFile("buecher.txt", {"AAA", symbol});
        writeFile("main.txt", {"AAA"});
        writeFile("portfolios.ini", {portfolioName, portfolioName + ",buecher.txt,quotes.nxt", "main,main.txt,quotes.nxt"});
        writeFile("standard.ini", {"MACD", "None"});
        writeFile("custom.ini", {"**" + indicatorName, "zarnex", "1 0 0", "10 0 0", "*Period", "*", "*",
                                 "0 0 0 1 0", "1 0 0", "*EMA", "*", "*", "*Average", "1 0 0 0 0", "0 "});
        writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = " + portfolioName, "INDEXING = NEVER",
                                   "INDICATOR = " + indicatorName, "PLOTLENGTH = 6", "STARTDATE = 2406"});
        start();
    }
    TComboBox& box(int id) { return control<TComboBox>(*dialog, id); }
    QString shown(int id, int index) { return qobject_cast<QComboBox*>(controlWidget(*dialog, id))->itemText(index); }
};

TEST_F(EightBitNameTest, NamesGoFromTheFilesThroughTheBoxesBackToTheFiles)
{
    const std::string registry = readBytes(dir.file("portfolios.ini"));
    EXPECT_EQ(box(mainctl::portfolio).GetSelString(), portfolioName);
    EXPECT_TRUE(shown(mainctl::portfolio, box(mainctl::portfolio).GetSelIndex()).startsWith(u"B\u00FC"));
    EXPECT_EQ(box(mainctl::indicator).GetSelString(), indicatorName);

    // The symbol can be picked, and Save writes it back as it was.
    const int symbolIndex = box(mainctl::ticker).FindExactString(symbol, -1);
    ASSERT_GE(symbolIndex, 0);
    EXPECT_TRUE(shown(mainctl::ticker, symbolIndex).startsWith(u"\u00C9"));
    ASSERT_TRUE(kestrova::test::pickItem(*dialog, mainctl::ticker, symbolIndex));
    EXPECT_EQ(box(mainctl::ticker).GetText(), symbol);
    ASSERT_TRUE(click(*dialog, mainctl::savePortfolio));
    EXPECT_EQ(readBytes(dir.file("buecher.txt")), "AAA\r\n" + symbol + "\r\n");

    ASSERT_TRUE(dialog->CanClose());
    EXPECT_EQ(readBytes(dir.file("portfolios.ini")), registry);
    const std::string settings = readBytes(dir.file("kestrova.ini"));
    EXPECT_NE(settings.find("\r\nDEFAULTPORTFOLIO = " + portfolioName + "\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\r\nINDICATOR = " + indicatorName + "\r\n"), std::string::npos) << settings;

    restart();
    EXPECT_EQ(box(mainctl::portfolio).GetSelString(), portfolioName);
    EXPECT_EQ(box(mainctl::indicator).GetSelString(), indicatorName);

    // The box's limit counts bytes: typing over a whole name replaces it.
    box(mainctl::portfolio).SetText("\xDF\xFC");
    typeInto(mainctl::portfolio, "x");
    EXPECT_EQ(box(mainctl::portfolio).GetText(), "x");
}

TEST_F(EightBitNameTest, Utf8NamesShowAsTheyAre)
{
    writeFile("portfolios.ini", {"main", "B\xC3\xBC" "cher,buecher.txt,quotes.nxt"});
    writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = B\xC3\xBC" "cher", "INDEXING = NEVER"});
    restart();
    EXPECT_EQ(shown(mainctl::portfolio, box(mainctl::portfolio).GetSelIndex()), QString::fromUtf16(u"B\u00FCcher"));
    EXPECT_EQ(box(mainctl::portfolio).GetSelString(), "B\xC3\xBC" "cher");
}

// Names that begin with a byte-order mark, hold one after an 8-bit byte, or
// hold a combining grapheme joiner (the character that marks an 8-bit byte in
// a box) come back from the boxes byte for byte, and stay the default.
TEST_F(EightBitNameTest, NamesWithAByteOrderMarkOrAJoinerGoThroughTheBoxesWhole)
{
    const std::string names[] = {
        "\xEF\xBB\xBF" "Alpha",       // a byte-order mark first
        "\xE9\xEF\xBB\xBF" "Beta",     // one after an 8-bit byte
        "Gamma\xCD\x8F",             // a joiner after a letter
        "\xC3\xA9\xCD\x8F" "Delta",    // after a character that could stand for a byte
        "\xE9\xCD\x8F" "Epsilon",      // after an 8-bit byte
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Registrations in byte order, as the registry writes them.
        std::vector<std::string> lines = {name + ",buecher.txt,quotes.nxt", "main,main.txt,quotes.nxt"};
        std::sort(lines.begin(), lines.end());
        lines.insert(lines.begin(), name);
        writeFile("portfolios.ini", lines);
        writeFile("kestrova.ini", {"DEFAULTPORTFOLIO = " + name, "INDEXING = NEVER"});
        const std::string registry = readBytes(dir.file("portfolios.ini"));
        restart();
        EXPECT_EQ(box(mainctl::portfolio).GetSelString(), name);
        EXPECT_EQ(box(mainctl::portfolio).GetText(), name);
        EXPECT_EQ(dialog->currentPortfolioName(), name);
        ASSERT_TRUE(dialog->CanClose());
        EXPECT_EQ(readBytes(dir.file("portfolios.ini")), registry);
    }
}

// A joiner the user types is kept as typed: after a restart the box shows
// the same characters.
TEST_F(EightBitNameTest, AJoinerTheUserTypesComesBackAsTyped)
{
    const QString typed = QString::fromStdU16String(u"Q\u034FR");
    typeInto(mainctl::portfolio, typed.toStdString());
    harness.answerFileDialog(dir.file("q.txt"));
    ASSERT_TRUE(click(*dialog, mainctl::addPortfolio));
    ASSERT_TRUE(dialog->CanClose());
    EXPECT_NE(readBytes(dir.file("portfolios.ini")).find("\r\nQ\xCD\x8FR,"), std::string::npos);
    restart();
    const int index = box(mainctl::portfolio).FindExactString("Q\xCD\x8FR", -1);
    ASSERT_GE(index, 0);
    EXPECT_EQ(shown(mainctl::portfolio, index), typed);
}

} // namespace
