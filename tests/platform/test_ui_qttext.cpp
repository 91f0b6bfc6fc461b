// The conversion between the program's bytes and Qt's text: UTF-8 as it is,
// any other byte shown as a marked Latin-1 or Windows-1252 character, and
// back to the same bytes.

#include "platform/ui/qttext.h"

#include <gtest/gtest.h>

namespace {

using platform::fromQt;
using platform::toQt;

constexpr char16_t mark = 0x034F;

struct Conversion {
    const char* name;
    std::string bytes;
    std::u16string shown; // what a box shows, marks included
};

TEST(QtText, ShowsUtf8AsItIsAndOtherBytesMarkedAndGivesTheBytesBack)
{
    const Conversion cases[] = {
        {"ASCII", "AAA", u"AAA"},
        {"UTF-8 name", "B\xC3\xBC" "cher", u"B\u00FCcher"},
        {"Latin-1 name", "B\xFC" "cher", std::u16string(u"B\u00FC") + mark + u"cher"},
        {"Latin-1 symbol", "\xC9LF", std::u16string(u"\u00C9") + mark + u"LF"},
        {"Windows-1252 byte", "\x80", std::u16string(u"\u20AC") + mark},
        {"byte Windows-1252 leaves free", "\x81", std::u16string(u"\u0081") + mark},
        {"sequence cut short", "\xE2\x82", std::u16string(u"\u00E2") + mark + u"\u201A" + mark},
        {"overlong form", "\xC0\x80", std::u16string(u"\u00C0") + mark + u"\u20AC" + mark},
        {"surrogate", "\xED\xA0\x80", std::u16string(u"\u00ED") + mark + u"\u00A0" + mark + u"\u20AC" + mark},
        {"a real mark", "x\xCD\x8F", std::u16string(u"x") + mark},
        {"a real mark after a character that could be a byte", "\xC3\xA9\xCD\x8F",
         std::u16string(u"\u00E9") + mark + mark},
        {"a real mark after a raw byte", "\xE9\xCD\x8F", std::u16string(u"\u00E9") + mark + mark + mark},
        {"a leading mark", "\xCD\x8F" "A", std::u16string(1, mark) + u"A"},
        {"byte-order mark", "\xEF\xBB\xBF" "ABC", u"\uFEFF" "ABC"},
        {"byte-order mark after a raw byte", "\xE9\xEF\xBB\xBF", std::u16string(u"\u00E9") + mark + u"\uFEFF"},
        {"character outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"UTF-8 beside a raw byte", "\xC3\xA9\xE9", std::u16string(u"\u00E9\u00E9") + mark},
    };
    for (const Conversion& c : cases) {
        const QString shown = toQt(c.bytes);
        EXPECT_EQ(shown.toStdU16String(), c.shown) << c.name;
        EXPECT_EQ(fromQt(shown), c.bytes) << c.name;
    }
}

TEST(QtText, AsciiIsEachByteItsOwnCharacter)
{
    std::string ascii;
    std::u16string shown;
    for (int b = 0; b < 0x80; ++b) {
        ascii += static_cast<char>(b);
        shown += static_cast<char16_t>(b);
    }
    EXPECT_EQ(toQt(ascii).toStdU16String(), shown);
    EXPECT_EQ(fromQt(toQt(ascii)), ascii);
    // An empty text is an empty string, never a null one.
    EXPECT_TRUE(toQt("").isEmpty());
    EXPECT_FALSE(toQt("").isNull());
}

TEST(QtText, EveryByteComesBackWhereverItStands)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string bytes = "a" + byte + "\xC3\xBC" + byte + "\xCD\x8F" + byte + "\xEF\xBB\xBF" + byte;
        EXPECT_EQ(fromQt(toQt(bytes)), bytes) << b;
    }
}

TEST(QtText, TypedTextIsUtf8AndShowsAsTypedAfterARoundThroughAFile)
{
    EXPECT_EQ(fromQt(QString::fromUtf16(u"Caf\u00E9")), "Caf\xC3\xA9");
    // A mark after a character that stands for no byte is text like any other.
    const std::u16string typed[] = {std::u16string(u"x") + mark, std::u16string(1, mark),
                                    std::u16string(u"\uFEFF") + u"A", std::u16string(u"A") + mark + mark + u"B"};
    for (const std::u16string& text : typed) {
        const QString shown = QString::fromStdU16String(text);
        EXPECT_EQ(fromQt(shown), shown.toStdString());
        EXPECT_EQ(toQt(fromQt(shown)), shown);
    }
}

TEST(QtText, CutsOnlyBetweenCharacters)
{
    using platform::leadingCharacters;
    EXPECT_EQ(leadingCharacters("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9");
    EXPECT_EQ(leadingCharacters("\xE9\xE9\xE9", 2), "\xE9\xE9");
    EXPECT_EQ(leadingCharacters("A\xF0\x9F\x98\x80", 4), "A");
    EXPECT_EQ(leadingCharacters("ABC", 5), "ABC");
    EXPECT_EQ(leadingCharacters("\xE2\x82", 1), "\xE2"); // not UTF-8: each byte is a character
}

} // namespace
