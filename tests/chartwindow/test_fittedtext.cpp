// Texts shortened in the middle: whole while they fit, else their start and
// end around an ellipsis, never a part of a character.

#include "chartwindow/fittedtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One unit a character: a byte that starts a character counts, its UTF-8
// continuation bytes do not.
int characters(const std::string& text)
{
    int n = 0;
    for (const unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

struct Case {
    const char* text;
    int width;
    const char* shown;
};

} // namespace

TEST(FittedText, WholeWhileItFitsElseBothEndsAroundAnEllipsis)
{
    const Case cases[] = {
        {"KSTR", 4, "KSTR"},
        {"KESTROVA-HOLDINGS-AB-PREFERRED-A-01", 9, "KEST\xE2\x80\xA6" "A-01"},
        {"KESTROVA-HOLDINGS-AB-PREFERRED-A-02", 9, "KEST\xE2\x80\xA6" "A-02"},
        {"KESTROVA-HOLDINGS-AB-PREFERRED-A-02", 2, "K\xE2\x80\xA6"},
        {"KESTROVA", 0, "\xE2\x80\xA6"},
        // A two-byte character at the cut stays whole or goes whole.
        {"AB\xC3\x89" "CDEFGH", 6, "AB\xC3\x89\xE2\x80\xA6" "GH"},
        {"AB\xC3\x89" "CDEFGH", 5, "AB\xE2\x80\xA6" "GH"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(elidedMiddle(c.text, c.width, characters), c.shown) << c.text << " in " << c.width;
}
