// Numbers in "custom.ini" read back as the values written, in the six-digit
// form wherever that form is exact.

#include "indicators/customfile.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

// One number to write, and the exact text it must take in the file.
struct NumberCase {
    double value;
    const char* text; // as it stands in the file
};

} // namespace

TEST(CustomIniNumbers, ReadBackAsWrittenAndKeepTheSixDigitFormWhereItIsExact)
{
    // Values that six significant digits hold exactly keep that form (1.25e-07, 1e+20); others
    // such as 444444444 or 1234567.5 would lose digits as 4.44444e+08 or 1.23457e+06, so the full
    // text is expected.
    const NumberCase cases[] = {
        {30, "30"},           {0.5, "0.5"},         {-0.25, "-0.25"},         {1.25e-7, "1.25e-07"},
        {123456, "123456"},   {1e+20, "1e+20"},     {0.1, "0.1"},             {444444444, "444444444"},
        {1523456, "1523456"}, {1234567.5, "1234567.5"}, {0.1234567, "0.1234567"}, {-98765432.1, "-98765432.1"},
    };
    for (const auto& c : cases) {
        kestrova::test::TempDir dir;
        auto d = std::make_unique<customIndicatorParms>();
        d->name = "N";
        d->commandLine = "n";
        // The same value goes into two settings, so both places it is written are checked.
        d->scaleMax = c.value;
        d->lineAt = {c.value};
        customIndicatorMap written;
        written["N"] = std::move(d);
        ASSERT_TRUE(writeCustomIndicators("custom.ini", written));

        const std::string bytes = kestrova::test::readBytes("custom.ini");
        // The value must follow three zeros on one line, then stand after a count of 1 with a
        // trailing space, each line ending in CRLF.
        EXPECT_NE(bytes.find("0 0 0 " + std::string(c.text) + " 0\r\n1 " + c.text + " \r\n"), std::string::npos)
            << c.text << " in\n" << bytes;
        customIndicatorMap read;
        ASSERT_TRUE(readCustomIndicators("custom.ini", read));
        ASSERT_EQ(read.count("N"), 1u);
        // Exact equality: the text read back must give the very same double, not a rounded one.
        EXPECT_EQ(read["N"]->scaleMax, c.value) << c.text;
        ASSERT_EQ(read["N"]->lineAt.size(), 1u);
        EXPECT_EQ(read["N"]->lineAt[0], c.value) << c.text;
    }
}
