// The conversion between the program's bytes and Qt's text: UTF-8 as it is,
// any other byte shown as a marked Latin-1 or Windows-1252 character, and
// back to the same bytes.

#include "platform/ui/qttext.h"

#include <gtest/gtest.h>

namespace {

using platform::fromQt;
using platform::toQt;

// Added after each character that stands for a raw byte. Its own UTF-8 form is CD 8F, so the cases
// below show how a real one in the bytes is kept apart from an added one.
constexpr char16_t mark = 0x034F;

// One case: the bytes go in, shown is what toQt must give, and fromQt of that same text must give
// the bytes back unchanged.
struct Conversion {
    const char* name;
    std::string bytes;
    std::u16string shown; // what a box shows, marks included
};

TEST(QtText, ShowsUtf8AsItIsAndOtherBytesMarkedAndGivesTheBytesBack)
{
    // E9 alone is no UTF-8, so it shows as é with a mark, and é with a mark reads back as E9. A
    // real mark after such a character is therefore shown doubled: C3 A9 CD 8F gives é, mark,
    // mark, while after ASCII x one mark is enough.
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

// Every byte below 0x80 maps to the character of the same value with no mark, and back again.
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

// Each byte is set after ASCII, after UTF-8 ü, after a real mark and after a byte-order mark,
// where it could join its neighbour. For b = 0xCD, the run CD CD 8F must read back as a raw CD and
// then a real mark.
TEST(QtText, EveryByteComesBackWhereverItStands)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string bytes = "a" + byte + "\xC3\xBC" + byte + "\xCD\x8F" + byte + "\xEF\xBB\xBF" + byte;
        EXPECT_EQ(fromQt(toQt(bytes)), bytes) << b;
    }
}

// Typed text goes out as plain UTF-8. Where no mark follows a character that could be a byte, that
// UTF-8 shows again as the same characters.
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

// room counts bytes, and a cut falls only between whole characters as the user sees them. Raw
// bytes count one each, so 81 AD E9 in room 2 keeps 81 AD, while 81 CD 8F B keeps nothing, as 81
// with its joiner needs 3 bytes.
TEST(QtText, CutsOnlyBetweenCharactersAsTheUserSeesThem)
{
    using platform::leadingCharacters;
    struct Cut {
        const char* name;
        std::string bytes;
        std::size_t room;
        std::string kept;
    };
    const Cut cuts[] = {
        {"UTF-8", "\xC3\xA9\xC3\xA9", 3, "\xC3\xA9"},
        {"raw bytes", "\xE9\xE9\xE9", 2, "\xE9\xE9"},
        {"outside the BMP", "A\xF0\x9F\x98\x80", 4, "A"},
        {"shorter than the room", "ABC", 5, "ABC"},
        {"not UTF-8: each byte a character", "\xE2\x82", 1, "\xE2"},
        {"Cyrillic", "\xD0\xA1\xD0\xBA\xD0\xBE", 5, "\xD0\xA1\xD0\xBA"},
        {"a combining accent with its letter", "abe\xCC\x81", 3, "ab"},
        {"an emoji sequence whole", "a\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 8, "a"},
        {"a joiner with the character before it", "A\xC3\xA9\xCD\x8F", 3, "A"},
        {"a raw byte shown as a control character keeps its mark", "\x81\xAD\xE9", 2, "\x81\xAD"},
        {"a raw byte with a real joiner after it", "\x81\xCD\x8F" "B", 2, ""},
    };
    for (const Cut& c : cuts)
        EXPECT_EQ(leadingCharacters(c.bytes, c.room), c.kept) << c.name;
}

// typedBytes turns each character into its own UTF-8 even where a mark follows a character that
// could be a byte, unlike fromQt, which reads é with a mark as the raw byte E9.
TEST(QtText, TypedTextIsEveryCharacterAsItself)
{
    using platform::typedBytes;
    // A joiner after a character that could stand for a byte is a joiner
    // here, and the box shows the bytes as the same characters.
    const QString typed = QString::fromStdU16String(std::u16string(u"X\u00E9") + mark + u"Y");
    EXPECT_EQ(typedBytes(typed), "X\xC3\xA9\xCD\x8FY");
    EXPECT_EQ(fromQt(toQt(typedBytes(typed))), typedBytes(typed));
    // Shown again, the real mark after é is doubled, by the rule the first test sets out.
    EXPECT_EQ(toQt(typedBytes(typed)).toStdU16String(), std::u16string(u"X\u00E9") + mark + mark + u"Y");
    EXPECT_EQ(typedBytes(QString::fromStdU16String(u"\U0001F600")), "\xF0\x9F\x98\x80");
    EXPECT_EQ(typedBytes(QString(QChar(0xD800))), "\xEF\xBF\xBD"); // half a pair
}

} // namespace
